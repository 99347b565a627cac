// LanguageFile: reads "Language.dat" into its counted lines.
//
// The file is a plain text file whose lines have fixed meanings by number
// (menu texts, reserved lines, message-table entries). Reading follows the
// rules the shipped files were written for:
//   - the text is cut into pieces of at most 299 characters; a piece ends
//     after a line feed or when 299 characters are read, so a longer line
//     becomes several pieces;
//   - the last character of each piece is dropped (normally the line feed);
//   - a piece that is then empty or starts with '#' is a comment and does
//     not count;
//   - "\t" becomes a tab, "\n" a carriage return and line feed; any other
//     backslash stays.
// A carriage return right before a line feed is dropped first.
//
// Encoding: a file that is valid UTF-8 is read as UTF-8 (a leading byte-order
// mark is skipped); anything else is read as 8-bit text, each byte being the
// character of the same number (ISO 8859-1), which is the form older language
// files use. Characters are counted in UTF-16 units, the unit of the message
// table; a character outside the Basic Multilingual Plane is never split
// across two pieces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ZbApp {

namespace LanguageFile {

inline constexpr size_t kPieceLength = 299;
// Larger files are read only up to this size: the lines that mean anything
// fit many times over.
inline constexpr size_t kMaxFileBytes = 1u << 20;

// The file's bytes as UTF-16 text, by the encoding rule above.
std::u16string Decode(std::string_view bytes);

// The counted lines of already decoded text, escapes applied.
std::vector<std::u16string> CountedLines(std::u16string_view text);

// Both steps on a file's bytes.
std::vector<std::u16string> ParseBytes(std::string_view bytes);

// Reads the file at `path`; false when it cannot be opened.
bool ReadFile(const std::string& path, std::vector<std::u16string>& lines);

}  // namespace LanguageFile

}  // namespace ZbApp
