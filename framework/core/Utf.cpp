/*
 * Converts between UTF-8 and UTF-16 by way of single code points: one side is decoded to a
 * char32_t, the other encoded from it. The heap-block functions wrap the string conversions and
 * copy the result into a new array. Bad input never stops a conversion; it yields a replacement
 * character and decoding goes on behind it.
 */
#include "framework/core/Utf.h"

#include <cstring>

namespace Orbwright {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[at], advancing at; rejects overlong forms,
// surrogates and values above U+10FFFF.
char32_t DecodeUtf8(std::string_view text, size_t& at)
{
    // The caller ensures at < text.size(). At least this one byte is consumed, so a loop over the
    // text always moves forward.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t cp;
    // The smallest value that needs this many bytes. C0 80 decodes to 0, which is below 0x80, and
    // is refused as overlong.
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size())
            return kReplacement;
        const auto next = static_cast<unsigned char>(text[at]);
        // The offending byte is not consumed, as it may start a character of its own: C3 41 gives
        // U+FFFD and then "A".
        if ((next & 0xC0) != 0x80)
            return kReplacement;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
        ++at;
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacement;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

template <class Char>
Char* CopyToBlock(const std::basic_string<Char>& text, size_t* length)
{
    // The size comes from the string, not from a search for a zero, so zeros inside the text are
    // copied too. The extra element holds the terminator.
    auto* block = new Char[text.size() + 1];
    std::memcpy(block, text.data(), text.size() * sizeof(Char));
    block[text.size()] = 0;
    if (length)
        *length = text.size();
    return block;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Each surrogate carries ten bits of the value less 0x10000: D83D DE00 gives 0x10000 +
            // 0xF400 + 0x200 = 0x1F600. The extra increment skips the low half, which would
            // otherwise be taken for an unpaired one.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // One unit per byte is always enough, since even a four-byte sequence gives only two units.
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const char32_t cp = DecodeUtf8(text, at);
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

char* Utf16ToUtf8Block(const char16_t* text, size_t* byteLength)
{
    if (!text)
        return nullptr;
    return CopyToBlock(Utf16ToUtf8(std::u16string_view(text)), byteLength);
}

char16_t* Utf8ToUtf16Block(const char* text, size_t* charLength)
{
    if (!text)
        return nullptr;
    return CopyToBlock(Utf8ToUtf16(std::string_view(text)), charLength);
}

char16_t* Utf8ToUtf16Block(const char* text, size_t byteCount, size_t* charLength)
{
    if (!text)
        return nullptr;
    return CopyToBlock(Utf8ToUtf16(std::string_view(text, byteCount)), charLength);
}

size_t Utf8PrefixLength(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    // Step back over the continuation bytes (at most three) of the
    // character the cut would split.
    size_t cut = maxBytes;
    // text[cut] is the first byte left out, so a continuation byte there means the cut splits a
    // character. For 61 E2 82 AC and maxBytes 3 the cut moves from 3 to 1, leaving only the 61.
    for (int i = 0; i < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++i)
        --cut;
    if ((static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        return maxBytes;  // not a character boundary at all: malformed text, cut as asked
    return cut;
}

}  // namespace Orbwright
