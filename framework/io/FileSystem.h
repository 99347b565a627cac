// FileSystem: opens streams by UTF-8 path ("/" separates components).
//
// Implementations: NativeFileSystem (the real files), DirectoryMount (a
// directory prefix in front of another file system) and VirtualFileSystem
// (dispatch by the first path component). File systems are plain objects,
// owned by whoever made them (the application, or the virtual file system
// they are mounted in).
#pragma once

#include "framework/io/Stream.h"

#include <cerrno>

namespace Orbwright {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // write == false: read only, the file must exist.
    // write == true: read and write, the file is created or emptied.
    virtual Stream* Open(const char* utf8Path, bool write) = 0;
    // Read and write, the file is created or emptied.
    virtual Stream* Create(const char* utf8Path) = 0;
    virtual bool Exists(const char* utf8Path, bool files, bool directories) = 0;
    // Read and write with the contents kept; the file is created when it
    // does not exist yet (the score file is updated in place this way).
    virtual Stream* OpenReadWrite(const char* utf8Path) = 0;
    // The whole file replaced by data: 0, or the errno value of the failure.
    // The native file system replaces it atomically (the old contents stay
    // whole on any failure); this default writes in place.
    virtual int Replace(const char* utf8Path, const void* data, size_t size)
    {
        const Ref<Stream> stream(Create(utf8Path));
        if (!stream)
            return errno != 0 ? errno : EIO;
        return stream->Write(data, size) == size ? 0 : EIO;
    }
};

}  // namespace Orbwright
