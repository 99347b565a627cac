/*
 * Opens, replaces, inspects and creates real files and folders through POSIX calls. The opening
 * methods differ only in their flags and share one helper, which wraps a descriptor in a
 * FileStream only after checking that it is a regular file. Update holds a FileLock while the
 * inherited read, edit and replace sequence calls back into Kind, Open and Replace here.
 */
#include "framework/io/NativeFileSystem.h"

#include "framework/io/AtomicFile.h"
#include "framework/io/FileLock.h"
#include "framework/io/FileStream.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Orbwright {

namespace {

Stream* OpenWithFlags(const char* utf8Path, int flags)
{
    if (!utf8Path || !*utf8Path)
        return nullptr;
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer forever.
    // It changes nothing for the regular files that are let through.
    int fd;
    do {
        fd = open(utf8Path, flags | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return nullptr;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Chosen before close, which may change errno; UpdateUnlocked reads errno after a null
        // stream.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        close(fd);
        errno = error;
        return nullptr;
    }
    return new FileStream(fd);
}

}  // namespace

Stream* NativeFileSystem::Open(const char* utf8Path, bool write)
{
    return OpenWithFlags(utf8Path, write ? (O_RDWR | O_CREAT | O_TRUNC) : O_RDONLY);
}

Stream* NativeFileSystem::Create(const char* utf8Path)
{
    return OpenWithFlags(utf8Path, O_RDWR | O_CREAT | O_TRUNC);
}

Stream* NativeFileSystem::OpenReadWrite(const char* utf8Path)
{
    return OpenWithFlags(utf8Path, O_RDWR | O_CREAT);
}

int NativeFileSystem::Replace(const char* utf8Path, const void* data, size_t size)
{
    if (!utf8Path || !*utf8Path)
        return ENOENT;
    int code = 0;
    WriteFileAtomically(utf8Path, std::string_view(static_cast<const char*>(data), size), nullptr,
                        &code);
    return code;
}

FileKind NativeFileSystem::Kind(const char* utf8Path, uint64_t* size)
{
    return KindOfFile(utf8Path, size);
}

int NativeFileSystem::Update(const char* utf8Path, uint64_t maxSize, const Edit& edit)
{
    if (!utf8Path || !*utf8Path)
        return ENOENT;
    const FileLock lock(utf8Path);
    return UpdateUnlocked(*this, utf8Path, maxSize, edit);
}

bool NativeFileSystem::Exists(const char* utf8Path, bool files, bool directories)
{
    struct stat info;
    if (!utf8Path || stat(utf8Path, &info) != 0)
        return false;
    const bool isDirectory = S_ISDIR(info.st_mode);
    // Whatever is not a directory counts as a file here, a FIFO or device included, though Open
    // refuses those.
    return (files && directories) || (isDirectory && directories) || (!isDirectory && files);
}

bool NativeFileSystem::CreateDirectory(const char* utf8Path)
{
    if (!utf8Path || !*utf8Path)
        return false;
    // mkdir also fails when the name is taken, so a failure is settled by looking: an existing
    // directory is success, a plain file is not.
    if (mkdir(utf8Path, 0777) == 0)
        return true;
    struct stat info;
    return stat(utf8Path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool NativeFileSystem::CreateDirectories(const char* utf8Path)
{
    if (!utf8Path || !*utf8Path)
        return false;
    const std::string path = utf8Path;
    // Starting at 1 skips the slash of an absolute path: "/a/b/c" makes "/a" and "/a/b" here and
    // "/a/b/c" below. Failures on the way are ignored, as the last call decides the result.
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        CreateDirectory(path.substr(0, at).c_str());
    return CreateDirectory(path.c_str());
}

}  // namespace Orbwright
