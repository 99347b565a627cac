// Stream: the one interface for every byte access, on files and in memory.
//
// Reads and writes return the number of bytes moved. Memory and sub-streams
// move all or nothing: a request that does not fit entirely returns 0.
// Every stream owns a recursive lock that callers may hold to make a
// seek-then-read pair atomic (sub-streams do so on their parent).
#pragma once

#include "framework/core/Ref.h"
#include "framework/core/RefObject.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace Orbwright {

enum SeekOrigin : int {
    SeekBegin = 0,
    SeekCurrent = 1,
    SeekEnd = 2,
};

class Stream : public RefObject {
public:
    virtual size_t Read(void* buffer, size_t n) = 0;
    virtual size_t Write(const void* buffer, size_t n) = 0;
    // origin: SeekBegin, SeekCurrent or SeekEnd; anything else fails.
    virtual bool Seek(int64_t offset, int origin) = 0;
    virtual uint64_t Tell() = 0;
    // Default: seeks to the end and back.
    virtual uint64_t GetSize();
    // Cuts the stream at the current position. Default: SetSize(Tell()).
    virtual bool Truncate();
    // Default: seek to n, Truncate, seek back on success.
    // A concrete stream overrides at least one of Truncate and SetSize.
    virtual bool SetSize(uint64_t n);

    std::recursive_mutex& CriticalSection() { return lock_; }

    // Convenience: reads exactly n bytes or reports failure.
    bool ReadExact(void* buffer, size_t n) { return Read(buffer, n) == n; }

protected:
    ~Stream() override = default;

private:
    std::recursive_mutex lock_;
};

}  // namespace Orbwright
