// BoxPlacement — where a box goes so that it hides none of what it is
// about: the death box leaves the wreck and the line of fire in view.
// Every rectangle is in the same units (the boxes' 96-dpi units).
#pragma once

#include <vector>

namespace ZbDialogs {

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool operator==(const Area&) const = default;
};

int OverlapArea(const Area& a, const Area& b);

// The box of `width` × `height` inside `window` that covers as little as
// it can of the first of `inView`, then of the second, and so on; among
// equals, the one nearest the window's centre. A box larger than the
// window sits at its top-left corner.
Area PlaceClearOf(const Area& window, int width, int height, const std::vector<Area>& inView);

}  // namespace ZbDialogs
