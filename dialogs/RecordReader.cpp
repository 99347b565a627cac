#include "dialogs/RecordReader.h"

#include "framework/io/Stream.h"
#include "game/format/FileLimits.h"

#include <algorithm>

namespace ZbDialogs {

RecordReader::RecordReader(Orbwright::Stream& stream, size_t recordSize, size_t recordsPerBlock)
    : stream_(stream), recordSize_(recordSize),
      recordsPerBlock_(std::max<size_t>(recordsPerBlock, 1))
{
    const uint64_t size = stream_.GetSize();
    const uint64_t at = stream_.Tell();
    remaining_ = std::min<uint64_t>(size > at ? (size - at) / recordSize_ : 0, ZbGame::kMaxLevels);
    block_.resize(recordSize_ * recordsPerBlock_);
}

bool RecordReader::Refill()
{
    // Large reads only for records the size says are there (memory streams
    // refuse a read that does not fit whole); then one record at a time, so
    // a stream whose size is unknown is still read to its end.
    size_t want = 1;
    if (remaining_ > 1)
        want = static_cast<size_t>(std::min<uint64_t>(remaining_, recordsPerBlock_));
    const size_t bytes = want * recordSize_;
    const size_t got = stream_.Read(block_.data(), bytes);
    inBlock_ = got / recordSize_;
    next_ = 0;
    remaining_ = remaining_ > inBlock_ ? remaining_ - inBlock_ : 0;
    if (got < bytes)
        ended_ = true;
    return inBlock_ > 0;
}

const uint8_t* RecordReader::Next()
{
    if (delivered_ >= uint64_t(ZbGame::kMaxLevels))
        return nullptr;
    if (next_ == inBlock_) {
        if (ended_ || !Refill())
            return nullptr;
    }
    ++delivered_;
    return block_.data() + (next_++) * recordSize_;
}

}  // namespace ZbDialogs
