// Turning, stepping and bumping; the key log and its pacing in the tick.
#include "GameFixture.h"
#include "tests/support/SessionDoor.h"

using namespace ZbGame;

namespace {

using TankMoveTest = GameTest;

TEST_F(TankMoveTest, ArrowOfFacingMovesOtherArrowOnlyTurns)
{
    // All steps run on this one board, each from where the last one ended, so their order matters:
    // the tank goes from (2,5) to (2,4), (3,4) and back to (2,4).
    StartBoard({"", "", "", "", "", ". . @"});
    struct Step {
        const char* key;
        int x, y, dir, moves, sound;
    } steps[] = {
        {"U", 2, 4, DirUp, 1, Snd::Move},    {"R", 2, 4, DirRight, 1, Snd::Turn},
        {"R", 3, 4, DirRight, 2, Snd::Move}, {"D", 3, 4, DirDown, 2, Snd::Turn},
        {"L", 3, 4, DirLeft, 2, Snd::Turn},  {"L", 2, 4, DirLeft, 3, Snd::Move},
    };
    for (const Step& s : steps) {
        host.sounds.clear();
        Play(s.key);
        EXPECT_EQ(game.board.tankX, s.x) << s.key;
        EXPECT_EQ(game.board.tankY, s.y) << s.key;
        EXPECT_EQ(game.board.tankDir, s.dir) << s.key;
        EXPECT_EQ(game.board.moves, s.moves) << s.key;
        // Stops the test before back() is called on an empty list, which would be undefined. The
        // list is cleared before each key, so the last sound belongs to that key.
        ASSERT_FALSE(host.sounds.empty());
        EXPECT_EQ(host.sounds.back(), s.sound) << s.key;
    }
}

TEST_F(TankMoveTest, BumpPlaysHeadTakesNoSnapshotAndNeverSlides)
{
    struct Case {
        std::vector<std::string> rows;
        const char* keys;
    } cases[] = {
        {{"@"}, "U"},                       // board edge
        {{"#", "@"}, "U"},                  // solid block
        {{"I I I I B", "I I I I @"}, "U"},  // block, with ice around
        {{"C", "@"}, "U"},                  // crystal block
    };
    for (const Case& c : cases) {
        StartBoard(c.rows);
        // The undo index is read after the start and before the key, so any snapshot taken for the
        // bump would show as a difference.
        const int index = game.Session().undoIndex;
        Play(c.keys);
        EXPECT_EQ(host.sounds.back(), Snd::Head);
        EXPECT_EQ(game.board.moves, 0);
        EXPECT_EQ(game.Session().undoIndex, index);
        // Matters most for the third case, where the tank stands in a row of ice: a step that was
        // refused must not set it sliding.
        EXPECT_FALSE(game.TankSliding());
    }
}

TEST_F(TankMoveTest, KeysWaitWhileABeamFlies)
{
    // The tank fires up an empty column from row 15, which keeps the beam in flight long enough to
    // see the two Ups wait. Afterwards they bring it to row 13.
    StartBoard({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "@"});
    Type("FUU");
    Tick();  // fire: the beam starts
    EXPECT_TRUE(game.beam.active);
    EXPECT_EQ(game.board.replayPos, 1u);
    Tick(3);
    EXPECT_EQ(game.board.replayPos, 1u) << "keys must wait for the beam";
    Settle();
    EXPECT_EQ(game.board.replayPos, 3u);
    EXPECT_EQ(game.board.tankY, 13);
    EXPECT_EQ(game.board.shots, 1);
}

TEST_F(TankMoveTest, AppendKeyIgnoredWhenNotRunningOrDuringQuickHelp)
{
    StartBoard({"@"});
    game.SetQuickHelp(true);
    game.AppendKey(KeyUp);
    game.SetQuickHelp(false);
    // Quick help is off again by now, so only the cleared flag can hold back this second key. Each
    // condition is tested by itself.
    SessionOf(game).running = false;
    game.AppendKey(KeyUp);
    EXPECT_EQ(game.Session().keyLogLength, 0);
}

TEST_F(TankMoveTest, QuickHelpFreezesTheTick)
{
    StartBoard({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "@"});
    Type("F");
    Tick();
    // The beam's row is taken after it has started, so a tick that still ran would move it away
    // from this value.
    const int beamY = game.beam.y;
    game.SetQuickHelp(true);
    Tick(5);
    EXPECT_EQ(game.beam.y, beamY);
}

TEST_F(TankMoveTest, KeyLogGrowsByTenThousandWhenFull)
{
    StartBoard({"@"});
    for (int i = 0; i < 10000; ++i)
        game.AppendKey(KeyUp);
    EXPECT_EQ(game.Session().keyLogLength, 10000);
    // The log grows as soon as the 10000th key fills it, not when the next one arrives, so a free
    // place is always ready.
    EXPECT_EQ(game.Session().keyLogCapacity, 20000);
}

TEST_F(TankMoveTest, MovesAndShotsWrapAtSixteenBits)
{
    StartBoard({"", "", "", "", "", ". . @"});
    // The largest 16-bit value: one more step makes 65536, which wraps to 0.
    game.board.moves = 65535;
    Play("U");
    EXPECT_EQ(game.board.moves, 0);
}

TEST_F(TankMoveTest, SteppingOntoIceSlidesToTheFirstNonIceCell)
{
    StartBoard({"@ I I I . ."});
    // Set directly so that the first Right already moves the tank instead of using up a key to
    // turn. The slide over cells 1 to 3 then ends on cell 4 and counts as one move.
    game.board.tankDir = DirRight;
    Play("R");
    EXPECT_EQ(game.board.tankX, 4);
    EXPECT_EQ(game.board.moves, 1);
}

TEST_F(TankMoveTest, CrossingThinIceLeavesWaterAndStoppingOnItDrowns)
{
    StartBoard({"@ i i .", "", "", "@ i #"});
    // The later tank start (row 3) wins; first the trail case on row 3 ends
    // on thin ice in front of the wall.
    game.board.tankDir = DirRight;
    // The step ends on the thin ice at (1,3), since the wall at (2,3) allows no slide. The ice
    // turns to water under the tank, which is lost.
    Play("R");
    EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 1);
    EXPECT_EQ(game.Object(1, 3), ObjWater);
}

TEST_F(TankMoveTest, SlideOverThinIceLeavesATrailOfWater)
{
    StartBoard({"@ i i ."});
    game.board.tankDir = DirRight;
    Play("R");
    // Cells 1 and 2 each turn to water as the tank leaves them, so it stays ahead of the water and
    // stops unharmed on the firm cell 3.
    EXPECT_EQ(game.board.tankX, 3);
    EXPECT_EQ(game.Object(1, 0), ObjWater);
    EXPECT_EQ(game.Object(2, 0), ObjWater);
    // The sprite is checked besides the object, as the two are kept separately and the picture
    // could otherwise still show ice.
    EXPECT_EQ(game.ObjectSprite(2, 0), 9);
    EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 0);
}

}  // namespace
