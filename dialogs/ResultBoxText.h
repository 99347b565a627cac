// Texts and results of the small boxes: the win box, the death box, the
// recorder's name box, the About box, the filter and difficulty boxes.
//
// Sections:
//   1. Win box
//   2. Death box
//   3. Names and patterns taken from edits
//   4. About text
//   5. Difficulty sets
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ZbDialogs {

// 1. Win box ------------------------------------------------------------------------
// Message 48 with its first two "%d" replaced by solved and levels; any
// other '%' is shown as it stands, so a translated text cannot inject
// conversions. Cut to 99 characters.
std::string CompletedLine(std::string_view format, int solved, int levels);
// Message 49 and nine places holding the set's letters (from message 50) at
// every second place; empty when all five difficulties are in the set.
std::string DifficultySetLine(std::string_view lead, uint32_t difficultySet,
                              std::string_view letters);

// 2. Death box ---------------------------------------------------------------------
// Any command ends the box: with its own number after more than one carried-out
// key, else with Restart (DeadBox::Restart).
int DeadBoxResult(int command, uint32_t replayPos);

// 3. Names and patterns taken from edits ------------------------------------------
// Each cut to its limits (dialogs/EntryLimits.h).
// Recorder's name: 30 characters, then at most 30 bytes of UTF-8.
std::string RecorderName(std::string_view edit);
// Filter pattern: 59 characters, at most 59 bytes of UTF-8, ASCII upper-cased.
std::string FilterPattern(std::string_view edit);
// A decimal number typed into a digits-only edit (first 9 characters); 0 when none.
int DirectLevelNumber(std::string_view edit);

// 4. About text --------------------------------------------------------------------
// The 14 message entries 153..166 joined, when the first is not empty; the
// built-in text otherwise.
std::string AboutText(const std::vector<std::string>& entries153to166, std::string_view builtIn);

// 5. Difficulty sets ----------------------------------------------------------------
// Sum of the bits whose boxes are checked (Kids first).
uint32_t DifficultySetFromChecks(const bool checked[5]);

}  // namespace ZbDialogs
