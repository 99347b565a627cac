#include "framework/io/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orbwright {

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool Fail(std::string* error, const std::string& what, const std::string& path, int code)
{
    if (error)
        *error = what + " " + path + ": " + std::strerror(code);
    return false;
}

mode_t NewFileMode(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

void AtomicFileWriter::Abandon()
{
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
    path_.clear();
}

bool AtomicFileWriter::Prepare(const std::string& path, std::string_view bytes, std::string* error)
{
    Abandon();
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error)
            *error = "cannot replace " + path + ": it is not a regular file";
        return false;
    }
    std::string pattern = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return Fail(error, "cannot create a temporary file beside", path, errno);
    temp_ = pattern;
    path_ = path;
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int code = n < 0 ? errno : ENOSPC;
            ::close(fd);
            Abandon();
            return Fail(error, "cannot write", path, code);
        }
        data += n;
        left -= size_t(n);
    }
    if (::fchmod(fd, NewFileMode(path)) != 0 || ::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        Abandon();
        return Fail(error, "cannot write", path, code);
    }
    if (::close(fd) != 0) {
        const int code = errno;
        Abandon();
        return Fail(error, "cannot write", path, code);
    }
    return true;
}

bool AtomicFileWriter::Commit(std::string* error)
{
    if (temp_.empty()) {
        if (error)
            *error = "nothing prepared to save";
        return false;
    }
    if (::rename(temp_.c_str(), path_.c_str()) != 0) {
        const int code = errno;
        const std::string path = path_;
        Abandon();
        return Fail(error, "cannot replace", path, code);
    }
    temp_.clear();
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    path_.clear();
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error)
{
    AtomicFileWriter writer;
    return writer.Prepare(path, bytes, error) && writer.Commit(error);
}

}  // namespace Orbwright
