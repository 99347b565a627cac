/*
 * Converts 10-byte score records to and from ScoreRecord, decides when a result beats a stored
 * one, and reads records from memory or a stream. The stream readers share ReadNextScoreRecord,
 * which takes whatever record the position is at, so ReadScoreRecordAt and CountSolvedRecords seek
 * first. A record with zero moves counts as unsolved throughout.
 */
#include "game/format/ScoreFormat.h"

#include "framework/io/Stream.h"
#include "game/Utf.h"
#include "game/format/LittleEndian.h"

#include <cstring>

namespace ZbGame {

ScoreRecord DecodeScoreRecord(const uint8_t bytes[kScoreRecordSize])
{
    ScoreRecord record{};
    record.moves = ReadU16LE(bytes);
    record.shots = ReadU16LE(bytes + 2);
    std::memcpy(record.initials, bytes + 4, kInitialsField);
    return record;
}

void EncodeScoreRecord(const ScoreRecord& record, uint8_t bytes[kScoreRecordSize])
{
    WriteU16LE(bytes, record.moves);
    WriteU16LE(bytes + 2, record.shots);
    std::memcpy(bytes + 4, record.initials, kInitialsField);
}

std::string InitialsText(const ScoreRecord& record)
{
    return FieldText(record.initials, kInitialsField);
}

void SetInitials(ScoreRecord& record, const std::string& text)
{
    // Zeroing first clears what a longer earlier text left behind. The cut to 5 bytes then keeps
    // the sixth as the terminator.
    std::memset(record.initials, 0, kInitialsField);
    const std::string cut = CutUtf8(text, kInitialsMaxBytes);
    std::memcpy(record.initials, cut.data(), cut.size());
}

bool BetterResult(uint16_t moves, uint16_t shots, uint16_t thanMoves, uint16_t thanShots)
{
    // Moves decide first: 49 moves with 99 shots beat 50 with 0. Equal results are not better, so
    // a tie leaves the older record standing.
    return moves < thanMoves || (moves == thanMoves && shots < thanShots);
}

bool BeatsRecord(uint16_t moves, uint16_t shots, const ScoreRecord& record)
{
    // The empty record needs its own test, since no result has fewer than its 0 moves.
    return record.moves == 0 || BetterResult(moves, shots, record.moves, record.shots);
}

void SplitScoreFile(std::string_view bytes, std::vector<ScoreRecord>& records, std::string& tail)
{
    // 25 bytes give 2 records and a tail of 5 bytes.
    const size_t whole = bytes.size() / kScoreRecordSize;
    records.resize(whole);
    for (size_t i = 0; i < whole; ++i)
        records[i] = DecodeScoreRecord(reinterpret_cast<const uint8_t*>(bytes.data()) +
                                       i * kScoreRecordSize);
    tail = std::string(bytes.substr(whole * kScoreRecordSize));
}

std::string JoinScoreFile(const std::vector<ScoreRecord>& records, std::string_view tail)
{
    std::string bytes;
    bytes.reserve(records.size() * kScoreRecordSize + tail.size());
    uint8_t record[kScoreRecordSize];
    for (const ScoreRecord& r : records) {
        EncodeScoreRecord(r, record);
        bytes.append(reinterpret_cast<const char*>(record), sizeof record);
    }
    bytes += tail;
    return bytes;
}

bool ReadNextScoreRecord(Orbwright::Stream& stream, ScoreRecord& out)
{
    uint8_t bytes[kScoreRecordSize];
    if (!stream.ReadExact(bytes, sizeof bytes))
        return false;
    out = DecodeScoreRecord(bytes);
    return true;
}

bool ReadScoreRecordAt(Orbwright::Stream& stream, int level, ScoreRecord& out)
{
    if (level < 1)
        return false;
    // Level 3 starts at byte 20. Widening before the multiplication keeps a large level number
    // from overflowing int.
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
    // The count is tested before the read, so no record past levels is read. A score file shorter
    // than the level file simply ends the loop, and its missing levels count as unsolved.
    for (int n = 0; n < levels && ReadNextScoreRecord(stream, record); ++n)
        if (IsSolved(record))
            ++solved;
    return solved;
}

}  // namespace ZbGame
