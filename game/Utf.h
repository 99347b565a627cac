// UTF-8 <-> UTF-16 for the message table and message boxes. Malformed input
// becomes U+FFFD; nothing is read outside the given text.
#pragma once

#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// The text of a zero-terminated field of at most `size` bytes (the fixed
// text fields of the game's files); a field without a terminator yields
// all `size` bytes, never more.
std::string FieldText(const char* field, size_t size);
// The longest prefix of at most maxBytes bytes that does not end inside a
// UTF-8 character.
std::string CutUtf8(std::string_view text, size_t maxBytes);
