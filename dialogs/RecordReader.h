// RecordReader: reads fixed-size records one after another from a stream,
// a block of records at a time, so that a level file with many thousands of
// levels is read in a few large reads. A partial last record is not a record,
// and no list reads more than the files may hold (kMaxLevels, FileLimits.h),
// even from a file that grew after it was checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orbwright {
class Stream;
}

namespace ZbDialogs {

class RecordReader {
public:
    // Reads from the stream's current position; the stream must outlive this.
    RecordReader(Orbwright::Stream& stream, size_t recordSize, size_t recordsPerBlock = 256);

    // The next whole record, or nullptr at the end (valid until the next call).
    const uint8_t* Next();
    // Whole records left from the position the reader started at (an estimate
    // for reserving list room; 0 when the size is unknown).
    uint64_t RemainingEstimate() const { return remaining_; }

private:
    bool Refill();

    Orbwright::Stream& stream_;
    size_t recordSize_;
    size_t recordsPerBlock_;
    std::vector<uint8_t> block_;
    size_t inBlock_ = 0;
    size_t next_ = 0;
    uint64_t delivered_ = 0;
    uint64_t remaining_ = 0;
    bool ended_ = false;
};

}  // namespace ZbDialogs
