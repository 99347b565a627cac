// LineFlow: where the pieces of the status lines go in the block. The
// pieces of a line fill a row while they fit and the next row takes the
// piece that does not; a piece alone wider than a row is drawn smaller,
// whole. When the lines need more rows than the block holds, the text is
// made smaller (down to a floor) until they all fit, so a line such as the
// first start's welcome is not cut off at the block's bottom.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ZbApp::Status {

// The width of a text at the given pixel size.
using MeasureAt = std::function<float(std::string_view text, float size)>;

struct PlacedPiece {
    size_t line = 0;  // which line it belongs to
    std::string_view
        text;            // a view into the line's piece (leading blanks dropped at a row's start)
    float x = 0, y = 0;  // from the block's top-left corner
    float size = 0;      // the pixel size to draw it at
};

struct Flow {
    std::vector<PlacedPiece> pieces;
    float size = 0;     // the text size chosen
    float height = 0;   // what the rows take
    bool fits = false;  // every row lies within the height given
};

// `lines[i]` holds line i's pieces. Rows are `size` tall with `rowGap`
// between them; the size goes down, at most to `smallest`, until the rows
// fit `height`.
Flow FlowLines(const std::vector<std::vector<std::string>>& lines, float width, float height,
               float size, float smallest, float rowGap, const MeasureAt& measure);

}  // namespace ZbApp::Status
