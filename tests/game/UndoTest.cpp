// The undo ring, Save/Restore Position and Restart.
#include <cstring>

#include "GameFixture.h"
#include "tests/support/SessionDoor.h"

using namespace ZbGame;

namespace {

// Drives a game with short key strings and checks what undo, redo, restart and position restore
// leave in the board, the key log and the undo ring. Open() puts the tank at column 0, row 10, so
// the expected coordinates follow from the keys. Play is used where keys must have taken effect
// before the next step, while Type leaves them pending. The ring tests skip the keys and call
// TakeSnapshot directly, numbering each snapshot through board.moves so that an undo shows which
// slot it read.
class UndoTest : public GameTest {
protected:
    std::vector<std::string> Open() { return {"", "", "", "", "", "", "", "", "", "", "@"}; }
};

TEST_F(UndoTest, RightAfterALoadUndoDoesNothingAndIsGrey)
{
    StartBoard(Open());
    const BoardState before = game.board;
    game.Undo();
    EXPECT_EQ(std::memcmp(&before, &game.board, sizeof before), 0);
    EXPECT_TRUE(host.MenuGrayed(Command::Undo));
}

TEST_F(UndoTest, MoveTurnMoveShootUndoneThreeTimes)
{
    StartBoard(Open());
    Play("URRF");  // move up, turn right, move right, shoot
    // Four keys give only three snapshots, because the turn takes none of its own. It is therefore
    // undone together with the move up before it.
    EXPECT_EQ(game.Session().undoIndex, 3);
    game.Undo();
    EXPECT_EQ(game.board.shots, 0);
    EXPECT_EQ(game.board.tankX, 1);
    game.Undo();
    EXPECT_EQ(game.board.tankX, 0);
    EXPECT_EQ(game.board.tankDir, DirRight) << "the turn goes only with the third undo";
    game.Undo();
    EXPECT_EQ(game.board.tankY, 10);
    EXPECT_EQ(game.board.tankDir, DirUp);
    EXPECT_EQ(game.Session().keyLogLength, 0);
    EXPECT_TRUE(host.MenuGrayed(Command::Undo));
}

TEST_F(UndoTest, UndoCutsTheKeyLogAndDropsPendingKeys)
{
    StartBoard(Open());
    Play("UU");
    // These three keys are typed but not yet carried out when the undo comes. If they survived it,
    // Settle would drive the tank past row 9.
    Type("UUU");
    game.Undo();
    EXPECT_EQ(game.Session().keyLogLength, 1);
    EXPECT_EQ(game.board.replayPos, 1u);
    Settle();
    EXPECT_EQ(game.board.tankY, 9);
}

TEST_F(UndoTest, RestartAfterThreeMovesCanBeUndone)
{
    StartBoard(Open());
    Play("UUU");
    game.Restart();
    EXPECT_EQ(game.board.tankY, 10);
    EXPECT_EQ(game.Session().keyLogLength, 0);
    EXPECT_EQ(game.Drawing().crosshairCountdown, 5);
    // Restart is itself an undoable step: one undo brings back row 7, the move count and all three
    // logged keys.
    game.Undo();
    EXPECT_EQ(game.board.tankY, 7);
    EXPECT_EQ(game.board.moves, 3);
    EXPECT_EQ(game.Session().keyLogLength, 3);
}

TEST_F(UndoTest, RestorePositionOnlyAfterASaveInThisLevel)
{
    StartWith({MakeLevel(Open()), MakeLevel(Open())});
    game.RestorePosition();
    EXPECT_EQ(game.board.tankY, 10);
    Play("U");
    game.SavePosition();
    EXPECT_FALSE(host.MenuGrayed(Command::RestorePosition));
    Play("UU");
    // This key is still pending at the restore and must be dropped with the two later moves, which
    // leaves a key log of length 1.
    Type("U");
    game.RestorePosition();
    EXPECT_EQ(game.board.tankY, 9);
    EXPECT_EQ(game.Session().keyLogLength, 1);
    EXPECT_EQ(game.Session().undoIndex, 3) << "the undo store is untouched";

    game.SavePosition();
    ASSERT_TRUE(game.LoadNextLevel(true, false));
    Play("U");
    game.RestorePosition();
    EXPECT_EQ(game.board.tankY, 9) << "a position of the previous level is never restored";
    EXPECT_EQ(game.board.moves, 1);
}

TEST_F(UndoTest, TenThousandthSnapshotWrapsToSlotZeroAndUndoWalksOnAtTheTop)
{
    StartBoard({"", "", "", "", "", "", "", "", "", "", "@"});
    for (int i = 0; i < 10003; ++i) {
        game.board.moves = static_cast<uint16_t>(i + 1);
        // Snapshot n lands in slot n modulo 10000. Number 9999 fills the top slot, 10000 goes to
        // slot 0, and 10003 ends in slot 3, overwriting number 3.
        game.TakeSnapshot();
    }
    EXPECT_EQ(game.Session().undoCapacity, 10000);
    EXPECT_EQ(game.Session().undoIndex, 3);
    EXPECT_EQ(game.Session().undoTop, 9999);
    EXPECT_EQ(game.Session().undoStore[0].moves, 10000);
    // Undo 3, 2, 1, 0, then 9999, 9998 ...
    for (int expect : {10003, 10002, 10001, 10000, 9999, 9998}) {
        game.Undo();
        EXPECT_EQ(game.board.moves, expect);
    }
}

TEST_F(UndoTest, FailedGrowthWrapsTheRingEarly)
{
    StartBoard(Open());
    // Caps the store at 200 slots, so snapshot 200 wraps to slot 0 and 201 overwrites slot 1.
    // Three undos then read slots 1, 0 and 199, giving 201, 200 and 199.
    SessionOf(game).undoGrowLimit = 200;
    for (int i = 1; i <= 201; ++i) {
        game.board.moves = static_cast<uint16_t>(i);
        game.TakeSnapshot();
    }
    EXPECT_EQ(game.Session().undoCapacity, 200);
    EXPECT_EQ(game.Session().undoTop, 199);
    EXPECT_EQ(game.Session().undoIndex, 1);
    game.Undo();
    game.Undo();
    game.Undo();
    EXPECT_EQ(game.board.moves, 199);
}

TEST_F(UndoTest, UndoAfterARingWrapStopsAtTheFirstEmptiedSlot)
{
    StartBoard(Open());
    SessionOf(game).undoGrowLimit = 200;
    for (int i = 1; i <= 201; ++i) {
        game.board.moves = static_cast<uint16_t>(i);
        game.TakeSnapshot();
    }
    int undone = 0;
    // Twice as many rounds as there are slots, so an undo that kept circling the ring would be
    // counted more than 200 times.
    for (int i = 0; i < 400; ++i) {
        // Must be asked before Undo, which empties the slot it restores from.
        if (!game.UndoSlotEmpty(game.Session().undoIndex))
            ++undone;
        game.Undo();
    }
    EXPECT_EQ(undone, 200) << "every slot once, then the emptied slot stops it";
}

// Redo puts back what undo took, one undo at a time, through the key log:
// the tick carries the keys out again, so the board, the counters, the key
// log (what a recording saves) and the undo ring are as before the undos.
TEST_F(UndoTest, RedoGivesBackEachUndoneStepInOrder)
{
    StartBoard(Open());
    Play("URRF");
    const BoardState played = game.board;
    // Only the first keyLogLength entries are copied, since that length and not the vector's size
    // marks the end of the log.
    const std::vector<uint8_t> log(game.Session().keyLog.begin(),
                                   game.Session().keyLog.begin() + game.Session().keyLogLength);
    EXPECT_TRUE(host.MenuGrayed(Command::Redo));
    game.Undo();
    game.Undo();
    const BoardState afterOneRedo = [&] {
        game.Undo();
        EXPECT_FALSE(host.MenuGrayed(Command::Redo));
        game.Redo();  // "U R": the first move and the turn
        // Redo only hands the keys back; the board changes when the tick has processed them, so
        // each Redo needs a Settle before the checks.
        Settle();
        return game.board;
    }();
    EXPECT_EQ(afterOneRedo.tankY, 9);
    EXPECT_EQ(afterOneRedo.tankDir, DirRight);
    EXPECT_EQ(afterOneRedo.moves, 1);
    game.Redo();  // "R": the move right
    Settle();
    EXPECT_EQ(game.board.tankX, 1);
    game.Redo();  // "F": the shot
    Settle();
    EXPECT_EQ(std::memcmp(&played, &game.board, sizeof played), 0);
    EXPECT_EQ(std::vector<uint8_t>(game.Session().keyLog.begin(),
                                   game.Session().keyLog.begin() + game.Session().keyLogLength),
              log);
    EXPECT_TRUE(host.MenuGrayed(Command::Redo));
    EXPECT_FALSE(game.CanRedo());
    game.Redo();  // nothing left: nothing happens
    Settle();
    EXPECT_EQ(std::memcmp(&played, &game.board, sizeof played), 0);
    // The undo ring took its snapshots again: undo still walks back.
    game.Undo();
    EXPECT_EQ(game.board.shots, 0);
    EXPECT_EQ(game.board.tankX, 1);
}

TEST_F(UndoTest, ANewKeyRestartOrRestoredPositionForgetsWhatUndoCut)
{
    const char* const cases[] = {"a new key", "a click's keys", "restart", "restored position"};
    // The index picks both the label and the switch branch, so the two lists must stay in the same
    // order.
    for (int i = 0; i < 4; ++i) {
        const char* what = cases[i];
        StartBoard(Open());
        // Saved in every round, though only the last case needs it, so that RestorePosition has
        // something to go back to.
        game.SavePosition();
        Play("UU");
        game.Undo();
        ASSERT_TRUE(game.CanRedo()) << what;
        switch (i) {
        case 0: Play("L"); break;
        case 1: game.AppendKey(KeyFire); break;
        case 2: game.Restart(); break;
        default: game.RestorePosition(); break;
        }
        Settle();
        EXPECT_FALSE(game.CanRedo()) << what;
        EXPECT_TRUE(host.MenuGrayed(Command::Redo)) << what;
        const BoardState before = game.board;
        game.Redo();
        Settle();
        EXPECT_EQ(std::memcmp(&before, &game.board, sizeof before), 0) << what;
    }
}

}  // namespace
