// Score files: the local ".hs" file beside a level file and the global ".ghs"
// file handed out with it share one layout — 10-byte records (u16 moves,
// u16 shots, 6-byte zero-terminated initials), the record of level n at
// (n - 1) * 10, moves 0 meaning "not solved". Files may end with a partial
// record; only whole records count.
//
// Sections:
//   1. Record decoding and encoding
//   2. The new-best rule
//   3. Reading records from a stream
#pragma once

#include "game/GameTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orbwright {
class Stream;
}

namespace ZbGame {

inline constexpr size_t kScoreRecordSize = 10;
inline constexpr size_t kInitialsField = 6;     // bytes, terminator included
inline constexpr size_t kInitialsMaxBytes = 5;  // bytes of text

// 1. Record decoding and encoding ---------------------------------------------
ScoreRecord DecodeScoreRecord(const uint8_t bytes[kScoreRecordSize]);
void EncodeScoreRecord(const ScoreRecord& record, uint8_t bytes[kScoreRecordSize]);

// The initials as text: never reads past the 6-byte field, even when the
// file left it without a terminator.
std::string InitialsText(const ScoreRecord& record);
// Stores text as initials, cut to at most 5 bytes on a UTF-8 character
// boundary; the rest of the field is zero-filled.
void SetInitials(ScoreRecord& record, const std::string& text);

inline bool IsSolved(const ScoreRecord& record)
{
    return record.moves != 0;
}

// 2. The new-best rule --------------------------------------------------------
// One result is better than another with fewer moves, or the same moves
// and fewer shots.
bool BetterResult(uint16_t moves, uint16_t shots, uint16_t thanMoves, uint16_t thanShots);
// A result (moves, shots) beats a stored record when the record is empty
// or the result is better.
bool BeatsRecord(uint16_t moves, uint16_t shots, const ScoreRecord& record);

// A whole score file in memory: its records, and the bytes after the last
// whole one.
void SplitScoreFile(std::string_view bytes, std::vector<ScoreRecord>& records, std::string& tail);
std::string JoinScoreFile(const std::vector<ScoreRecord>& records, std::string_view tail);

// 3. Reading records from a stream ---------------------------------------------
// Reads the next whole record at the stream's position; false on a short read.
bool ReadNextScoreRecord(Orbwright::Stream& stream, ScoreRecord& out);
// Reads the record of level n (1-based); false when it is not whole in the file.
bool ReadScoreRecordAt(Orbwright::Stream& stream, int level, ScoreRecord& out);
// Number of whole records with moves > 0 among the first `levels`, read
// sequentially from the start (records past the last level count for none).
int CountSolvedRecords(Orbwright::Stream& stream, int levels);

}  // namespace ZbGame
