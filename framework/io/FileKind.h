// What a path names, as a reader of data files needs to know it: a plain
// file may be read (within a size limit), anything else is refused with
// words that say what it is, and is never written to.
#pragma once

#include <cstdint>
#include <string>

namespace Orbwright {

enum class FileKind { Missing, Regular, Directory, Fifo, Device, Socket, Other };

// The kind of the file a path names, links followed; size (when given)
// gets a regular file's size in bytes, else 0.
FileKind KindOfFile(const char* path, uint64_t* size = nullptr);
// The kind of an open descriptor.
FileKind KindOfDescriptor(int fd, uint64_t* size = nullptr);

// "a folder", "a named pipe (FIFO)", "a device", "a socket", "not a
// regular file"; "a file" for a regular one and "missing" for no file.
const char* FileKindWords(FileKind kind);

// A byte count as the player reads it: "700 bytes", "64 KiB", "2 GiB",
// "3.5 GiB" (one decimal, dropped when it is 0).
std::string ByteCountWords(uint64_t bytes);

}  // namespace Orbwright
