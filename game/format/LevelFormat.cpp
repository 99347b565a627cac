/*
 * Converts level records between their 576 bytes in a file and LevelRecord, one at a time through
 * a stream or as a whole file in memory. Every path goes through DecodeLevelRecord and
 * EncodeLevelRecord, so the layout is fixed in one place. The fields fill the record without gaps,
 * so splitting a file and joining it again gives back the same bytes.
 */
#include "game/format/LevelFormat.h"

#include <cstring>

#include "framework/io/Stream.h"
#include "game/GameFiles.h"
#include "game/format/LittleEndian.h"

namespace ZbGame {

namespace {
// The asserts tie these offsets to the field sizes in LevelRecord: 256 + 31 = 287, + 256 = 543, +
// 31 = 574, and 2 bytes of difficulty make 576. Resizing a text field or the board stops the build
// instead of shifting the file layout.
constexpr size_t kBoardAt = 0, kNameAt = 256, kHintAt = 287, kAuthorAt = 543, kDifficultyAt = 574;
static_assert(kNameAt == sizeof(LevelRecord::board));
static_assert(kHintAt == kNameAt + sizeof(LevelRecord::name));
static_assert(kAuthorAt == kHintAt + sizeof(LevelRecord::hint));
static_assert(kDifficultyAt == kAuthorAt + sizeof(LevelRecord::author));
static_assert(kLevelRecordSize == kDifficultyAt + 2);
}  // namespace

void DecodeLevelRecord(const uint8_t bytes[kLevelRecordSize], LevelRecord& out)
{
    // Fields are copied at full size with no check for a terminator, so code that reads the texts
    // must bound itself by the field size.
    std::memcpy(out.board, bytes + kBoardAt, sizeof out.board);
    std::memcpy(out.name, bytes + kNameAt, sizeof out.name);
    std::memcpy(out.hint, bytes + kHintAt, sizeof out.hint);
    std::memcpy(out.author, bytes + kAuthorAt, sizeof out.author);
    out.difficulty = ReadU16LE(bytes + kDifficultyAt);
}

void EncodeLevelRecord(const LevelRecord& record, uint8_t bytes[kLevelRecordSize])
{
    std::memcpy(bytes + kBoardAt, record.board, sizeof record.board);
    std::memcpy(bytes + kNameAt, record.name, sizeof record.name);
    std::memcpy(bytes + kHintAt, record.hint, sizeof record.hint);
    std::memcpy(bytes + kAuthorAt, record.author, sizeof record.author);
    WriteU16LE(bytes + kDifficultyAt, record.difficulty);
}

bool ReadLevelRecord(Orbwright::Stream* stream, int64_t index, LevelRecord& out)
{
    // The upper bound keeps index * 576 within int64_t; signed overflow would be undefined.
    if (index < 0 || index > INT64_MAX / int64_t(kLevelRecordSize))
        return false;
    // Read into a local buffer first, so a short read leaves out unchanged.
    uint8_t bytes[kLevelRecordSize];
    if (ReadAt(stream, index * int64_t(kLevelRecordSize), bytes, sizeof bytes) < sizeof bytes)
        return false;
    DecodeLevelRecord(bytes, out);
    return true;
}

bool WriteLevelRecord(Orbwright::Stream* stream, int64_t index, const LevelRecord& record)
{
    if (index < 0 || index > INT64_MAX / int64_t(kLevelRecordSize))
        return false;
    uint8_t bytes[kLevelRecordSize];
    EncodeLevelRecord(record, bytes);
    return WriteAt(stream, index * int64_t(kLevelRecordSize), bytes, sizeof bytes);
}

void SplitLevelFile(std::string_view bytes, std::vector<LevelRecord>& records, std::string& tail)
{
    // 1200 bytes give 2 records (1152 bytes) and a tail of 48; an empty file gives neither.
    const size_t whole = bytes.size() / kLevelRecordSize;
    records.resize(whole);
    for (size_t i = 0; i < whole; ++i)
        DecodeLevelRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + i * kLevelRecordSize,
                          records[i]);
    tail = std::string(bytes.substr(whole * kLevelRecordSize));
}

std::string JoinLevelFile(const std::vector<LevelRecord>& records, std::string_view tail)
{
    std::string bytes;
    bytes.reserve(records.size() * kLevelRecordSize + tail.size());
    uint8_t record[kLevelRecordSize];
    for (const LevelRecord& r : records) {
        EncodeLevelRecord(r, record);
        bytes.append(reinterpret_cast<const char*>(record), sizeof record);
    }
    bytes += tail;
    return bytes;
}

LevelFile SplitLevelFile(std::string_view bytes)
{
    LevelFile file;
    SplitLevelFile(bytes, file.records, file.tail);
    return file;
}

std::string JoinLevelFile(const LevelFile& file)
{
    return JoinLevelFile(file.records, file.tail);
}

}  // namespace ZbGame
