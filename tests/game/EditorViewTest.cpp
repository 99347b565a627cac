// The editor's board in the game: which tank it shows, and the walk of the
// audit's best line under test play.
#include "GameFixture.h"

using namespace ZbGame;

namespace {

class EditorViewTest : public GameTest {
protected:
    // The tank at (1,5) facing up, the flag three cells above it.
    LevelRecord Corridor() { return LevelFromRows(Rows({{2, ". F"}, {5, ". @"}})); }
    void SetUp() override { StartWith({MakeLevel(Rows({{10, "@"}}))}); }
};

TEST_F(EditorViewTest, TheTankIsShownOnlyOnATankStartWhileEditing)
{
    LevelRecord record = LevelFromRows(Rows({{15, ". . . . . . . #"}}));
    EXPECT_TRUE(game.TankShown()) << "in play the tank is always shown";
    game.ShowEditorBoard(record);
    EXPECT_FALSE(game.TankShown()) << "no start: the piece at (7,15) shows";
    game.StartTestPlay(record);
    EXPECT_TRUE(game.TankShown()) << "test play puts the tank where play does";
    game.ShowEditorBoard(Corridor());
    EXPECT_TRUE(game.TankShown());
}

TEST_F(EditorViewTest, TheBestLineIsWalkedStepByStepAndUndoGoesBack)
{
    game.StartSolutionWalk(Corridor(), "UUU");
    ASSERT_TRUE(game.SolutionWalking());
    EXPECT_EQ(game.SolutionLength(), 3);
    EXPECT_EQ(game.SolutionLogged(), 0);
    ASSERT_TRUE(game.SolutionStep());
    Settle();
    EXPECT_EQ(game.board.tankY, 4);
    EXPECT_EQ(game.SolutionLogged(), 1);
    ASSERT_TRUE(game.SolutionStep());
    Settle();
    EXPECT_EQ(game.board.tankY, 3);
    game.Undo();
    EXPECT_EQ(game.board.tankY, 4) << "undo takes the last step back";
    EXPECT_TRUE(game.SolutionWalking());
    EXPECT_EQ(game.SolutionLogged(), 1);
    game.SolutionPlayRest();
    Settle();
    EXPECT_TRUE(game.Session().testPlayWon);
    EXPECT_FALSE(game.SolutionStep()) << "the line is done";
    game.SolutionPlayRest();  // nothing left: returns at once
    // From the flag one step back, and on again to it.
    ASSERT_TRUE(game.SolutionBack());
    EXPECT_FALSE(game.Session().testPlayWon);
    EXPECT_EQ(game.board.tankY, 3);
    ASSERT_TRUE(game.SolutionStep());
    Settle();
    EXPECT_TRUE(game.Session().testPlayWon);
    EXPECT_EQ(game.board.tankY, 2);
}

// A key of the designer's own leaves the line: the walk is over and play
// goes on from the position shown, as in test play.
TEST_F(EditorViewTest, TheDesignersOwnKeyPlaysOnFromThePositionShown)
{
    game.StartSolutionWalk(Corridor(), "UUU");
    ASSERT_TRUE(game.SolutionStep());
    Settle();
    game.AppendKey(KeyRight);  // turns the tank right
    Settle();
    EXPECT_FALSE(game.SolutionWalking());
    EXPECT_FALSE(game.SolutionStep());
    EXPECT_TRUE(game.Session().testPlay);
    EXPECT_EQ(game.board.tankY, 4);
    EXPECT_EQ(game.board.tankDir, DirRight);

    // A walk of a line with no key is no walk; letters other than U R D L F
    // are no keys.
    game.StartSolutionWalk(Corridor(), "");
    EXPECT_FALSE(game.SolutionWalking());
    game.StartSolutionWalk(Corridor(), "U?xU");
    EXPECT_EQ(game.SolutionLength(), 2);
}

}  // namespace
