// The files of resources/menu and resources/dialogs, embedded by the build
// (EmbedUiFiles.cmake writes the table).
#pragma once

#include <cstddef>

namespace Orbwright {

struct UiEmbeddedFile {
    const char* path;  // below resources/, e.g. "menu/MAIN.menu"
    const unsigned char* data;
    size_t size;
};

extern const UiEmbeddedFile kUiEmbedded[];
extern const size_t kUiEmbeddedCount;

}  // namespace Orbwright
