// The editor's region and board tools on small boards written in the board
// notation: fill, flood fill, border, copy, cut, paste over the edge, move,
// shift, flip and rotate, the tank-start rule and one undo step each.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/editor/LevelEditor.h"
#include "game/format/BoardNotation.h"
#include "tests/support/BoardRows.h"

using namespace ZbGame;
using namespace ZbGame::Editor;

namespace {

// The board in the notation, one row a line, for readable failures.
std::string BoardText(const LevelRecord& r)
{
    std::string out;
    for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x) {
            if (x)
                out += ' ';
            out += CellToken(r.board[CellIndex(x, y)]);
        }
        out += "\n";
    }
    return out;
}

// Expects the editor's board to be `rows` (cells not given: ground).
void ExpectBoard(const LevelEditor& e, const std::vector<std::string>& rows, const char* what)
{
    EXPECT_EQ(BoardText(e.Record()), BoardText(LevelFromRows(rows))) << what;
}

// The issue's decorated level: tunnel pairs, mirrors, movers, anti-tanks,
// rotary mirrors, ice and a border.
LevelRecord Decorated()
{
    return LevelFromRows({
        "#  #  #  #  #  #  #  #  #  #  #  #  #  #  #  #",
        "#  .  .  .  .  .  .  F  .  .  .  .  .  .  .  #",
        "#  . T0  .  .  .  .  .  .  . T3  . A<  .  .  #",
        "#  .  .  . T2  . Av  . T5  .  .  .  .  .  .  #",
        "#  .  .  .  .  .  .  .  . M4  .  . T4  .  .  #",
        "#  . T1  .  .  .  .  .  .  .  .  .  .  .  .  #",
        "#  .  .  .  .  . T6  .  .  .  B  .  .  v  .  #",
        "#  .  .  I M1  I  I  I  I  I  I M2  I  .  .  #",
        "#  .  >  .  .  .  .  B  .  .  .  .  .  .  .  #",
        "#  .  . R1  .  .  .  .  . T6  .  .  . T1  .  #",
        "#  .  .  .  . T3  .  .  .  .  .  . R2  .  .  #",
        "#  .  .  .  .  . M3  .  .  .  .  .  .  .  .  #",
        "#  .  . T4  .  .  .  . T5  .  .  .  . T0  .  #",
        "#  .  .  .  .  ^  .  .  . <  . T2  .  .  .  #",
        "#  .  .  .  .  .  .  @  .  .  .  .  .  .  .  #",
        "#  #  #  #  #  #  #  #  #  #  #  #  #  #  #  #",
    });
}

}  // namespace

TEST(BoardToolsTest, RegionBetweenTwoCornersIsTheSameEitherWayAndStaysOnTheBoard)
{
    EXPECT_EQ(RegionBetween(5, 2, 1, 4), (Region{1, 2, 5, 3}));
    EXPECT_EQ(RegionBetween(1, 4, 5, 2), (Region{1, 2, 5, 3}));
    EXPECT_EQ(RegionBetween(-3, 14, 20, 30), (Region{0, 14, 16, 2}));
}

TEST(BoardToolsTest, ARectangleFillIsOneStepAndKeepsTheTankStart)
{
    LevelEditor e(LevelFromRows({{}, ". . ~ ~", ". . ~ @"}));
    const ToolResult r = e.Fill(RegionBetween(3, 3, 1, 1), ObjBricks);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.startsKept, 1);
    ExpectBoard(e, {{}, ". % % %", ". % % @", ". % % %"}, "filled around the start");
    ASSERT_TRUE(e.Undo());
    ExpectBoard(e, {{}, ". . ~ ~", ". . ~ @"}, "one undo");
    EXPECT_FALSE(e.CanUndo());
    // The start is placed on one cell: a fill with it is refused.
    EXPECT_TRUE(e.Fill(RegionBetween(0, 0, 2, 2), ObjTankStart).refused);
    EXPECT_FALSE(e.CanUndo());
}

