// A destroyed tank must not act again, and the death flow's undo or restart
// must leave the key log, the slide list and the undo ring consistent.
#include "GameFixture.h"
#include "tests/support/SessionDoor.h"

using namespace ZbGame;

namespace {

using DeathTest = GameTest;

// The beam kills the tank while a key is still pending: the tick must end
// there, so the pending key is not carried out by the dead tank.
TEST_F(DeathTest, BeamDeathEndsTheTickBeforeTheNextKey)
{
    // Gun at (6,5) facing left; the tank steps into its row.
    StartBoard(Rows({{5, ". . . . . . A<"}, {6, "@"}}));
    host.sounds.clear();
    Type("UR");  // step into row 5 (the gun fires), then a key that waits
    for (int i = 0; i < 20; ++i)
        Tick();
    EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 1);
    EXPECT_EQ(host.CountSounds(Snd::Die), 1);
    ASSERT_FALSE(host.sounds.empty());
    EXPECT_EQ(host.sounds.back(), Snd::Die);
    EXPECT_EQ(game.board.tankDir, DirUp) << "the dead tank turned";
    EXPECT_EQ(game.board.replayPos, 1u);
}

// A tank swallowed by a lone tunnel next to a gun facing it: the line
// check after the key must not fire at the destroyed tank.
TEST_F(DeathTest, NoAntiTankFireAfterTheTankIsDestroyed)
{
    StartBoard(Rows({{4, ". . Av"}, {5, ". . T0"}, {6, ". . @"}}));
    Type("U");
    Tick(10);
    EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 1);
    EXPECT_EQ(host.CountSounds(Snd::Die), 1);
    EXPECT_EQ(host.CountSounds(Snd::Anti2), 0);
    EXPECT_EQ(host.sounds.back(), Snd::Die);
}

// The death flow's Undo cuts the key log back to the fatal key while that
// key is being carried out; replayPos must not run past the log, or every
// later key and click would be ignored.
TEST_F(DeathTest, UndoDuringTheFatalKeyKeepsReplayPosInsideTheLog)
{
    StartBoard(Rows({{4, ". . T0"}, {5, ". . @"}}));
    host.deathChoice = DeathChoice::UndoLastMove;
    Type("U");
    Tick();
    EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 1);
    EXPECT_TRUE(game.Session().running);
    EXPECT_EQ(game.Session().keyLogLength, 0);
    EXPECT_EQ(game.board.replayPos, 0u);
    EXPECT_EQ(game.board.tankY, 5);
    // Life goes on: a new key is carried out.
    Play("L");
    EXPECT_EQ(game.board.tankDir, DirLeft);
}

// Fast replay: the beam kills the tank and the death flow cuts the log;
// the key that was cut must not be carried out in the same round.
TEST_F(DeathTest, FastReplayCarriesOutNoKeyCutByTheDeath)
{
    // Fire right; mirrors bring the beam back onto the tank. Then a step.
    StartBoard(Rows({{2, "M3 . . M4"}, {5, "@ . . M1"}}));
    const auto keys = Keys("RFU");
    std::copy(keys.begin(), keys.end(), SessionOf(game).keyLog.begin());
    SessionOf(game).keyLogLength = 3;
    game.board.replayPos = 0;
    game.FastReplay();
    EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 1);
    EXPECT_EQ(game.Session().keyLogLength, 2);
    EXPECT_EQ(game.board.replayPos, 2u);
    EXPECT_EQ(game.board.tankDir, DirRight) << "the cut key was carried out";
    EXPECT_EQ(game.board.moves, 0);
    EXPECT_TRUE(host.sounds.empty()) << "fast replay is silent";
}

// Fast replay with a gun next to the tank, facing it: the death flow cuts
// the log, and the gun must not fire again and again at the dead tank.
TEST_F(DeathTest, FastReplayGunNextToTheTankFiresOnce)
{
    StartBoard(Rows({{4, ". . Av"}, {5, ". . ."}, {6, ". . @"}}));
    const auto keys = Keys("URR");
    std::copy(keys.begin(), keys.end(), SessionOf(game).keyLog.begin());
    SessionOf(game).keyLogLength = 3;
    game.FastReplay();
    EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 1);
    EXPECT_EQ(game.Session().keyLogLength, 1);
    EXPECT_TRUE(game.Session().running);
    EXPECT_FALSE(game.Session().fastReplay);
}

