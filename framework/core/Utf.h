// Conversions between the program's UTF-8 and the UTF-16 of the message
// table. Malformed input (a broken UTF-8 sequence, an unpaired surrogate)
// becomes U+FFFD; nothing is ever read past the given length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Orbwright {

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

// Heap-block forms: the result is terminated and freed by the caller with
// delete[]. A null input gives null; the lengths exclude the terminator.
char* Utf16ToUtf8Block(const char16_t* text, size_t* byteLength = nullptr);
char16_t* Utf8ToUtf16Block(const char* text, size_t* charLength = nullptr);
char16_t* Utf8ToUtf16Block(const char* text, size_t byteCount, size_t* charLength);

// Length of the longest prefix of text, at most maxBytes long, that does not
// end inside a UTF-8 sequence (for cutting strings into fixed buffers).
size_t Utf8PrefixLength(std::string_view text, size_t maxBytes);

}  // namespace Orbwright
