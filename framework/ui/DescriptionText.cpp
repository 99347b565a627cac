/*
 * Splits description lines into word and string tokens and parses whole numbers from text. The
 * tokenizer makes one pass over the line, stops at a comment and reports the first malformed
 * string; tokens gathered before the error stay in the vector.
 */
#include "framework/ui/DescriptionText.h"

#include <charconv>

namespace Orbwright {

bool TokenizeDescriptionLine(std::string_view line, std::vector<DescriptionToken>& tokens,
                             std::string& error)
{
    tokens.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        DescriptionToken token;
        if (c == '"') {
            // Marks the token as a string even when its text is empty, so "" still yields a token.
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    token.text += d;
                    continue;
                }
                // A backslash as the last character leaves closed false and is reported as a
                // missing closing quote.
                if (i >= line.size())
                    break;
                switch (line[i++]) {
                case 't': token.text += '\t'; break;
                case 'n': token.text += '\n'; break;
                case 'r': token.text += '\r'; break;
                case '"': token.text += '"'; break;
                case '\\': token.text += '\\'; break;
                default: error = "unknown escape in a string"; return false;
                }
            }
            if (!closed) {
                error = "string without its closing quote";
                return false;
            }
        } else {
            // The first character is known to be none of these stops, so at least one is consumed.
            // A quote ends the word: ab"cd" gives two tokens.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '"' &&
                   line[i] != '#')
                token.text += line[i++];
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

std::optional<long> ParseDescriptionNumber(std::string_view text, long minimum, long maximum)
{
    long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars does not accept a leading plus, so it is stepped over here.
    if (first != last && *first == '+')
        ++first;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // Requiring ptr to reach the end rejects trailing text such as 12px.
    if (ec != std::errc() || ptr != last || first == last)
        return std::nullopt;
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

}  // namespace Orbwright
