// UTF-8 <-> UTF-16 for the message table and message boxes. Malformed input
// becomes U+FFFD; nothing is read outside the given text.
#pragma once

#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// A NUL-terminated byte string held in a fixed field of `size` bytes.
std::string_view FieldText(const char* field, size_t size);
