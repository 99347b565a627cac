// Small text helpers for the fixed-size byte fields of the game's files and
// for the lengths the boxes take from their edits.
#pragma once

// FieldText and CutUtf8 come from game/Utf.h, the game's files' own.
#include "game/Utf.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ZbDialogs {

// The first maxChars characters (code points) of a UTF-8 text.
std::string FirstChars(std::string_view text, size_t maxChars);

// ASCII a..z to A..Z; every other byte unchanged.
std::string UpperAscii(std::string_view text);

// Equal when only ASCII letter case differs.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// The part of a path after its last '\\' or '/' (the whole path without one).
std::string FileNamePart(std::string_view path);

}  // namespace ZbDialogs
