// LanguageMenuLine: the meaning of the counted lines of a language file, and
// the position fields of its menu-item lines.
//
// A menu-item line is "A B C TEXT": two-character position fields at columns
// 0-1, 3-4 and 6-7 (any single separators between them) and the item's text
// from column 9 on. "0d" is position d, "1d" position 10 + d, anything else
// is no position. The line addresses, counting from 0 with separators:
//   A, B and C given: item C of the popup at B of the popup at A;
//   A and B given:    item B of the popup at A;
//   A given:          the menu-bar item A.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ZbApp {

namespace LanguageLines {

inline constexpr int kMenuLines = 49;                                  // lines 0..48
inline constexpr int kReservedLines = 24;                              // lines 49..72, counted only
inline constexpr int kFirstMessageLine = kMenuLines + kReservedLines;  // 73
inline constexpr int kMessageLines = 167;  // lines 73..239: entries 0..166
inline constexpr int kEndOfMeaningfulLines = kFirstMessageLine + kMessageLines;  // 240

inline constexpr size_t kMinMenuLineLength = 10;
inline constexpr size_t kMenuTextColumn = 9;

inline constexpr int kNoPosition = -1;

// One position field: "0d" -> d, "1d" -> 10 + d, anything else kNoPosition.
int PositionField(char16_t first, char16_t second);

struct MenuLine {
    int a = kNoPosition;
    int b = kNoPosition;
    int c = kNoPosition;
    std::u16string text;
};

// Splits a menu-item line; nothing for a line shorter than 10 characters.
std::optional<MenuLine> ParseMenuLine(std::u16string_view line);

}  // namespace LanguageLines

}  // namespace ZbApp
