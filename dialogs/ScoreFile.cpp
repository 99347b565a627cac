/*
 * Converts score records between their fixed-size byte form and ScoreRecord, and reads them from a
 * stream that holds them back to back. Decoding and encoding share one layout: two little-endian
 * 16-bit numbers, then the raw initials field. Reading by level seeks first and then takes the
 * same path as sequential reading, which continues from wherever the stream stands.
 */
#include "dialogs/ScoreFile.h"

#include "dialogs/Utf8Text.h"
#include "framework/io/Stream.h"

#include <cstring>

namespace ZbDialogs {

namespace {
// Joining single bytes gives the same value on any host: 0x34, 0x12 reads as 0x1234.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void WriteU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}
}  // namespace

ScoreRecord DecodeScoreRecord(const uint8_t bytes[kScoreRecordSize])
{
    ScoreRecord record{};
    record.moves = ReadU16(bytes);
    record.shots = ReadU16(bytes + 2);
    std::memcpy(record.initials, bytes + 4, kInitialsField);
    return record;
}

void EncodeScoreRecord(const ScoreRecord& record, uint8_t bytes[kScoreRecordSize])
{
    WriteU16(bytes, record.moves);
    WriteU16(bytes + 2, record.shots);
    std::memcpy(bytes + 4, record.initials, kInitialsField);
}

std::string InitialsText(const ScoreRecord& record)
{
    return FieldText(record.initials, kInitialsField);
}

void SetInitials(ScoreRecord& record, const std::string& text)
{
    // Clearing first leaves zeros behind a shorter text, so no old initials show through.
    std::memset(record.initials, 0, kInitialsField);
    const std::string cut = CutUtf8(text, kInitialsMaxBytes);
    std::memcpy(record.initials, cut.data(), cut.size());
}

bool BeatsRecord(uint16_t moves, uint16_t shots, const ScoreRecord& record)
{
    // A record with 0 moves loses to any result. Shots count only on equal moves: 10 moves with 5
    // shots beat 10 with 6, but not 9 with 20.
    return record.moves == 0 || moves < record.moves ||
           (moves == record.moves && shots < record.shots);
}

bool ReadNextScoreRecord(Orbwright::Stream& stream, ScoreRecord& out)
{
    uint8_t bytes[kScoreRecordSize];
    if (!stream.ReadExact(bytes, sizeof bytes))
        return false;
    // Reached only after a full read, so out keeps its old value on failure.
    out = DecodeScoreRecord(bytes);
    return true;
}

bool ReadScoreRecordAt(Orbwright::Stream& stream, int level, ScoreRecord& out)
{
    if (level < 1)
        return false;
    // Levels count from 1: level 1 lies at offset 0, level 3 two record sizes in.
    const int64_t offset = static_cast<int64_t>(level - 1) * static_cast<int64_t>(kScoreRecordSize);
    if (!stream.Seek(offset, Orbwright::SeekBegin))
        return false;
    return ReadNextScoreRecord(stream, out);
}

int CountSolvedRecords(Orbwright::Stream& stream, int levels)
{
    if (!stream.Seek(0, Orbwright::SeekBegin))
        return 0;
    int solved = 0;
    ScoreRecord record{};
    // The limit is tested before reading; a stream that ends early yields the count so far.
    for (int n = 0; n < levels && ReadNextScoreRecord(stream, record); ++n)
        if (IsSolved(record))
            ++solved;
    return solved;
}

}  // namespace ZbDialogs
