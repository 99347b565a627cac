// NativeFileSystem: the machine's own files, through POSIX calls.
// Paths are used as given: absolute, or relative to the working directory.
// Only regular files open: a FIFO, a device or a directory at a data path
// is refused at once (errno EINVAL, or EISDIR for a folder), without
// waiting for a writer and without reading endless data.
#pragma once

#include "framework/io/FileSystem.h"

namespace Orbwright {

class NativeFileSystem : public FileSystem {
public:
    Stream* Open(const char* utf8Path, bool write) override;
    Stream* Create(const char* utf8Path) override;
    bool Exists(const char* utf8Path, bool files, bool directories) override;
    Stream* OpenReadWrite(const char* utf8Path) override;
    // Through AtomicFileWriter (AtomicFile.h).
    int Replace(const char* utf8Path, const void* data, size_t size) override;
    FileKind Kind(const char* utf8Path, uint64_t* size) override;
    int Update(const char* utf8Path, uint64_t maxSize, const Edit& edit) override;

    // Creates one directory (not its parents); true if it exists afterwards.
    static bool CreateDirectory(const char* utf8Path);
    // Creates a directory and every missing parent; true if it exists afterwards.
    static bool CreateDirectories(const char* utf8Path);
};

}  // namespace Orbwright
