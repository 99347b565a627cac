// MemoryStream: a stream over a block of memory it does not own.
//
// Reads and writes are all or nothing and never grow the block. An optional
// owner (for example the Blob holding the bytes) is kept alive while the
// stream lives: the stream takes over the reference passed in.
#pragma once

#include "framework/io/Stream.h"

namespace Orbwright {

class Blob;

class MemoryStream : public Stream {
public:
    enum Access : unsigned {
        AccessRead = 1,
        AccessWrite = 2,
        AccessReadWrite = 3,
    };

    MemoryStream(void* data, uint64_t size, unsigned access, RefObject* owner = nullptr);
    // Read-only view of constant data (embedded resources).
    MemoryStream(const void* data, uint64_t size);
    // Read-and-write view of a blob; takes one new reference on it.
    static MemoryStream* OverBlob(Blob* blob, unsigned access = AccessReadWrite);

    size_t Read(void* buffer, size_t n) override;
    size_t Write(const void* buffer, size_t n) override;
    bool Seek(int64_t offset, int origin) override;
    uint64_t Tell() override { return position_; }
    uint64_t GetSize() override { return size_; }
    // Shrinks, or grows back up to the length the stream was made with.
    bool SetSize(uint64_t n) override;

    const uint8_t* Data() const { return data_; }

protected:
    ~MemoryStream() override;

private:
    Ref<RefObject> owner_;
    uint8_t* data_;
    uint64_t capacity_;  // the block's real length; size never exceeds it
    uint64_t size_;
    uint64_t position_ = 0;
    unsigned access_;
};

}  // namespace Orbwright
