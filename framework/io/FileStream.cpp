/*
 * Maps the stream calls onto one descriptor. The kernel's file offset is the only position: Read
 * and Write advance it, Seek moves it and Tell and Truncate ask for it, so nothing is buffered
 * here and no flush is needed between calls.
 */
#include "framework/io/FileStream.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Orbwright {

FileStream::~FileStream()
{
    if (fd_ >= 0)
        close(fd_);
}

// POSIX may move fewer bytes than asked even before the end of the file
// (signals, pipes); keep going until the count is done or nothing moves.
size_t FileStream::Read(void* buffer, size_t n)
{
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < n) {
        const ssize_t got = read(fd_, out + done, n - done);
        // A signal arrived before a byte was moved, so the same call is repeated.
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file and a negative value an error; both show up to the caller
        // only as a short count.
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

size_t FileStream::Write(const void* buffer, size_t n)
{
    const auto* in = static_cast<const uint8_t*>(buffer);
    size_t done = 0;
    while (done < n) {
        const ssize_t put = write(fd_, in + done, n - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        done += static_cast<size_t>(put);
    }
    return done;
}

bool FileStream::Seek(int64_t offset, int origin)
{
    int whence;
    switch (origin) {
    case SeekBegin: whence = SEEK_SET; break;
    case SeekCurrent: whence = SEEK_CUR; break;
    case SeekEnd: whence = SEEK_END; break;
    // An unknown origin leaves the position as it was.
    default: return false;
    }
    return lseek(fd_, static_cast<off_t>(offset), whence) != static_cast<off_t>(-1);
}

uint64_t FileStream::Tell()
{
    const off_t at = lseek(fd_, 0, SEEK_CUR);
    return at < 0 ? 0 : static_cast<uint64_t>(at);
}

uint64_t FileStream::GetSize()
{
    struct stat info;
    if (fstat(fd_, &info) != 0 || info.st_size < 0)
        return 0;
    return static_cast<uint64_t>(info.st_size);
}

bool FileStream::Truncate()
{
    // The current position becomes the new length: after seeking to 100, the file is 100 bytes
    // long.
    const off_t at = lseek(fd_, 0, SEEK_CUR);
    return at >= 0 && ftruncate(fd_, at) == 0;
}

}  // namespace Orbwright
