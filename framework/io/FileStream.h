// FileStream: a stream over an open POSIX file descriptor (closed with it).
#pragma once

#include "framework/io/Stream.h"

namespace Orbwright {

class FileStream : public Stream {
public:
    // Takes ownership of fd.
    explicit FileStream(int fd) : fd_(fd) {}

    size_t Read(void* buffer, size_t n) override;
    size_t Write(const void* buffer, size_t n) override;
    bool Seek(int64_t offset, int origin) override;
    uint64_t Tell() override;     // 0 on failure
    uint64_t GetSize() override;  // 0 on failure
    bool Truncate() override;

protected:
    ~FileStream() override;

private:
    int fd_;
};

}  // namespace Orbwright
