// Lossless text form of the byte strings in level and playback records.
//
// Printable ASCII and well-formed UTF-8 stand for themselves; a backslash
// starts an escape: "\\" backslash, "\0" NUL, "\n" line feed, "\t" tab and
// "\xHH" any byte. Spaces at either end are written as "\x20" so that a
// value survives editors that trim lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZbTool {

// Length of the well-formed UTF-8 sequence starting at s[i] (2..4), or 0
// (overlong forms, surrogates and code points past U+10FFFF are not).
size_t Utf8SequenceLength(std::string_view s, size_t i);
// The value of a hexadecimal digit, or -1.
int HexValue(char c);

std::string EscapeBytes(std::string_view bytes);
// False (with a reason) on a malformed escape.
bool UnescapeBytes(std::string_view text, std::string& bytes, std::string& error);

// A fixed-size record field in text form: its bytes without the trailing
// NULs, escaped. Bytes after the first NUL are kept ("Name\0old").
std::string EscapeField(const char* field, size_t size);

}  // namespace ZbTool