TEST(BoardToolsTest, FloodFillTakesTheJoinedCellsOfTheSameCodeOnly)
{
    // The water at (4,0) touches the pool only at a corner: it stays.
    LevelEditor e(LevelFromRows({
        "~ ~ # . ~",
        "# ~ ~ # .",
        ". # ~ ~ #",
        ". . # ~ @",
    }));
    const ToolResult r = e.FloodFill(1, 1, ObjIce);
    EXPECT_TRUE(r.changed);
    ExpectBoard(e,
                {
                    "I I # . ~",
                    "# I I # .",
                    ". # I I #",
                    ". . # I @",
                },
                "the pool is ice");
    // Ground joins most of the board, past the walls' gaps.
    e.FloodFill(0, 2, ObjGround);  // the same code: nothing to do
    EXPECT_EQ(e.HistoryPosition(), 1u);
    EXPECT_TRUE(e.FloodFill(15, 15, ObjWater).changed);
    EXPECT_EQ(e.CodeAt(0, 2), ObjWater);
    EXPECT_EQ(e.CodeAt(4, 1), ObjWater);   // round the right of the walls
    EXPECT_EQ(e.CodeAt(3, 0), ObjGround);  // walled in
    EXPECT_EQ(e.CodeAt(4, 3), ObjTankStart);
    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(e.CodeAt(0, 2), ObjGround);
    // From the start there is nothing to fill.
    const ToolResult s = e.FloodFill(4, 3, ObjWater);
    EXPECT_FALSE(s.changed);
    EXPECT_EQ(s.startsKept, 1);
}

TEST(BoardToolsTest, TheBorderToolRingsTheBoardOrARegion)
{
    LevelEditor e;  // the start at (7,15), on the board's edge
    const ToolResult r = e.Border(kWholeBoard, ObjSolid);
    EXPECT_EQ(r.startsKept, 1);
    int solids = 0;
    for (uint8_t c : e.Record().board)
        solids += c == ObjSolid;
    EXPECT_EQ(solids, 59);
    EXPECT_EQ(e.CodeAt(0, 0), ObjSolid);
    EXPECT_EQ(e.CodeAt(15, 9), ObjSolid);
    EXPECT_EQ(e.CodeAt(1, 1), ObjGround);
    EXPECT_EQ(e.CodeAt(7, 15), ObjTankStart);
    ASSERT_TRUE(e.Undo());
    EXPECT_FALSE(e.CanUndo());

    e.Border(RegionBetween(1, 1, 4, 3), ObjBricks);
    ExpectBoard(
        e, Rows({{1, ". % % % %"}, {2, ". % . . %"}, {3, ". % % % %"}, {15, ". . . . . . . @"}}),
        "a region's edge");
    e.Border(RegionBetween(6, 1, 6, 1), ObjWater);  // one cell is its own edge
    EXPECT_EQ(e.CodeAt(6, 1), ObjWater);
}

TEST(BoardToolsTest, CopyAndPasteKeepTheStoredBytesAndPasteIsOneStep)
{
    LevelRecord start = LevelFromRows({"A> M3 T2", "x1a R4 >"});
    LevelEditor e(start);
    const BoardClip clip = e.Copy(RegionBetween(0, 0, 2, 1));
    ASSERT_EQ(clip.w, 3);
    ASSERT_EQ(clip.h, 2);
    EXPECT_EQ(clip.At(0, 1), 0x1a);  // a stored variant stays what it is
    const ToolResult r = e.Paste(4, 3, clip);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.cellsOffBoard, 0);
    ExpectBoard(e, {"A> M3 T2", "x1a R4 >", {}, ". . . . A> M3 T2", ". . . . x1a R4 >"},
                "pasted at (4,3)");
    ASSERT_TRUE(e.Undo());
    EXPECT_TRUE(SameRecord(e.Record(), start));
}

