// The lines of the three coloured lists, built from the level file and the
// score files. Every line begins with the level's difficulty digit.
//
// Sections:
//   1. Level record fields
//   2. Line formats
//   3. Whole lists (level picker, filtered picker, high scores, global scores)
#pragma once

#include "game/LevelFilter.h"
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
// Picker and filtered picker: digit + "%4d %s %-30.30s %-16.16s %9s %9s":
// the number, a check mark when the level is solved, the name, the
// author, the player's best and the par as "moves/shots" (blank when not
// known).
std::string PickerLine(int number, const LevelFields& level, uint16_t difficultyForDigit,
                       const ZbGame::ScoreRecord& best = {}, const ZbGame::ScoreRecord& par = {});
// The picker's solved mark (U+2713).
inline constexpr const char* kSolvedMark = "\xE2\x9C\x93";
// High-score list: digit + "%4d %-30.30s", then "%5d  %5d  %s" when solved.
std::string HighScoreLine(int number, const LevelFields& level, const ZbGame::ScoreRecord& record);
// Global list: digit + "%4d** %-28.28s %5d %5d  %4s>" for a beaten level, else
// digit + "%4d %-30.30s %5d %5d  %4s "; then the local "%5d  %5d  %s" when
// the local record is known and solved.
std::string GlobalLine(int number, const LevelFields& level, const ZbGame::ScoreRecord& global,
                       bool beaten, const ZbGame::ScoreRecord* local);

// 3. Whole lists ----------------------------------------------------------------------
struct ListLines {
    std::vector<std::string> lines;
    int lastLineIndex = -1;
};

// Every level of the file, from the stream's start; the player's score
// file and the global score file (either may be null) give the marks, the
// best results and the pars.
ListLines BuildPickerLines(Orbwright::Stream& levels, Orbwright::Stream* scores = nullptr,
                           Orbwright::Stream* pars = nullptr);
// The levels that pass the filter; scores may be null (then the unsolved
// condition is dropped). Lines keep the numbers of their records.
ListLines BuildFilteredLines(Orbwright::Stream& levels, Orbwright::Stream* scores,
                             const ZbGame::LevelFilter& filter, Orbwright::Stream* pars = nullptr);
// One line per whole score record, the level records read in step.
ListLines BuildHighScoreLines(Orbwright::Stream& levels, Orbwright::Stream& scores);
// One line per whole global record (all, or only beaten levels when showAll is
// false); local may be null. The last line index counts every global record.
ListLines BuildGlobalLines(Orbwright::Stream& levels, Orbwright::Stream* local,
                           Orbwright::Stream& global, bool showAll);

// Beaten: a local record read whole and solved, that beats the global record.
bool IsBeaten(const ZbGame::ScoreRecord* local, const ZbGame::ScoreRecord& global);

}  // namespace ZbDialogs
