/*
 * Checks the rectangle StatusArea returns for the space under the panel, given a board layout, the
 * dpi of both axes and the client size. LayoutFor supplies layouts for three sizes, and the tests
 * compare exact rectangles, clients with no room left, a panel lying over the board, and dpi
 * values that are not positive.
 */
#include "app/status/StatusArea.h"

#include <gtest/gtest.h>

using namespace ZbGame;

using ZbApp::Status::StatusArea;
using ZbApp::Status::StatusRect;

namespace {

// The layout the Size command sets for size s at the given dpi.
struct SizeCase {
    int size, dpi;
    StatusRect expected;
};

BoardLayout LayoutFor(int size, int dpi, int& clientW, int& clientH)
{
    // The tables hold 96 dpi values indexed by size - 1, so size must be 1 to 3. Integer division
    // cuts fractions: 419 at 120 dpi is 523.75 and becomes 523.
    const int tile[] = {24, 32, 40}, panel[] = {419, 550, 680}, height[] = {403, 531, 659};
    BoardLayout l;
    l.boardLeft = l.boardTop = 8 * dpi / 96;
    l.tileWidth = l.tileHeight = tile[size - 1] * dpi / 96;
    l.panelLeft = panel[size - 1] * dpi / 96;
    clientW = l.panelLeft + 190 * dpi / 96;
    clientH = height[size - 1] * dpi / 96;
    return l;
}

}  // namespace

TEST(StatusArea, BelowThePanelForEverySizeAndDpi)
{
    // At 96 dpi the area starts at row 253 for all three sizes and runs to the client's end: 403,
    // 531 and 659 leave 150, 278 and 406 rows.
    const SizeCase cases[] = {
        {1, 96, {419, 253, 180, 150}},  // 150 pixels under the Small panel
        {2, 96, {550, 253, 180, 278}},   {3, 96, {680, 253, 180, 406}},
        {1, 120, {523, 316, 225, 187}},  // panel 225 x 306 from (523, 10)
        {3, 144, {1020, 379, 270, 609}},
    };
    for (const SizeCase& c : cases) {
        int w = 0, h = 0;
        const BoardLayout layout = LayoutFor(c.size, c.dpi, w, h);
        const StatusRect r = StatusArea(layout, c.dpi, c.dpi, w, h);
        EXPECT_EQ(r, c.expected) << "size " << c.size << " dpi " << c.dpi << ": " << r.x << ","
                                 << r.y << " " << r.width << "x" << r.height;
        // Never over the board, never outside the client.
        EXPECT_GE(r.x, layout.boardLeft + 16 * layout.tileWidth);
        EXPECT_LE(r.x + r.width, w);
        EXPECT_EQ(r.y + r.height, h);
    }
}

TEST(StatusArea, EmptyWhenTheClientEndsAtThePanel)
{
    int w = 0, h = 0;
    const BoardLayout layout = LayoutFor(1, 96, w, h);
    // Row 253 is the first below the panel, so this height leaves none; 100 ends above that row,
    // and a width of 400 ends left of the panel at 419.
    EXPECT_TRUE(StatusArea(layout, 96, 96, w, 253).Empty());
    EXPECT_TRUE(StatusArea(layout, 96, 96, w, 100).Empty());
    EXPECT_TRUE(StatusArea(layout, 96, 96, 400, h).Empty());
}

TEST(StatusArea, APanelOverTheBoardPushesTheAreaBelowTheBoard)
{
    // The game's built-in values with a panel moved over the board.
    BoardLayout layout;
    layout.panelLeft = 200;  // board spans 16..528 both ways
    // The area starts at 528, the board's lower edge, which leaves 172 of the 700 rows.
    const StatusRect r = StatusArea(layout, 96, 96, 800, 700);
    EXPECT_EQ(r.x, 200);
    EXPECT_EQ(r.y, 16 + 16 * 32);
    EXPECT_EQ(r.height, 700 - 528);
}

TEST(StatusArea, ZeroDpiCountsAs96)
{
    int w = 0, h = 0;
    const BoardLayout layout = LayoutFor(1, 96, w, h);
    // Zero goes to one axis and a negative value to the other, so both kinds must fall back to 96.
    EXPECT_EQ(StatusArea(layout, 0, -5, w, h), StatusArea(layout, 96, 96, w, h));
}
