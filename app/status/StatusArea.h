// Where the status block goes: the free client area below the control
// panel, in window pixels.
#pragma once

#include "game/BoardLayout.h"

namespace ZbApp::Status {

struct StatusRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const StatusRect&) const = default;
};

// The panel picture (180 x 245 at 96 dpi) sits at (panel left, board top)
// of the game's layout;
// the area is the panel's column below it, down to the client bottom,
// clipped to the client and kept right of the board. Empty when the client
// leaves no room. dpi values of 0 or less count as 96.
StatusRect StatusArea(const ZbGame::BoardLayout& layout, int dpiX, int dpiY, int clientWidth,
                      int clientHeight);

// Panel picture size at 96 dpi.
inline constexpr int kPanelWidth = 180;
inline constexpr int kPanelHeight = 245;

}  // namespace ZbApp::Status
