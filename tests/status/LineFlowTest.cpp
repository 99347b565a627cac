// The status lines fill the block's rows; when they need more rows than
// the block has, the text gets smaller until they fit, never below the
// floor.
#include "app/status/LineFlow.h"

#include <gtest/gtest.h>

using namespace ZbApp::Status;

namespace {

// A character is half as wide as the text is tall.
float HalfSize(std::string_view text, float size)
{
    return float(text.size()) * size / 2;
}

using Lines = std::vector<std::vector<std::string>>;

int Rows(const Flow& flow)
{
    int rows = 0;
    float last = -1;
    for (const PlacedPiece& p : flow.pieces)
        if (p.y + p.size > last + 0.5f) {
            last = p.y + p.size;
            ++rows;
        }
    return rows;
}

}  // namespace

TEST(LineFlow, PiecesFillARowAndTheNextRowTakesThePieceThatDoesNot)
{
    // 100 px wide at 10 px: 20 characters to a row.
    const Lines lines = {
        {"Zentrobox Level #12"}, {"M: 57", " S: 12"}, {"Old High Score >", " M:57 S: 12"}};
    const Flow flow = FlowLines(lines, 100, 200, 10, 8, 1, HalfSize);
    EXPECT_TRUE(flow.fits);
    EXPECT_EQ(flow.size, 10);
    ASSERT_EQ(flow.pieces.size(), 5u);
    EXPECT_EQ(flow.pieces[1].y, 11);  // line 2, first row
    EXPECT_EQ(flow.pieces[2].y, 11);  // " S: 12" beside it
    EXPECT_EQ(flow.pieces[2].x, 25);
    EXPECT_EQ(flow.pieces[4].y, 33);  // " M:57 S: 12" to a row of its own...
    EXPECT_EQ(flow.pieces[4].x, 0);
    EXPECT_EQ(flow.pieces[4].text, "M:57 S: 12");  // ...without its leading blank
    EXPECT_EQ(flow.height, 43);
}

TEST(LineFlow, LinesThatDoNotFitAreMadeSmallerDownToTheFloor)
{
    struct Case {
        int lineCount;
        float height;
        bool fits;
        bool smaller;
    };
    // Each line is one row of 18 characters (90 px at 10 px in a 100 px row).
    const Case cases[] = {
        {4, 43, true, false},   // exactly four rows of 10 + gaps
        {5, 43, true, true},    // five rows fit at a smaller size
        {12, 43, false, true},  // twelve do not fit even at the floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineCount);
        const Lines lines(size_t(c.lineCount), std::vector<std::string>{"New here? Press F1"});
        const Flow flow = FlowLines(lines, 100, c.height, 10, 7, 1, HalfSize);
        EXPECT_EQ(flow.fits, c.fits);
        EXPECT_EQ(flow.size < 10, c.smaller);
        EXPECT_GE(flow.size, 7);
        if (c.fits) {
            EXPECT_LE(flow.height, c.height);
        }
        EXPECT_EQ(Rows(flow), c.lineCount);  // a smaller size never wraps a line anew
    }
}

TEST(LineFlow, APieceWiderThanTheRowIsDrawnSmallerWhole)
{
    const Lines lines = {{"A name far too long for one row of the block"}};
    const Flow flow = FlowLines(lines, 100, 50, 10, 8, 1, HalfSize);
    ASSERT_EQ(flow.pieces.size(), 1u);
    EXPECT_LT(flow.pieces[0].size, 10);
    EXPECT_FLOAT_EQ(HalfSize(flow.pieces[0].text, flow.pieces[0].size), 100);
}
