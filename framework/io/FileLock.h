// The advisory lock every copy of the program takes around a shared file
// (the settings, a score file, a level file and the files saved with it):
// flock on the hidden ".<name>.lock" beside the file. Holders re-read the
// file under the lock before they change it, so no copy undoes another's
// change. Without a lock file (a read-only folder, a file system without
// locks) the holder goes on unlocked: it cannot write there anyway, or has
// nothing better to do. A lock file that is a link is not followed, so a
// link never makes the lock create a file somewhere else.
#pragma once

#include <string>

namespace Orbwright {

class FileLock {
public:
    static constexpr int kWaitForever = -1;

    // Waits for the lock of `path` (not the lock file's own path), for at
    // most waitMilliseconds unless kWaitForever.
    explicit FileLock(const std::string& path, int waitMilliseconds = kWaitForever);
    ~FileLock();  // releases the lock
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // Another program held the lock for the whole wait.
    bool TimedOut() const { return timedOut_; }

    // ".<name>.lock" in the file's folder.
    static std::string LockPathOf(const std::string& path);

private:
    int fd_ = -1;
    bool timedOut_ = false;
};

}  // namespace Orbwright
