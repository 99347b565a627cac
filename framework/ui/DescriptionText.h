// DescriptionText: the line tokenizer shared by the menu and dialog
// description files. A line is a list of words and "quoted strings"; "#"
// outside a string starts a comment. Inside strings a backslash followed by
// t, n, r, a quote or another backslash is an escape; any other byte (UTF-8
// included) stands for itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orbwright {

struct DescriptionToken {
    bool quoted = false;
    std::string text;
};

// Splits one line (without its line feed). False with a message on an
// unterminated string or an unknown escape.
bool TokenizeDescriptionLine(std::string_view line, std::vector<DescriptionToken>& tokens,
                             std::string& error);

// A whole decimal integer in [minimum, maximum], or nothing.
std::optional<long> ParseDescriptionNumber(std::string_view text, long minimum, long maximum);

// Calls `line` for every line of the text with its 1-based number; stops at
// the first false. A carriage return before a line feed is dropped.
template <typename Fn>
bool ForEachDescriptionLine(std::string_view text, Fn&& line)
{
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view piece = text.substr(start, end - start);
        if (!piece.empty() && piece.back() == '\r')
            piece.remove_suffix(1);
        ++number;
        if (!line(number, piece))
            return false;
        if (end == text.size())
            break;
        start = end + 1;
    }
    return true;
}

}  // namespace Orbwright
