// Level files: 576-byte records, level n (1-based) at (n - 1) * 576.
//   0   board       256 bytes, cell (x, y) at x * 16 + y
//   256 name         31 bytes, zero-terminated when shorter
//   287 hint        256 bytes
//   543 author       31 bytes
//   574 difficulty  u16 (1 Kids, 2 Easy, 4 Medium, 8 Hard, 16 Deadly, 0 unrated)
// A file may end with bytes that make no whole record: they are no level,
// and the writer keeps them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameTypes.h"

namespace Orbwright {
class Stream;
}

namespace ZbGame {

inline constexpr size_t kLevelRecordSize = 576;

void DecodeLevelRecord(const uint8_t bytes[kLevelRecordSize], LevelRecord& out);
void EncodeLevelRecord(const LevelRecord& record, uint8_t bytes[kLevelRecordSize]);

// The record at 0-based `index`; false (and `out` untouched) when it is not
// whole in the file or the index is negative.
bool ReadLevelRecord(Orbwright::Stream* stream, int64_t index, LevelRecord& out);
// Writes the record at 0-based `index`; true when all of it was written.
bool WriteLevelRecord(Orbwright::Stream* stream, int64_t index, const LevelRecord& record);

// A whole level file in memory: its records, and the bytes after the last
// whole one (fewer than 576, not a level).
void SplitLevelFile(std::string_view bytes, std::vector<LevelRecord>& records, std::string& tail);
std::string JoinLevelFile(const std::vector<LevelRecord>& records, std::string_view tail);

struct LevelFile {
    std::vector<LevelRecord> records;
    std::string tail;
};
LevelFile SplitLevelFile(std::string_view bytes);
std::string JoinLevelFile(const LevelFile& file);

}  // namespace ZbGame