TEST(BoardToolsTest, APasteOverTheEdgeIsCutThereAndCountsWhatWasLeftOut)
{
    LevelEditor e;
    e.Fill(RegionBetween(0, 0, 2, 2), ObjBricks);
    const BoardClip clip = e.Copy(RegionBetween(0, 0, 2, 2));
    const ToolResult r = e.Paste(14, 14, clip);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.cellsOffBoard, 5);
    EXPECT_EQ(e.CodeAt(14, 14), ObjBricks);
    EXPECT_EQ(e.CodeAt(15, 15), ObjBricks);
    // Nothing wrapped round to the other side.
    EXPECT_EQ(e.CodeAt(0, 15), ObjGround);
    EXPECT_EQ(e.CodeAt(15, 0), ObjGround);
    // A clip that lands nowhere is refused, and so is an empty one.
    EXPECT_TRUE(e.Paste(16, 3, clip).refused);
    EXPECT_TRUE(e.Paste(-3, 0, clip).refused);
    EXPECT_TRUE(e.Paste(0, 0, BoardClip{}).refused);
    BoardClip broken{3, 3, {1, 2}};  // fewer codes than cells
    EXPECT_TRUE(e.Paste(0, 0, broken).refused);
}

TEST(BoardToolsTest, ACutKeepsTheStartUntilAPasteMovesIt)
{
    LevelEditor e(LevelFromRows({{}, ". F @ ~"}));
    BoardClip clip;
    const ToolResult cut = e.Cut(RegionBetween(1, 1, 3, 1), clip);
    EXPECT_EQ(cut.startsKept, 1);
    ExpectBoard(e, {{}, ". . @ ."}, "cut");
    e.Paste(5, 6, clip);
    ExpectBoard(e, {{}, {}, {}, {}, {}, {}, ". . . . . F @ ~"}, "the start moved with the paste");
    ASSERT_TRUE(e.Undo());
    ASSERT_TRUE(e.Undo());
    ExpectBoard(e, {{}, ". F @ ~"}, "two steps back");
    // A clip without a start pasted over the start leaves the start.
    LevelEditor f(LevelFromRows({"@ ."}));
    const ToolResult kept = f.Paste(0, 0, BoardClip{2, 1, {ObjWater, ObjWater}});
    EXPECT_EQ(kept.startsKept, 1);
    ExpectBoard(f, {"@ ~"}, "start kept under the paste");
}

TEST(BoardToolsTest, AMoveCarriesTheRegionWithItsStartAndStopsAtTheEdge)
{
    LevelEditor e(LevelFromRows({{}, ". B @", ". ~ F"}));
    const Region r = RegionBetween(1, 1, 2, 2);
    EXPECT_TRUE(e.MoveRegion(r, 2, 1).changed);
    ExpectBoard(e, {{}, {}, ". . . B @", ". . . ~ F"}, "moved");
    EXPECT_EQ(e.HistoryPosition(), 1u);
    // Off the board it is refused, whatever is on the way.
    EXPECT_TRUE(e.MoveRegion(RegionBetween(3, 2, 4, 3), 12, 0).refused);
    EXPECT_TRUE(e.MoveRegion(RegionBetween(3, 2, 4, 3), 0, -3).refused);
    EXPECT_EQ(e.HistoryPosition(), 1u);
    // Onto cells it overlaps itself.
    e.MoveRegion(RegionBetween(3, 2, 4, 3), -1, 0);
    ExpectBoard(e, {{}, {}, ". . B @", ". . ~ F"}, "overlapping move");
    // Onto a start it does not carry: the start stays.
    LevelEditor f(LevelFromRows({"% . @"}));
    const ToolResult over = f.MoveRegion(RegionBetween(0, 0, 0, 0), 2, 0);
    EXPECT_EQ(over.startsKept, 1);
    ExpectBoard(f, {". . @"}, "the bricks gave way to the start");
}

TEST(BoardToolsTest, AShiftWrapsRoundSoNothingIsLost)
{
    const std::vector<std::string> rows =
        Rows({{0, "F . . . . . . . . . . . . . . %"}, {15, "~ . . . . . . @"}});
    LevelEditor e(LevelFromRows(rows));
    e.Shift(1, 0);
    ExpectBoard(e, Rows({{0, "% F"}, {15, ". ~ . . . . . . @"}}), "shifted right");
    e.Shift(0, -1);
    EXPECT_EQ(e.CodeAt(0, 15), ObjBricks);
    EXPECT_EQ(e.CodeAt(8, 14), ObjTankStart);
    EXPECT_EQ(e.HistoryPosition(), 2u);
    for (int i = 0; i < 15; ++i)
        e.Shift(1, 0);
    e.Shift(0, 1);
    ExpectBoard(e, rows, "sixteen shifts right and one back down");
}

