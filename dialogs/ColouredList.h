// The coloured level list shared by the level picker, the high-score list
// and the global list: every line starts with a difficulty digit that picks
// the line's colour and is not shown; the rest is the visible text.
//
// Sections:
//   1. Difficulty digit and colours
//   2. Painting metrics
//   3. Level number of a line
//   4. Keyboard handling
#pragma once

#include <cstdint>
#include <string_view>

namespace ZbDialogs {

// Difficulty bits of a level record.
namespace Difficulty {
inline constexpr uint16_t Kids = 1;
inline constexpr uint16_t Easy = 2;
inline constexpr uint16_t Medium = 4;
inline constexpr uint16_t Hard = 8;
inline constexpr uint16_t Deadly = 16;
inline constexpr uint16_t All = 31;
inline constexpr uint16_t Bits[5] = {Kids, Easy, Medium, Hard, Deadly};
}  // namespace Difficulty

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// 1. Difficulty digit and colours ---------------------------------------------
// '1'..'5' for exactly one of the bits 1, 2, 4, 8, 16; '0' for anything else.
char DifficultyDigit(uint16_t difficulty);
// Colour of a line by its first character; unknown characters are white.
Rgb DigitColour(char digit);

// 2. Painting metrics -----------------------------------------------------------
inline constexpr Rgb kListBackground{0, 0, 0};
// The selection keeps the black background (every difficulty colour reads
// on black at better than 4.5 : 1) and is marked by a white frame.
inline constexpr Rgb kSelectionFrame{255, 255, 255};
// Line height in pixels for a base of 14 (picker, global list) or 13
// (high-score list) at 96 dpi.
int ItemHeight(int basePixels, int dpiY);
// What a line shows: everything after its difficulty digit.
std::string_view VisibleText(std::string_view line);

// 3. Level number of a line -------------------------------------------------------
// The number after the difficulty digit; 0 when there is none.
int LevelNumberOfLine(std::string_view line);

// 4. Keyboard handling --------------------------------------------------------------
enum class ListKey { Escape, PageUp, PageDown, End, Home, Up, Down, Other };

struct ListKeyAction {
    enum Kind { Nothing, Select, EndBox } kind = Nothing;
    int value = 0;  // line to select, or the box's result
};

// current: the selected line (-1 for none); last: the last line index (-1 empty).
ListKeyAction HandleListKey(ListKey key, int current, int last);

}  // namespace ZbDialogs
