// SoftWrap: a text field that wraps its lines at the blanks, with no change
// to the text. The field shows the text with some blanks turned into line
// breaks ("soft" breaks, same length, so the caret keeps its place); the
// text itself is the shown one with those breaks turned back into blanks.
// Line breaks typed by the user stay line breaks.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orbwright {

// The width of a run of text, in the field's pixels.
using TextWidth = std::function<float(std::string_view)>;

class SoftWrap {
public:
    // The text as stored: the shown one with the soft breaks as blanks.
    std::string Text(std::string_view shown) const;
    // Shows `text` (a new one: no earlier soft break is kept) wrapped to
    // `width`.
    std::string Show(std::string_view text, float width, const TextWidth& measure);
    // After an edit turned the shown `before` into `after`: the soft breaks
    // the edit did not touch follow it, then the whole is wrapped again.
    // Returns what to show; same length as `after`.
    std::string Edited(std::string_view before, std::string_view after, float width,
                       const TextWidth& measure);
    const std::vector<size_t>& SoftBreaks() const { return soft_; }

private:
    std::string Wrap(std::string text, float width, const TextWidth& measure);
    std::vector<size_t> soft_;  // byte positions of the soft breaks, ascending
};

}  // namespace Orbwright