TEST(BoardToolsTest, RotatingAndFlippingTurnTheDirectedPieces)
{
    LevelEditor e(LevelFromRows({"A^ M1 R1 ^", "@ T3 x1a B"}));
    e.TurnBoard(Turn::RotateClockwise);
    // Column 0 (top to bottom) becomes row 0 (right to left).
    EXPECT_EQ(CellToken(e.CodeAt(15, 0)), "A>");
    EXPECT_EQ(CellToken(e.CodeAt(14, 0)), "@");
    EXPECT_EQ(CellToken(e.CodeAt(15, 1)), "M2");
    EXPECT_EQ(CellToken(e.CodeAt(14, 1)), "T3");
    EXPECT_EQ(CellToken(e.CodeAt(15, 2)), "R2");
    EXPECT_EQ(CellToken(e.CodeAt(14, 2)), "x1a");
    EXPECT_EQ(CellToken(e.CodeAt(15, 3)), ">");
    EXPECT_EQ(CellToken(e.CodeAt(14, 3)), "B");
    ASSERT_TRUE(e.Undo());
    e.TurnBoard(Turn::FlipLeftRight);
    ExpectBoard(e, {". . . . . . . . . . . . ^ R2 M2 A^", ". . . . . . . . . . . . B x1a T3 @"},
                "flipped left to right");
    e.TurnBoard(Turn::FlipTopBottom);
    EXPECT_EQ(CellToken(e.CodeAt(15, 15)), "Av");
    EXPECT_EQ(CellToken(e.CodeAt(14, 15)), "M3");
    EXPECT_EQ(CellToken(e.CodeAt(13, 15)), "R3");
    EXPECT_EQ(CellToken(e.CodeAt(12, 15)), "v");
    EXPECT_EQ(e.HistoryPosition(), 2u);
}

// Every code of the level format, under every turn: the way a directed
// piece faces, or the way a mirror sends a beam, turns with the board; as
// the notation's legend words it ("anti-tank facing up", "(right->up,
// down->left)"), so the legend and the tool must agree.
TEST(BoardToolsTest, EveryCodeTurnsAsItsLegendSays)
{
    const std::vector<std::string> dirs = {"up", "right", "down", "left"};
    auto turnDir = [&](const std::string& d, Turn t) -> std::string {
        size_t i = 0;
        while (dirs[i] != d)
            ++i;
        switch (t) {
        case Turn::FlipLeftRight: return i == 1 ? "left" : i == 3 ? "right" : d;
        case Turn::FlipTopBottom: return i == 0 ? "down" : i == 2 ? "up" : d;
        case Turn::RotateClockwise: return dirs[(i + 1) % 4];
        case Turn::RotateAnticlockwise: return dirs[(i + 3) % 4];
        }
        return d;
    };
    // The legend's directions, each turned, in the legend's own words.
    auto turnedMeaning = [&](std::string meaning, Turn t) {
        std::string out;
        size_t i = 0;
        while (i < meaning.size()) {
            bool matched = false;
            for (const std::string& d : dirs)
                if (meaning.compare(i, d.size(), d) == 0) {
                    out += turnDir(d, t);
                    i += d.size();
                    matched = true;
                    break;
                }
            if (!matched)
                out += meaning[i++];
        }
        return out;
    };
    // The beam pairs "(a->b, c->d)" of a mirror, as a set of pairs.
    auto beamPairs = [](const std::string& meaning) {
        std::map<std::string, std::string> pairs;
        const size_t open = meaning.find('(');
        if (open == std::string::npos)
            return pairs;
        std::string inner = meaning.substr(open + 1, meaning.find(')') - open - 1);
        size_t at = 0;
        while (at < inner.size()) {
            size_t comma = inner.find(", ", at);
            const std::string pair =
                inner.substr(at, comma == std::string::npos ? comma : comma - at);
            const size_t arrow = pair.find("->");
            pairs[pair.substr(0, arrow)] = pair.substr(arrow + 2);
            at = comma == std::string::npos ? inner.size() : comma + 2;
        }
        return pairs;
    };
    for (Turn t : {Turn::FlipLeftRight, Turn::FlipTopBottom, Turn::RotateClockwise,
                   Turn::RotateAnticlockwise})
        for (int c = 0; c < 256; ++c) {
            const uint8_t code = uint8_t(c), turned = TurnedForBoard(code, t);
            const std::string meaning(TokenMeaning(code));
            const std::string turnedLegend(TokenMeaning(turned));
            const size_t open = meaning.find('(');
            if (open != std::string::npos) {
                // A mirror: the beams it turns, turned.
                EXPECT_EQ(beamPairs(turnedLegend), beamPairs(turnedMeaning(meaning, t)))
                    << CellToken(code) << " -> " << CellToken(turned);
            } else {
                // Anything else: its legend with the direction turned
                // (no direction: the same code).
                EXPECT_EQ(turnedLegend, turnedMeaning(meaning, t)) << CellToken(code);
                if (turnedMeaning(meaning, t) == meaning) {
                    EXPECT_EQ(turned, code) << CellToken(code);
                }
            }
        }
}

