// Reading and writing a file in one go, the way every reader of the
// program's data files does it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orbwright {

class FileSystem;
class Stream;

// The whole stream from the start; false if it is larger than maxSize or a
// read comes up short.
bool ReadWholeStream(Stream* stream, std::vector<uint8_t>* out, uint64_t maxSize = 1u << 30);
bool ReadWholeFile(FileSystem* fileSystem, const char* utf8Path, std::vector<uint8_t>* out,
                   uint64_t maxSize = 1u << 30);
// Replaces the file with data as a whole (FileSystem::Replace).
bool WriteWholeFile(FileSystem* fileSystem, const char* utf8Path, const void* data, size_t size);

}  // namespace Orbwright
