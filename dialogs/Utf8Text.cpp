/*
 * Shortens, upper-cases and compares UTF-8 text byte by byte without decoding it. Characters are
 * counted by their first bytes, and case changes touch ASCII letters only, so multi-byte
 * characters pass through whole.
 */
#include "dialogs/Utf8Text.h"

#include <cstring>

using namespace ZbGame;

namespace ZbDialogs {

namespace {
bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}
char UpperChar(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

std::string FirstChars(std::string_view text, size_t maxChars)
{
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
            // The cut falls where the next character starts, which keeps the continuation bytes of
            // the last one: with maxChars 1, a two-byte character followed by "a" is cut at index
            // 2.
            if (chars == maxChars)
                return std::string(text.substr(0, i));
            ++chars;
        }
    }
    return std::string(text);
}

std::string UpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = UpperChar(c);
    return out;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperChar(a[i]) != UpperChar(b[i]))
            return false;
    return true;
}

std::string FileNamePart(std::string_view path)
{
    const size_t slash = path.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace ZbDialogs