// A sliding gun stops next to the tank and kills it from inside the slide
// step; the death flow's restart empties the slide list, which must stay
// empty (not drop below zero).
TEST_F(DeathTest, RestartFromInsideTheSlideStepLeavesAnEmptySlideList)
{
    // Tank (5,5) faces left: mirrors at (0,5) and (0,6) bring the beam
    // onto the gun's left side; it slides along the ice and stops at (5,6),
    // right below the tank, facing up.
    StartBoard(Rows({{5, "M3 . . . . @"}, {6, "M2 A^ I I I ."}}));
    host.deathChoice = DeathChoice::Restart;
    Play("L");
    Type("F");
    for (int i = 0; i < 40 && host.CountEvents(GameEvent::TankDestroyed) == 0; ++i)
        Tick();
    ASSERT_EQ(host.CountEvents(GameEvent::TankDestroyed), 1);
    EXPECT_EQ(game.slideCount, 0);
    EXPECT_TRUE(game.Session().running);
    EXPECT_EQ(At(1, 6), ObjAntiUp) << "restart put the board back";
    // A push onto ice slides again.
    host.deathChoice = DeathChoice::NoBox;
    Play("L");
    Type("F");
    bool slid = false;
    for (int i = 0; i < 20 && !slid; ++i) {
        Tick();
        slid = game.slideCount > 0;
    }
    EXPECT_TRUE(slid);
}

// The tank leaves a waiting tunnel just as the undo ring wraps: the index
// steps back to the top of the ring, never to -1, and Undo still works.
TEST_F(DeathTest, TankLeavingAWaitingTunnelAtTheRingWrapStepsBackToTop)
{
    // Tank enters tunnel p at (2,4); the partner (2,1) is covered by a block.
    // Then the tank shoots the block off the partner from the waiting cell
    // (facing up): the tank comes out at (2,1).
    StartBoard(Rows({{0, ""}, {1, ". . B"}, {4, ". . T0"}, {5, ". . @"}}));
    game.Floor(2, 1) = 0;
    game.Object(2, 1) = 64;  // the partner tunnel, covered by the block:
    game.Floor(2, 1) = 64;
    game.Object(2, 1) = ObjBlock;
    game.ObjectSprite(2, 1) = 14;
    game.FloorSprite(2, 1) = 55;
    Play("U");
    ASSERT_EQ(game.board.tankWaiting, 1);
    ASSERT_EQ(game.board.tankY, 4);

    SessionOf(game).undoGrowLimit = SessionOf(game).undoCapacity;  // the store cannot grow
    SessionOf(game).undoIndex =
        SessionOf(game).undoCapacity - 2;  // the shot's snapshot is the last slot
    Play("F");
    EXPECT_EQ(game.board.tankY, 1) << "the tank came out";
    EXPECT_EQ(game.board.tankWaiting, 0);
    EXPECT_EQ(game.board.moves, 1) << "coming out costs no move";
    EXPECT_EQ(game.Session().undoIndex, game.Session().undoTop);
    EXPECT_EQ(game.Session().undoIndex, game.Session().undoCapacity - 1);
    game.Undo();
    EXPECT_EQ(game.board.tankY, 4) << "undo returns to the waiting tank before the shot";
    EXPECT_EQ(game.board.shots, 0);
}

// When the key log cannot grow it is emptied, and what was carried out of
// it is forgotten too, so keys typed afterwards are carried out.
TEST_F(DeathTest, KeyLogThatCannotGrowIsEmptiedAndRewound)
{
    StartBoard({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "@"});
    game.RecordGameCommand();
    ASSERT_TRUE(game.Session().recording);
    SessionOf(game).keyLogLimit = SessionOf(game).keyLogCapacity;
    SessionOf(game).keyLogLength = SessionOf(game).keyLogCapacity - 1;
    game.board.replayPos = static_cast<uint32_t>(game.Session().keyLogLength);
    game.AppendKey(KeyUp);
    EXPECT_EQ(host.CountEvents(GameEvent::SaveRecording), 1);
    EXPECT_EQ(game.Session().keyLogLength, 0);
    EXPECT_EQ(game.board.replayPos, 0u);
    Play("U");
    EXPECT_EQ(game.board.tankY, 14);
}

}  // namespace
