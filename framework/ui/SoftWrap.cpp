#include "framework/ui/SoftWrap.h"

#include <algorithm>

namespace Orbwright {

std::string SoftWrap::Text(std::string_view shown) const
{
    std::string text(shown);
    for (size_t p : soft_)
        if (p < text.size() && text[p] == '\n')
            text[p] = ' ';
    return text;
}

std::string SoftWrap::Show(std::string_view text, float width, const TextWidth& measure)
{
    soft_.clear();
    return Wrap(std::string(text), width, measure);
}

std::string SoftWrap::Edited(std::string_view before, std::string_view after, float width,
                             const TextWidth& measure)
{
    // The edit replaced before[prefix, before.size() - suffix) with
    // after[prefix, after.size() - suffix).
    size_t prefix = 0;
    const size_t shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    size_t suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    std::vector<size_t> kept;
    for (size_t p : soft_) {
        if (p < prefix)
            kept.push_back(p);
        else if (p >= before.size() - suffix)
            kept.push_back(p - before.size() + after.size());
    }
    soft_ = std::move(kept);
    return Wrap(Text(after), width, measure);
}

std::string SoftWrap::Wrap(std::string text, float width, const TextWidth& measure)
{
    // Greedy: each line takes the words that fit; a line breaks at the last
    // blank before the word that does not. A word wider than the line is
    // left whole (the field scrolls it).
    soft_.clear();
    size_t lineStart = 0;
    size_t lastBlank = std::string::npos;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] == '\n') {
            lineStart = i + 1;
            lastBlank = std::string::npos;
            continue;
        }
        if (end || text[i] == ' ') {
            const float w = measure(std::string_view(text).substr(lineStart, i - lineStart));
            if (w > width && lastBlank != std::string::npos) {
                text[lastBlank] = '\n';
                soft_.push_back(lastBlank);
                lineStart = lastBlank + 1;
                lastBlank = std::string::npos;
                // The word just ended may be too wide for the new line too:
                // look at this blank again from the new line's start.
                if (!end) {
                    --i;
                    continue;
                }
                break;
            }
            lastBlank = end ? lastBlank : i;
        }
    }
    return text;
}

}  // namespace Orbwright
