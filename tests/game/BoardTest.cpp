// Board preparation, object codes and entering cells.
#include "GameFixture.h"
#include "game/ObjectTables.h"
#include "tests/support/SessionDoor.h"

using namespace ZbGame;

namespace {

// Loads a level straight into a game object, without the host and key playback of the other game
// tests. GoogleTest builds a new fixture for each test, so nothing a test leaves in the game
// reaches the next one.
class BoardTest : public ::testing::Test {
protected:
    // The level has to be in the session first, because LoadBoardFromLevel takes its cells from
    // there. A test may change the game before calling this to see what loading resets.
    void Prepare(const std::vector<std::string>& rows)
    {
        SessionOf(game).level = MakeLevel(rows);
        game.LoadBoardFromLevel();
    }
    CZbox game;
};

TEST_F(BoardTest, LevelWithoutTankStartPutsTankAtColumn7Row15FacingUp)
{
    Prepare({"B . . .", ". . ~ ."});
    EXPECT_EQ(game.board.tankX, 7);
    EXPECT_EQ(game.board.tankY, 15);
    EXPECT_EQ(game.board.tankDir, DirUp);
}

// The two cells tell the visiting orders apart: row by row, (1,5) would come last and win instead
// of (3,0).
TEST_F(BoardTest, LaterTankStartInVisitingOrderWinsAndBothBecomeGround)
{
    // Visiting order is column-major: (3,0) comes after (1,5).
    Prepare({". . . @", "", "", "", "", ". @"});
    EXPECT_EQ(game.board.tankX, 3);
    EXPECT_EQ(game.board.tankY, 0);
    EXPECT_EQ(game.Object(1, 5), ObjGround);
    EXPECT_EQ(game.ObjectSprite(1, 5), 1);
    EXPECT_EQ(game.Object(3, 0), ObjGround);
}

TEST_F(BoardTest, CodesAboveLastObjectBecomeEvenTunnelCodes)
{
    // Every pair fits one rule: keep bits 1 to 3 of the stored code and add 64. For 27 that is 27
    // & 14 = 10, giving 74; for 255 it is 14, giving 78. Bit 0 is dropped, so the results are
    // even.
    struct Case {
        uint8_t stored, prepared;
    } cases[] = {{26, 74}, {64, 64}, {65, 64}, {79, 78}, {255, 78}, {27, 74}, {128, 64}};
    for (const Case& c : cases) {
        // A blank record for each case keeps the previous code from lingering, and the raw code
        // goes in directly, past the text notation of MakeLevel.
        SessionOf(game).level = LevelRecord{};
        SessionOf(game).level.board[CellIndex(2, 2)] = c.stored;
        game.LoadBoardFromLevel();
        EXPECT_EQ(game.Object(2, 2), c.prepared) << int(c.stored);
        EXPECT_EQ(game.ObjectSprite(2, 2), 55) << int(c.stored);
    }
}

TEST_F(BoardTest, PrepareSetsStartingSpritesAndClearsFloorsAndCounters)
{
    // Stale values are planted here so that the checks for zero below prove a reset, not just an
    // untouched default.
    game.board.moves = 9;
    game.board.shots = 4;
    game.board.floors[5] = 24;
    game.beam.active = 1;
    game.beam.drawn = 1;
    Prepare({"F ~ # B % A^ A> Av A<", "M1 M2 M3 M4 ^ v > <", "C R1 R2 R3 R4 I i"});
    // Indexed as [y][x] like the rows above; 0 marks a cell beyond the end of its row, which the
    // loop skips.
    const uint8_t expected[3][9] = {{6, 9, 13, 14, 15, 16, 36, 39, 42},
                                    {20, 21, 22, 23, 24, 30, 27, 33, 0},
                                    {45, 47, 48, 49, 50, 56, 57, 0, 0}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x)
            if (expected[y][x]) {
                EXPECT_EQ(game.ObjectSprite(x, y), expected[y][x]) << x << "," << y;
            }
    for (int i = 0; i < kCellCount; ++i) {
        EXPECT_EQ(game.board.floors[i], 0);
        EXPECT_EQ(game.board.floorSprites[i], 1);
    }
    EXPECT_EQ(game.board.moves, 0);
    EXPECT_EQ(game.board.shots, 0);
    EXPECT_EQ(game.beam.active, 0);
    EXPECT_EQ(game.beam.drawn, 0);
}

TEST_F(BoardTest, CanEnterFollowsTheTableAndSetsTheIceFlag)
{
    Prepare({". @ F ~ # B % A^ M1 ^ C I R1 i", "T0"});
    struct Case {
        int x, y;
        bool enter, ice;
    } cases[] = {{0, 0, true, false},  {1, 0, true, false},  // tank start is ground now
                 {2, 0, true, false},  {3, 0, true, false},   {4, 0, false, false},
                 {5, 0, false, false}, {6, 0, false, false},  {7, 0, false, false},
                 {8, 0, false, false}, {9, 0, true, false},   {10, 0, false, false},
                 {11, 0, true, true},  {12, 0, false, false}, {13, 0, true, true},
                 {0, 1, true, false}};
    for (const Case& c : cases) {
        // Starting from the opposite value means CanEnter must write the flag both ways; a call
        // that left it alone would fail.
        game.iceFlag = !c.ice;
        EXPECT_EQ(game.CanEnter(c.x, c.y), c.enter) << c.x << "," << c.y;
        EXPECT_EQ(game.iceFlag, c.ice) << c.x << "," << c.y;
    }
}

TEST_F(BoardTest, CanEnterOutsideTheBoardIsFalseAndClearsTheIceFlag)
{
    Prepare({});
    // One cell past each edge, as valid coordinates run from 0 to 15.
    for (auto [x, y] : {std::pair{-1, 0}, {16, 0}, {0, -1}, {0, 16}}) {
        game.iceFlag = true;
        EXPECT_FALSE(game.CanEnter(x, y));
        EXPECT_FALSE(game.iceFlag);
    }
}

TEST(ObjectTables, TransparencyAndAnimationFrames)
{
    for (int s : {2, 3, 4, 5, 12, 14, 16, 17, 18, 20, 23, 36, 44, 52, 54})
        EXPECT_TRUE(IsTransparentSprite(s)) << s;
    for (int s : {0, 1, 6, 13, 15, 19, 24, 45, 51, 55, 58})
        EXPECT_FALSE(IsTransparentSprite(s)) << s;
    // Water yields 0 here although a loaded water cell starts at sprite 9, while the flag yields
    // its loaded sprite, 6.
    EXPECT_EQ(FirstAnimationFrame(ObjWater, true), 0);
    EXPECT_EQ(FirstAnimationFrame(ObjFlag, true), 6);
    EXPECT_EQ(FirstAnimationFrame(ObjAntiLeft, false), 42);
}

// Sprite numbers start at 1, so sprite n sits at column (n - 1) % 10 and row (n - 1) / 10, in
// steps of 32 pixels. Sprite 58 gives column 7, row 5: (224, 160).
TEST_F(BoardTest, SpriteTablePositionsFollowTheTenColumnSheet)
{
    game.BuildSpriteTable();
    EXPECT_TRUE(game.Layout().spriteTableReady);
    EXPECT_EQ(game.Layout().spriteTable[1].x, 0);
    EXPECT_EQ(game.Layout().spriteTable[1].y, 0);
    EXPECT_EQ(game.Layout().spriteTable[10].x, 288);
    EXPECT_EQ(game.Layout().spriteTable[11].x, 0);
    EXPECT_EQ(game.Layout().spriteTable[11].y, 32);
    EXPECT_EQ(game.Layout().spriteTable[58].x, 224);
    EXPECT_EQ(game.Layout().spriteTable[58].y, 160);
}

TEST_F(BoardTest, AnimationStepCyclesFramesOfAnimatedCodesOnly)
{
    Prepare({"F ~ A^ ^ #"});
    game.Floor(4, 0) = ObjMoverRight;  // an object standing on a tank mover
    game.AnimationStep();
    game.AnimationStep();
    ASSERT_EQ(game.Drawing().animationFrame, 2);
    // The third step wraps the frame from 2 to 0, which brings the flag back to its first sprite.
    game.AnimationStep();
    EXPECT_EQ(game.Drawing().animationFrame, 0);
    EXPECT_EQ(game.ObjectSprite(0, 0), 6);
    // At frame 1 each animated cell shows its first sprite plus one, such as 9 + 1 = 10 for water.
    // The mover under the block advances from 27 to 28 through the floor sprite, while the block
    // keeps 13.
    game.AnimationStep();
    EXPECT_EQ(game.ObjectSprite(0, 0), 7);
    EXPECT_EQ(game.ObjectSprite(1, 0), 10);
    EXPECT_EQ(game.ObjectSprite(2, 0), 17);
    EXPECT_EQ(game.ObjectSprite(3, 0), 25);
    EXPECT_EQ(game.FloorSprite(4, 0), 28);
    EXPECT_EQ(game.ObjectSprite(4, 0), 13);
}

}  // namespace
