/*
 * Maps a window's own position onto its parent by adding base_, then seeks and moves the bytes
 * under the parent's lock. The parent's position is left where the transfer ended, so other users
 * must seek before they read.
 */
#include "framework/io/SubStream.h"

namespace Orbwright {

SubStream::SubStream(Stream* parent, uint64_t base, uint64_t size)
    : parent_(Ref<Stream>::Share(parent)), base_(base), size_(size)
{
}

SubStream::~SubStream() = default;

size_t SubStream::Read(void* buffer, size_t n)
{
    // A request crossing the window's end moves nothing: with size 100 and position 90, 10 bytes
    // pass and 11 return 0. The last test keeps the offset within the signed range Seek takes.
    if (!parent_ || !Fits(n) || base_ + position_ > static_cast<uint64_t>(INT64_MAX))
        return 0;
    size_t done = 0;
    {
        std::lock_guard<std::recursive_mutex> hold(parent_->CriticalSection());
        if (parent_->Seek(static_cast<int64_t>(base_ + position_), SeekBegin))
            done = parent_->Read(buffer, n);
    }
    position_ += done;
    return done;
}

size_t SubStream::Write(const void* buffer, size_t n)
{
    if (!parent_ || !Fits(n) || base_ + position_ > static_cast<uint64_t>(INT64_MAX))
        return 0;
    size_t done = 0;
    {
        std::lock_guard<std::recursive_mutex> hold(parent_->CriticalSection());
        if (parent_->Seek(static_cast<int64_t>(base_ + position_), SeekBegin))
            done = parent_->Write(buffer, n);
    }
    position_ += done;
    return done;
}

bool SubStream::Seek(int64_t offset, int origin)
{
    switch (origin) {
    // Any position is accepted here. A negative result wraps to a huge unsigned value, which Fits
    // then refuses.
    case SeekBegin: position_ = static_cast<uint64_t>(offset); return true;
    case SeekCurrent: position_ += static_cast<uint64_t>(offset); return true;
    case SeekEnd: position_ = size_ + static_cast<uint64_t>(offset); return true;
    default: return false;
    }
}

bool SubStream::SetSize(uint64_t n)
{
    if (n > size_)
        return false;
    size_ = n;
    return true;
}

}  // namespace Orbwright
