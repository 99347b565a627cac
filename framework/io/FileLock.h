// The advisory lock every copy of the program takes around a shared file
// (the settings, a score file, a level file and the files saved with it):
// flock on the hidden ".<name>.lock" beside the file. Holders re-read the
// file under the lock before they change it, so no copy undoes another's
// change. Without a lock file (a read-only folder) the holder goes on
// unlocked: it cannot write there anyway.
#pragma once

#include <string>

namespace Orbwright {

class FileLock {
public:
    // Waits for the lock of `path` (not the lock file's own path).
    explicit FileLock(const std::string& path);
    ~FileLock();  // releases the lock
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return fd_ >= 0; }

    // ".<name>.lock" in the file's folder.
    static std::string LockPathOf(const std::string& path);

private:
    int fd_ = -1;
};

}  // namespace Orbwright
