#include "app/status/StatusArea.h"

#include <algorithm>

using namespace ZbGame;

namespace ZbApp::Status {

StatusRect StatusArea(const BoardLayout& layout, int dpiX, int dpiY, int clientWidth,
                      int clientHeight)
{
    if (dpiX <= 0)
        dpiX = 96;
    if (dpiY <= 0)
        dpiY = 96;
    // 64-bit products, so no size or dpi overflows.
    const auto scale = [](int k, int dpi) { return static_cast<long long>(k) * dpi / 96; };
    const long long boardRight =
        layout.boardLeft + static_cast<long long>(kBoardSize) * layout.tileWidth;
    const long long boardBottom =
        layout.boardTop + static_cast<long long>(kBoardSize) * layout.tileHeight;

    const long long left = std::max<long long>(layout.panelLeft, 0);
    const long long right =
        std::min<long long>(layout.panelLeft + scale(kPanelWidth, dpiX), clientWidth);
    long long top = std::max<long long>(layout.boardTop + scale(kPanelHeight, dpiY), 0);
    const long long bottom = clientHeight;
    // The panel column normally lies right of the board; should a layout
    // put the panel over the board, the area starts below the board.
    if (left < boardRight && right > layout.boardLeft)
        top = std::max(top, boardBottom);
    StatusRect rect;
    if (right <= left || bottom <= top)
        return rect;
    rect.x = static_cast<int>(left);
    rect.y = static_cast<int>(top);
    rect.width = static_cast<int>(right - left);
    rect.height = static_cast<int>(bottom - top);
    return rect;
}

}  // namespace ZbApp::Status
