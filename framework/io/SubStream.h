// SubStream: a window [base, base + size) of a parent stream.
//
// Keeps one reference on the parent. Each read or write holds the parent's
// lock around its seek-and-move, so several windows of one archive can be
// read from different threads.
#pragma once

#include "framework/io/Stream.h"

namespace Orbwright {

class SubStream : public Stream {
public:
    // Takes a new reference on parent.
    SubStream(Stream* parent, uint64_t base, uint64_t size);

    size_t Read(void* buffer, size_t n) override;
    size_t Write(const void* buffer, size_t n) override;
    bool Seek(int64_t offset, int origin) override;
    uint64_t Tell() override { return position_; }
    uint64_t GetSize() override { return size_; }
    // Shrinks only: a window cannot be grown.
    bool SetSize(uint64_t n) override;

protected:
    ~SubStream() override;

private:
    bool Fits(size_t n) const { return position_ <= size_ && n <= size_ - position_; }

    Ref<Stream> parent_;
    uint64_t base_;
    uint64_t size_;
    uint64_t position_ = 0;
};

}  // namespace Orbwright
