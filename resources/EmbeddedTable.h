// The layout of the generated tables behind FindEmbeddedResource.
// Only the generated sources and the lookup use it.
#pragma once

#include <cstddef>

namespace Orbwright {

struct EmbeddedEntry {
    const char* name;           // null in the closing entry
    const unsigned char* data;  // followed by one zero byte not counted in size
    std::size_t size;
};

struct EmbeddedTable {
    const EmbeddedEntry* entries;
    std::size_t count;
};

// Every table linked into the program, closed by a null pointer.
extern const EmbeddedTable* const kEmbeddedTables[];

}  // namespace Orbwright
