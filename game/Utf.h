// The text fields of the game's files. UTF-8 <-> UTF-16 is the framework's
// (framework/core/Utf.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ZbGame {

// The text of a zero-terminated field of at most `size` bytes (the fixed
// text fields of the game's files); a field without a terminator yields
// all `size` bytes, never more.
std::string FieldText(const char* field, size_t size);
// The same as valid UTF-8 whatever the file held (malformed bytes become
// U+FFFD), for showing it.
std::string ShownFieldText(const char* field, size_t size);
// The longest prefix of at most maxBytes bytes that does not end inside a
// UTF-8 character.
std::string CutUtf8(std::string_view text, size_t maxBytes);

}  // namespace ZbGame
