// Where the death box goes: clear of the wreck and of the line of fire
// wherever the window allows it.
#include "dialogs/BoxPlacement.h"

#include <gtest/gtest.h>

using namespace ZbDialogs;

namespace {

// The Small window at 96 dpi: a 20-pixel menu bar, the 609 × 403 picture
// below it, the board's 24-pixel cells from (8, 8) of the picture.
const Area kWindow{0, 20, 609, 403};
constexpr int kBoxWidth = 370, kBoxHeight = 112;

Area Cells(int left, int top, int right, int bottom)
{
    return {8 + 24 * left, 20 + 8 + 24 * top, 24 * (right - left + 1), 24 * (bottom - top + 1)};
}
const Area kBoard = Cells(0, 0, 15, 15);

bool Inside(const Area& box, const Area& window)
{
    return box.x >= window.x && box.y >= window.y && box.Right() <= window.Right() &&
           box.Bottom() <= window.Bottom();
}

struct Line {
    const char* what;
    Area tank, source, run;
};

class DeathBoxPlacement : public ::testing::TestWithParam<Line> {};

TEST_P(DeathBoxPlacement, CoversNeitherTheTankNorTheLineOfFire)
{
    const Line& l = GetParam();
    const Area at = PlaceClearOf(kWindow, kBoxWidth, kBoxHeight, {l.tank, l.source, l.run, kBoard});
    EXPECT_TRUE(Inside(at, kWindow)) << l.what;
    EXPECT_EQ(OverlapArea(at, l.tank), 0) << l.what;
    EXPECT_EQ(OverlapArea(at, l.source), 0) << l.what;
    EXPECT_EQ(OverlapArea(at, l.run), 0) << l.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DeathBoxPlacement,
    ::testing::Values(
        // In the board's middle rows, where a centred box would sit.
        Line{"row 8", Cells(4, 8, 4, 8), Cells(11, 8, 11, 8), Cells(4, 8, 11, 8)},
        Line{"row 7 across the board", Cells(0, 7, 0, 7), Cells(15, 7, 15, 7), Cells(0, 7, 15, 7)},
        // A whole column: the box goes to the side.
        Line{"column 3", Cells(3, 15, 3, 15), Cells(3, 0, 3, 0), Cells(3, 0, 3, 15)},
        Line{"column 14, rows 9 to 13", Cells(14, 9, 14, 9), Cells(14, 13, 14, 13),
             Cells(14, 9, 14, 13)},
        // A short column in the middle: above or below it.
        Line{"column 8, rows 6 to 9", Cells(8, 6, 8, 6), Cells(8, 9, 8, 9), Cells(8, 6, 8, 9)}));

TEST(BoxPlacement, WhenNoPlaceClearsTheWholeLineTheTankAndTheSourceStayInView)
{
    // Column 9, the whole height: no 370-pixel box clears it in 609 pixels.
    const Area tank = Cells(9, 12, 9, 12), source = Cells(9, 0, 9, 0), run = Cells(9, 0, 9, 15);
    const Area at = PlaceClearOf(kWindow, kBoxWidth, kBoxHeight, {tank, source, run, kBoard});
    EXPECT_TRUE(Inside(at, kWindow));
    EXPECT_EQ(OverlapArea(at, tank), 0);
    EXPECT_EQ(OverlapArea(at, source), 0);
    EXPECT_GT(OverlapArea(at, run), 0);
}

TEST(BoxPlacement, ABoxLargerThanTheWindowSitsAtItsTopLeftCorner)
{
    const Area at = PlaceClearOf({0, 20, 300, 100}, kBoxWidth, kBoxHeight, {Cells(0, 0, 0, 0)});
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 20);
}

}  // namespace
