/*
 * Builds a file's new contents in a temporary neighbour and swaps it in by rename. The writer's
 * stage is held in fd_ and temp_: both are set while bytes are being added, only temp_ once
 * flushed, and neither when idle. Begin, Append and Commit must come in that order on one writer,
 * with Prepare covering everything before Commit. A failed write, flush or rename goes through
 * Fail, which records the errno value and abandons the temporary, so a later Append or Commit is
 * refused.
 */
#include "framework/io/AtomicFile.h"

#include "framework/core/PathParts.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace Orbwright {

namespace {

constexpr size_t kRandomLength = 6;  // the XXXXXX of mkstemp

// Renaming over a symbolic link would replace the link itself, so the path behind it is looked up
// first.
std::string ResolveLink(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

mode_t NewFileMode(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    // umask returns the old mask only by setting a new one, so it is put back at once. A mask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter()
{
    Abandon();
}

void AtomicFileWriter::Abandon()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
    path_.clear();
}

void AtomicFileWriter::Detach()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    // Cleared without an unlink, so the destructor no longer removes the file.
    temp_.clear();
    path_.clear();
}

bool AtomicFileWriter::Fail(std::string* error, const char* what, int code)
{
    code_ = code != 0 ? code : EIO;
    // The message needs path_, which Abandon clears, so it is built first.
    if (error)
        *error = std::string(what) + " " + path_ + ": " + std::strerror(code_);
    Abandon();
    return false;
}

bool AtomicFileWriter::Begin(const std::string& path, std::string* error)
{
    // Starting again on a used writer drops its uncommitted temporary.
    Abandon();
    code_ = 0;
    path_ = ResolveLink(path);
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        code_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        if (error)
            *error = "cannot replace " + path_ + ": it is not a regular file";
        Abandon();
        return false;
    }
    std::string pattern = path_;
    pattern += kTemporaryMark;
    pattern.append(kRandomLength, 'X');
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(error, "cannot create a temporary file beside", errno);
    fd_ = fd;
    // mkostemp has replaced the X's in place. temp_ is set only after success, so a failed
    // creation leaves Abandon nothing to unlink.
    temp_ = pattern;
    // mkostemp creates the file as 0600, so the wanted permissions are set explicitly.
    if (::fchmod(fd_, NewFileMode(path_)) != 0)
        return Fail(error, "cannot write", errno);
    return true;
}

bool AtomicFileWriter::Append(std::string_view bytes, std::string* error)
{
    if (fd_ < 0) {
        code_ = EBADF;
        if (error)
            *error = "nothing open to save";
        return false;
    }
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take only part of the bytes; the loop goes on from where it stopped.
        const ssize_t n = ::write(fd_, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        // A regular file that takes nothing without an error is full.
        if (n <= 0)
            return Fail(error, "cannot write", n < 0 ? errno : ENOSPC);
        data += n;
        left -= size_t(n);
    }
    return true;
}

// Delayed allocation reports a full disk only here, at the flush.
bool AtomicFileWriter::Flush(std::string* error)
{
    if (::fsync(fd_) != 0)
        return Fail(error, "cannot write", errno);
    const int fd = fd_;
    // Forgotten before the close, so that Abandon, reached through Fail, cannot close the same
    // number twice.
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        return Fail(error, "cannot write", errno);
    return true;
}

bool AtomicFileWriter::Prepare(const std::string& path, std::string_view bytes, std::string* error)
{
    return Begin(path, error) && Append(bytes, error) && Flush(error);
}

bool AtomicFileWriter::Commit(std::string* error)
{
    if (temp_.empty()) {
        code_ = EBADF;
        if (error)
            *error = "nothing prepared to save";
        return false;
    }
    // Still open after Begin and Append; after Prepare the flush has already been done.
    if (fd_ >= 0 && !Flush(error))
        return false;
    if (::rename(temp_.c_str(), path_.c_str()) != 0)
        return Fail(error, "cannot replace", errno);
    // The temporary's name is gone after the rename, so Abandon must not try to unlink it. Failing
    // to flush the folder is not reported, as the file is already replaced.
    temp_.clear();
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    path_.clear();
    return true;
}

bool AtomicFileWriter::IsTemporaryOf(std::string_view fileName, std::string_view targetName)
{
    // For the target "level.dat" a match has 9 + 5 + 6 = 20 characters. The exact length also
    // keeps the substr calls below in range.
    if (fileName.size() != targetName.size() + kTemporaryMark.size() + kRandomLength)
        return false;
    if (fileName.substr(0, targetName.size()) != targetName ||
        fileName.substr(targetName.size(), kTemporaryMark.size()) != kTemporaryMark)
        return false;
    for (const char c : fileName.substr(fileName.size() - kRandomLength)) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

int AtomicFileWriter::RemoveStaleTemporaries(const std::string& path, int minAgeSeconds)
{
    const time_t now = ::time(nullptr);
    const std::string target = ResolveLink(path);
    const std::string name = NameOf(target);
    DIR* folder = ::opendir(FolderOf(target).c_str());
    if (!folder)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (!IsTemporaryOf(entry->d_name, name))
            continue;
        struct stat info {};
        // With a minimum age of 60, a temporary changed 59 seconds ago stays, as does one whose
        // age cannot be read. With 0 the age is not looked at.
        if (minAgeSeconds > 0 &&
            (::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
             now - info.st_mtime < minAgeSeconds))
            continue;
        if (::unlinkat(::dirfd(folder), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(folder);
    return removed;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error,
                         int* errorCode)
{
    AtomicFileWriter writer;
    const bool ok = writer.Prepare(path, bytes, error) && writer.Commit(error);
    // Abandon leaves code_ alone, so the reason is still there after the failed step has cleaned
    // up.
    if (errorCode)
        *errorCode = ok ? 0 : writer.ErrorCode();
    return ok;
}

}  // namespace Orbwright
