/*
 * Copies bytes to and from a fixed memory block at position_, with size_ as the limit for both
 * directions. The access bits are tested by Read and Write alone; Seek and SetSize work whatever
 * the access.
 */
#include "framework/io/MemoryStream.h"

#include "framework/io/Blob.h"

#include <cstring>

namespace Orbwright {

MemoryStream::MemoryStream(void* data, uint64_t size, unsigned access, RefObject* owner)
    : owner_(owner), data_(static_cast<uint8_t*>(data)), capacity_(size), size_(size),
      access_(access)
{
}

// The const_cast is harmless because without AccessWrite, Write returns before it touches the
// block.
MemoryStream::MemoryStream(const void* data, uint64_t size)
    : MemoryStream(const_cast<void*>(data), size, AccessRead, nullptr)
{
}

MemoryStream* MemoryStream::OverBlob(Blob* blob, unsigned access)
{
    if (!blob)
        return nullptr;
    // The stream keeps a reference of its own on the blob.
    return new MemoryStream(blob->Data(), blob->Size(), access, Ref<Blob>::Share(blob).release());
}

MemoryStream::~MemoryStream() = default;

size_t MemoryStream::Read(void* buffer, size_t n)
{
    // Testing the position first keeps the subtraction from wrapping. With size 10 and position 8,
    // a read of 3 returns 0 and the position stays 8.
    if (!(access_ & AccessRead) || position_ > size_ || n > size_ - position_)
        return 0;
    if (n)
        std::memcpy(buffer, data_ + position_, n);
    position_ += n;
    return n;
}

size_t MemoryStream::Write(const void* buffer, size_t n)
{
    if (!(access_ & AccessWrite) || position_ > size_ || n > size_ - position_)
        return 0;
    if (n)
        std::memcpy(data_ + position_, buffer, n);
    position_ += n;
    return n;
}

bool MemoryStream::Seek(int64_t offset, int origin)
{
    // No range check: a position past the end simply makes reads fail.
    switch (origin) {
    case SeekBegin: position_ = static_cast<uint64_t>(offset); return true;
    case SeekCurrent: position_ += static_cast<uint64_t>(offset); return true;
    // Negative offsets work through unsigned wraparound: -4 from the end of 10 bytes gives 6.
    case SeekEnd: position_ = size_ + static_cast<uint64_t>(offset); return true;
    default: return false;
    }
}

bool MemoryStream::SetSize(uint64_t n)
{
    if (n > capacity_)
        return false;
    // The position is not moved, so after shrinking it may lie past the end until the next Seek.
    size_ = n;
    return true;
}

}  // namespace Orbwright
