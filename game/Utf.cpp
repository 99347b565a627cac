/*
 * Reads the text of fixed-size fields and shortens UTF-8 text to a byte limit without splitting a
 * character.
 */
#include "game/Utf.h"

#include "framework/core/Utf.h"

#include <cstring>

namespace ZbGame {

std::string FieldText(const char* field, size_t size)
{
    const void* end = std::memchr(field, 0, size);
    return std::string(field,
                       end ? static_cast<size_t>(static_cast<const char*>(end) - field) : size);
}

std::string ShownFieldText(const char* field, size_t size)
{
    return Orbwright::Utf16ToUtf8(Orbwright::Utf8ToUtf16(FieldText(field, size)));
}

std::string CutUtf8(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return std::string(text);
    size_t cut = maxBytes;
    // Steps back while the first byte left out is a continuation byte: "aé" cut to 2 bytes becomes
    // "a".
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut));
}

}  // namespace ZbGame
