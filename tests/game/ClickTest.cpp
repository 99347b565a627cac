// The click queue, aimed shots and the walk path search.
#include "GameFixture.h"

using namespace ZbGame;

namespace {

class ClickTest : public GameTest {
protected:
    // Queues a click on cell (x, y) with the given button.
    void ClickCell(int x, int y, int button)
    {
        game.QueueClick(game.Layout().boardLeft + x * game.Layout().tileWidth + 3,
                        game.Layout().boardTop + y * game.Layout().tileHeight + 3, button);
    }
    std::vector<uint8_t> LoggedKeys() const
    {
        return std::vector<uint8_t>(game.Session().keyLog.begin(),
                                    game.Session().keyLog.begin() + game.Session().keyLogLength);
    }
};

TEST_F(ClickTest, LeftClickOnFlagTwoUpFromTankFacingRightTurnsThenStepsTwice)
{
    StartBoard({"", "", "", ". . F", ". . .", ". . @"});
    game.board.tankDir = DirRight;
    ClickCell(2, 3, 0);
    Tick();
    EXPECT_EQ(LoggedKeys(), Keys("UUU"));
}

TEST_F(ClickTest, LeftClickOnTheTankItselfAppendsNothingAndSucceeds)
{
    StartBoard({"", "", "@"});
    ClickCell(0, 2, 0);
    Tick();
    EXPECT_EQ(game.Session().keyLogLength, 0);
    EXPECT_EQ(host.beeps, 0);
    EXPECT_TRUE(game.ClickQueueEmpty());
}

TEST_F(ClickTest, AimedClicksTurnTowardTheCellAndFire)
{
    struct Case {
        int x, y;
        const char* keys;
    } cases[] = {
        {8, 5, "RF"},  // right of the tank (5,5)
        {2, 5, "LF"},  // left
        {5, 1, "F"},   // above: already facing up
        {5, 9, "DF"},  // below
        {8, 8, "DF"},  // exact diagonal aims vertically
        {2, 2, "F"},   // diagonal up-left: up
        {5, 5, "F"},   // the tank's own cell: up
    };
    for (const Case& c : cases) {
        StartBoard({"", "", "", "", "", ". . . . . @"});
        ClickCell(c.x, c.y, 1);
        Tick();
        EXPECT_EQ(LoggedKeys(), Keys(c.keys)) << c.x << "," << c.y;
    }
}

TEST_F(ClickTest, BlockedOrUnreachableTargetDropsEveryClickAndBeeps)
{
    StartBoard({"@ . #", "", "", "", "", "", "", "", "", "", "", "", "", "",
                ". . . . . . . . . . . . . . . #", ". . . . . . . . . . . . . . # ."});
    ClickCell(2, 0, 0);  // a solid block: not a target
    ClickCell(2, 2, 0);  // reachable, but dropped with the first
    Tick();
    EXPECT_EQ(host.beeps, 1);
    EXPECT_TRUE(game.ClickQueueEmpty());
    EXPECT_EQ(game.Session().keyLogLength, 0);

    ClickCell(15, 15, 0);  // walled in
    Tick();
    EXPECT_EQ(host.beeps, 2);
    EXPECT_EQ(game.Session().keyLogLength, 0);
}

TEST_F(ClickTest, SpecialTargetsAreReachableOnlyThroughGround)
{
    // Target ice at (3,0): its neighbour (2,0) is ground, reachable.
    StartBoard({"@ . > I", ". . . ."});
    game.board.tankDir = DirRight;
    ClickCell(3, 0, 0);
    Tick();
    // The path cannot cross the mover at (2,0): right, down, right, right, up.
    EXPECT_EQ(LoggedKeys(), Keys("RDDRRRUU")) << "path must go around the tank mover";
}

TEST_F(ClickTest, PathNeverCrossesIceFlagsOrTunnels)
{
    StartBoard({"@ I F", "# # #"});
    ClickCell(2, 0, 0);  // flag behind ice: no ground path
    Tick();
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(ClickTest, ClicksDuringTheCrosshairCountdownAreIgnored)
{
    StartBoard({"", "@"});
    game.SetCrosshairCountdown(3);
    ClickCell(5, 5, 0);
    EXPECT_TRUE(game.ClickQueueEmpty());
    game.SetCrosshairCountdown(0);
    ClickCell(5, 5, 0);
    EXPECT_FALSE(game.ClickQueueEmpty());
}

TEST_F(ClickTest, ClicksOutsideTheBoardAreIgnoredAndColumnTruncatesTowardZero)
{
    StartBoard({"", "@"});
    game.QueueClick(game.Layout().boardLeft + 16 * game.Layout().tileWidth, game.Layout().boardTop,
                    0);
    game.QueueClick(game.Layout().boardLeft,
                    game.Layout().boardTop + 16 * game.Layout().tileHeight + 1, 0);
    EXPECT_TRUE(game.ClickQueueEmpty());
    // A few pixels left of the board still divides to column 0.
    game.QueueClick(game.Layout().boardLeft - 5, game.Layout().boardTop + 1, 2);
    ASSERT_FALSE(game.ClickQueueEmpty());
    EXPECT_EQ(game.Session().clicks[0].x, 0);
    EXPECT_EQ(game.Session().clicks[0].kind, 3);
}

TEST_F(ClickTest, AClickWaitsUntilPendingKeysAreCarriedOut)
{
    StartBoard({"", "", "", "", "", "", "", "", "", "", "@"});
    Type("UU");
    ClickCell(0, 2, 0);
    Tick();
    EXPECT_EQ(game.Session().keyLogLength, 2);  // one key still pending: the click waits
    Tick();
    EXPECT_EQ(game.Session().keyLogLength, 8);  // the last key went first, then the click
    Settle();
    EXPECT_EQ(game.board.tankY, 2);
}

TEST_F(ClickTest, TwentiethPendingClickEmptiesTheQueue)
{
    StartBoard({"@"});
    for (int i = 0; i < 19; ++i)
        ClickCell(3, 3, 1);
    EXPECT_FALSE(game.ClickQueueEmpty());
    ClickCell(3, 3, 1);
    EXPECT_TRUE(game.ClickQueueEmpty());
}

}  // namespace
