// FileSystem: opens streams by UTF-8 path ("/" separates components).
//
// Implementations: NativeFileSystem (the real files), DirectoryMount (a
// directory prefix in front of another file system) and VirtualFileSystem
// (dispatch by the first path component). File systems are plain objects,
// owned by whoever made them (the application, or the virtual file system
// they are mounted in).
#pragma once

#include "framework/io/FileKind.h"
#include "framework/io/Stream.h"

#include <cerrno>
#include <cstdint>
#include <functional>
#include <vector>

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
    // What the path names; size gets a regular file's size. This default
    // knows files and folders only.
    virtual FileKind Kind(const char* utf8Path, uint64_t* size)
    {
        if (size)
            *size = 0;
        if (Exists(utf8Path, false, true))
            return FileKind::Directory;
        const Ref<Stream> stream(Exists(utf8Path, true, false) ? Open(utf8Path, false) : nullptr);
        if (!stream)
            return FileKind::Missing;
        if (size)
            *size = stream->GetSize();
        return FileKind::Regular;
    }

    // Changes a shared file in one step: the file is read whole (a missing
    // file reads as no bytes), edit changes the bytes, and when it returns
    // true they replace the file. The native file system does all of it
    // under the file's lock (FileLock.h), so another copy of the program
    // changing the same file in between loses nothing. 0, or the errno
    // value of the failure: EFBIG for a file over maxSize, EISDIR or EINVAL
    // for one that is not a regular file (never overwritten).
    using Edit = std::function<bool(std::vector<uint8_t>& bytes)>;
    virtual int Update(const char* utf8Path, uint64_t maxSize, const Edit& edit)
    {
        return UpdateUnlocked(*this, utf8Path, maxSize, edit);
    }

protected:
    static int UpdateUnlocked(FileSystem& files, const char* utf8Path, uint64_t maxSize,
                              const Edit& edit)
    {
        std::vector<uint8_t> bytes;
        uint64_t size = 0;
        switch (files.Kind(utf8Path, &size)) {
        case FileKind::Missing: break;
        case FileKind::Regular: {
            if (size > maxSize)
                return EFBIG;
            const Ref<Stream> stream(files.Open(utf8Path, false));
            if (!stream)
                return errno != 0 ? errno : EIO;
            bytes.resize(size_t(size));
            if (stream->Read(bytes.data(), bytes.size()) != bytes.size())
                return EIO;
            break;
        }
        case FileKind::Directory: return EISDIR;
        default: return EINVAL;
        }
        if (!edit(bytes))
            return 0;
        return files.Replace(utf8Path, bytes.data(), bytes.size());
    }
};

}  // namespace Orbwright
