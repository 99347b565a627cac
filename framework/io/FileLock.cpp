/*
 * Locks the hidden file beside a path in the constructor and unlocks it in the destructor, so the
 * lock lasts as long as the object, with fd_ staying -1 when it was not obtained.
 */
#include "framework/io/FileLock.h"

#include "framework/core/PathParts.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orbwright {

std::string FileLock::LockPathOf(const std::string& path)
{
    return HiddenBeside(path, ".lock");
}

FileLock::FileLock(const std::string& path, int waitMilliseconds)
{
    const int fd = ::open(LockPathOf(path).c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    constexpr int kStepMilliseconds = 20;
    const int mode = waitMilliseconds == kWaitForever ? LOCK_EX : LOCK_EX | LOCK_NB;
    // The first try comes before any sleep, so a wait of 0 tries once; a wait of 50 sleeps after
    // the tries at 0, 20 and 40 and gives up at 60.
    for (int waited = 0;; waited += kStepMilliseconds) {
        if (::flock(fd, mode) == 0) {
            fd_ = fd;
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || waited >= waitMilliseconds) {
            // No locking on this file system goes on unlocked; a lock kept
            // past the wait is told.
            timedOut_ = errno == EWOULDBLOCK;
            ::close(fd);
            return;
        }
        ::usleep(kStepMilliseconds * 1000);
    }
}

FileLock::~FileLock()
{
    // Closing the descriptor drops the flock; the lock file itself stays in the folder.
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace Orbwright
