/*
 * Turns byte strings into one-line text and back. EscapeField cuts the NUL padding and passes the
 * rest to EscapeBytes, which copies what Utf8SequenceLength accepts and escapes stray bytes;
 * UnescapeBytes reverses the result. The two directions must change together, since an escape
 * known to only one of them breaks the round trip.
 */
#include "tools/zentrobox-tool/TextEscape.h"

#include <cstdio>
#include <cstring>

namespace ZbTool {
namespace {

void AppendHexEscape(std::string& out, unsigned char b)
{
    char buffer[5];
    std::snprintf(buffer, sizeof buffer, "\\x%02x", b);
    out += buffer;
}

}  // namespace

// `i` must be less than s.size(), as the first byte is read unchecked. A sequence cut off by the
// end of `s` gives 0.
size_t Utf8SequenceLength(std::string_view s, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    size_t length = 0;
    uint32_t cp = 0;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0, which is overlong, and
    // ED A0 80 to the surrogate D800.
    if (length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
        return 0;
    if (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))
        return 0;
    return length;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string EscapeBytes(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        const bool atEnd = i == 0 || i + 1 == bytes.size();
        if (b == '\\') {
            out += "\\\\";
        } else if (b == 0) {
            // No ambiguity with a digit that follows: the reader takes one character after the
            // backslash, so "\01" is a NUL and then "1".
            out += "\\0";
        } else if (b == '\n') {
            out += "\\n";
        } else if (b == '\t') {
            out += "\\t";
        } else if (b == ' ' && atEnd) {
            AppendHexEscape(out, b);
        } else if (b < 0x20 || b == 0x7F) {
            AppendHexEscape(out, b);
        } else if (b >= 0x80) {
            const size_t length = Utf8SequenceLength(bytes, i);
            if (length == 0) {
                AppendHexEscape(out, b);
            } else {
                out.append(bytes.substr(i, length));
                i += length;
                continue;
            }
        } else {
            out += static_cast<char>(b);
        }
        ++i;
    }
    return out;
}

// Bytes outside escapes are copied as they are, without a UTF-8 check. On failure `bytes` holds
// the part decoded so far.
bool UnescapeBytes(std::string_view text, std::string& bytes, std::string& error)
{
    bytes.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        if (i + 1 >= text.size()) {
            error = "a backslash ends the text (write \\\\ for a backslash)";
            return false;
        }
        const char e = text[++i];
        switch (e) {
        case '\\': bytes += '\\'; break;
        case '0': bytes += '\0'; break;
        case 'n': bytes += '\n'; break;
        case 't': bytes += '\t'; break;
        case 'x': {
            // Positions past the end count as bad digits, so "\x4" at the end is an error and not
            // a read out of range.
            const int hi = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
            const int lo = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                error = "\\x needs two hexadecimal digits";
                return false;
            }
            bytes += static_cast<char>(hi * 16 + lo);
            // Moves to the second digit; the loop's own step then passes it.
            i += 2;
            break;
        }
        default: error = std::string("unknown escape \\") + e; return false;
        }
    }
    return true;
}

std::string EscapeField(const char* field, size_t size)
{
    // Cuts from the end only. A field without NULs is used whole, and one of all NULs gives an
    // empty text.
    size_t used = size;
    while (used > 0 && field[used - 1] == '\0')
        --used;
    return EscapeBytes(std::string_view(field, used));
}

}  // namespace ZbTool
