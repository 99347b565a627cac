// The lines of the three coloured lists, built from the level file and the
// score files. Every line begins with the level's difficulty digit.
//
// Sections:
//   1. Level record fields
//   2. Line formats
//   3. Whole lists (level picker, filtered picker, high scores, global scores)
#pragma once

#include "game/GameTypes.h"
#include "game/format/LevelFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orbwright {
class Stream;
}

namespace ZbDialogs {

// 1. Level record fields --------------------------------------------------------
struct LevelFields {
    std::string name;    // at most 31 bytes, never past the field
    std::string author;  // at most 31 bytes
    uint16_t difficulty = 0;
};
LevelFields DecodeLevelFields(const uint8_t record[ZbGame::kLevelRecordSize]);

// 2. Line formats ------------------------------------------------------------------
// Picker and filtered picker: digit + "%4d   %-30.30s %s".
std::string PickerLine(int number, const LevelFields& level, uint16_t difficultyForDigit);
// High-score list: digit + "%4d %-30.30s", then "%5d  %5d  %s" when solved.
std::string HighScoreLine(int number, const LevelFields& level, const ZbGame::ScoreRecord& record);
// Global list: digit + "%4d** %-28.28s %5d %5d  %4s>" for a beaten level, else
// digit + "%4d %-30.30s %5d %5d  %4s "; then the local "%5d  %5d  %s" when
// the local record is known and solved.
std::string GlobalLine(int number, const LevelFields& level, const ZbGame::ScoreRecord& global,
                       bool beaten, const ZbGame::ScoreRecord* local);

// 3. Whole lists ----------------------------------------------------------------------
struct LevelFilter {
    std::string pattern;  // upper-cased; empty matches everything
    int field = 1;        // 1 level name, 2 author
    uint16_t difficultyMask = 255;
    bool unsolvedOnly = false;
};

struct ListLines {
    std::vector<std::string> lines;
    int lastLineIndex = -1;
};

// Every level of the file, from the stream's start.
ListLines BuildPickerLines(Orbwright::Stream& levels);
// The levels that pass the filter; scores may be null (then the unsolved
// condition is dropped). Lines keep the numbers of their records.
ListLines BuildFilteredLines(Orbwright::Stream& levels, Orbwright::Stream* scores,
                             const LevelFilter& filter);
// One line per whole score record, the level records read in step.
ListLines BuildHighScoreLines(Orbwright::Stream& levels, Orbwright::Stream& scores);
// One line per whole global record (all, or only beaten levels when showAll is
// false); local may be null. The last line index counts every global record.
ListLines BuildGlobalLines(Orbwright::Stream& levels, Orbwright::Stream* local,
                           Orbwright::Stream& global, bool showAll);

// Beaten: a local record read whole and solved, that beats the global record.
bool IsBeaten(const ZbGame::ScoreRecord* local, const ZbGame::ScoreRecord& global);

}  // namespace ZbDialogs