TEST(BoardToolsTest, TurnsAndShiftsOfTheDecoratedLevelComeBackWholeAndUndoExactly)
{
    const LevelRecord start = Decorated();
    struct Case {
        const char* what;
        std::vector<Turn> turns;
    } cases[] = {
        {"four clockwise quarters",
         {Turn::RotateClockwise, Turn::RotateClockwise, Turn::RotateClockwise,
          Turn::RotateClockwise}},
        {"a quarter each way", {Turn::RotateClockwise, Turn::RotateAnticlockwise}},
        {"flipped twice left to right", {Turn::FlipLeftRight, Turn::FlipLeftRight}},
        {"flipped twice top to bottom", {Turn::FlipTopBottom, Turn::FlipTopBottom}},
        {"both flips and a half turn",
         {Turn::FlipLeftRight, Turn::FlipTopBottom, Turn::RotateClockwise, Turn::RotateClockwise}},
    };
    for (const Case& c : cases) {
        LevelEditor e(start);
        for (Turn t : c.turns) {
            const size_t before = e.HistoryPosition();
            EXPECT_TRUE(e.TurnBoard(t).changed) << c.what;
            EXPECT_EQ(e.HistoryPosition(), before + 1) << c.what;
        }
        EXPECT_TRUE(SameRecord(e.Record(), start)) << c.what << "\n" << BoardText(e.Record());
        while (e.Undo()) {}
        EXPECT_TRUE(SameRecord(e.Record(), start)) << c.what;
    }
    // A half turn is both flips: the pieces agree, not only the cells.
    LevelEditor half(start), flips(start);
    half.TurnBoard(Turn::RotateClockwise);
    half.TurnBoard(Turn::RotateClockwise);
    flips.TurnBoard(Turn::FlipTopBottom);
    flips.TurnBoard(Turn::FlipLeftRight);
    EXPECT_EQ(BoardText(half.Record()), BoardText(flips.Record()));
    // The texts and the rating are no part of the board.
    LevelRecord named = start;
    WriteField(named, Field::Name, "Decorated");
    named.difficulty = 8;
    LevelEditor n(named);
    n.TurnBoard(Turn::FlipLeftRight);
    n.Shift(3, -2);
    EXPECT_EQ(n.GetField(Field::Name), "Decorated");
    EXPECT_EQ(n.Record().difficulty, 8);
}

TEST(BoardToolsTest, AToolUsedDuringADragIsAStepOfItsOwn)
{
    LevelEditor e;
    e.BeginStroke();
    e.Place(0, 0, ObjWater);
    e.TurnBoard(Turn::FlipLeftRight);
    e.Place(1, 0, ObjWater);
    e.Place(2, 0, ObjWater);
    e.EndStroke();
    ASSERT_TRUE(e.Undo());  // the rest of the drag
    EXPECT_EQ(e.CodeAt(15, 0), ObjWater);
    EXPECT_EQ(e.CodeAt(1, 0), ObjGround);
    ASSERT_TRUE(e.Undo());  // the flip
    EXPECT_EQ(e.CodeAt(0, 0), ObjWater);
    ASSERT_TRUE(e.Undo());
    EXPECT_FALSE(e.CanUndo());
}
