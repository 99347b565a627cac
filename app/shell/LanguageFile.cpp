// Sections: 1. decoding  2. pieces and counted lines  3. reading a file
#include "app/shell/LanguageFile.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>

namespace ZbApp {

namespace LanguageFile {

// 1. Decoding ---------------------------------------------------------------
namespace {

// Decodes strict UTF-8 (no overlongs, no surrogates, at most U+10FFFF).
// A sequence cut off by the end of `bytes` is accepted and dropped when
// `truncated` says the file was read only in part.
std::optional<std::u16string> DecodeUtf8(std::string_view bytes, bool truncated)
{
    std::u16string out;
    out.reserve(bytes.size());
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        char32_t minimum;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1, cp = b & 0x1F, minimum = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2, cp = b & 0x0F, minimum = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3, cp = b & 0x07, minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + extra >= n) {
            // The file ends inside the sequence.
            if (truncated)
                break;
            return std::nullopt;
        }
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += extra + 1;
    }
    return out;
}

std::u16string DecodeImpl(std::string_view bytes, bool truncated)
{
    std::string_view body = bytes;
    const bool bom = body.size() >= 3 && body.substr(0, 3) == "\xEF\xBB\xBF";
    if (bom)
        body.remove_prefix(3);
    if (auto utf8 = DecodeUtf8(body, truncated))
        return *utf8;
    std::u16string latin1;
    latin1.reserve(bytes.size());
    for (char c : bytes)
        latin1.push_back(static_cast<unsigned char>(c));
    return latin1;
}

}  // namespace

std::u16string Decode(std::string_view bytes)
{
    return DecodeImpl(bytes, false);
}

// 2. Pieces and counted lines ---------------------------------------------
namespace {

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::u16string ApplyEscapes(std::u16string_view piece)
{
    std::u16string out;
    out.reserve(piece.size() + 8);
    for (size_t i = 0; i < piece.size(); ++i) {
        const char16_t c = piece[i];
        if (c == u'\\' && i + 1 < piece.size()) {
            if (piece[i + 1] == u't') {
                out.push_back(u'\t');
                ++i;
                continue;
            }
            if (piece[i + 1] == u'n') {
                out.push_back(u'\r');
                out.push_back(u'\n');
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace

std::vector<std::u16string> CountedLines(std::u16string_view text)
{
    // Text mode: a carriage return before a line feed never reaches the reader.
    std::u16string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        plain.push_back(text[i]);
    }

    std::vector<std::u16string> lines;
    size_t pos = 0;
    while (pos < plain.size()) {
        size_t end = pos;
        size_t lastWidth = 0;
        while (end < plain.size()) {
            // A surrogate pair is one character and is never split.
            const size_t width = IsHighSurrogate(plain[end]) && end + 1 < plain.size() &&
                                         IsLowSurrogate(plain[end + 1])
                                     ? 2
                                     : 1;
            if (end - pos + width > kPieceLength)
                break;
            const char16_t c = plain[end];
            end += width;
            lastWidth = width;
            if (c == u'\n')
                break;
        }
        // The last character goes: the line feed, or a real one at a cut.
        std::u16string_view piece(plain.data() + pos, end - pos - lastWidth);
        pos = end;
        if (piece.empty() || piece.front() == u'#')
            continue;
        lines.push_back(ApplyEscapes(piece));
    }
    return lines;
}

std::vector<std::u16string> ParseBytes(std::string_view bytes)
{
    return CountedLines(Decode(bytes));
}

// 3. Reading a file --------------------------------------------------------
bool ReadFile(const std::string& path, std::vector<std::u16string>& lines)
{
    // Without waiting on a FIFO, and only a regular file (a device would
    // never end): anything else is a language without a text file.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    std::FILE* file = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        close(fd);
        return false;
    }
    std::string bytes;
    char buffer[16384];
    bool truncated = false;
    while (true) {
        const size_t got = std::fread(buffer, 1, sizeof buffer, file);
        if (got == 0)
            break;
        const size_t room = kMaxFileBytes - bytes.size();
        if (got > room) {
            bytes.append(buffer, room);
            truncated = true;
            break;
        }
        bytes.append(buffer, got);
    }
    std::fclose(file);
    lines = CountedLines(DecodeImpl(bytes, truncated));
    return true;
}

}  // namespace LanguageFile

}  // namespace ZbApp
