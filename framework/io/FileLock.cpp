#include "framework/io/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orbwright {

std::string FileLock::LockPathOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos
               ? "." + path + ".lock"
               : path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".lock";
}

FileLock::FileLock(const std::string& path)
{
    // O_NOFOLLOW: a lock file that is a link is not followed out of the
    // folder (that would create a file wherever it points).
    const int fd = ::open(LockPathOf(path).c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd);
            return;
        }
    }
    fd_ = fd;
}

FileLock::~FileLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace Orbwright
