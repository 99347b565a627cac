// Sliding objects, the tank slide, water, bridges and tunnels.
#include "GameFixture.h"

using namespace ZbGame;

namespace {

using MotionTest = GameTest;

TEST_F(MotionTest, SlidingBlockStopsInFrontOfTheTank)
{
    // Pushed onto a row of ice: it stops on the first cell that is not ice.
    StartBoard(Rows({{4, "@ B I I I I I I"}}));
    // R only turns the tank, F fires. The block leaves (1,4), crosses the ice at x = 2 to 7 and
    // rests on the ground at x = 8.
    Play("RF");
    Settle();
    EXPECT_EQ(At(8, 4), ObjBlock);
    EXPECT_EQ(At(7, 4), ObjIce);
    StartBoard(Rows({{4, "@ B I I I I I I"}}));
    game.board.tankX = 5;
    game.board.tankY = 4;
    game.board.tankDir = DirRight;
    // A block already sliding toward the tank stops in front of it.
    game.Object(2, 4) = ObjBlock;
    game.ObjectSprite(2, 4) = 14;
    game.Floor(2, 4) = ObjIce;
    game.FloorSprite(2, 4) = 56;
    // Column, row, then the step in x and y: this block moves right, one cell at a time.
    game.AddSlide({2, 4, 1, 0, 1});
    Tick(5);
    // The tank stands at x = 5 on ice, so the block gets from 2 to 4 and only the tank can have
    // stopped it there.
    EXPECT_EQ(At(4, 4), ObjBlock);
    EXPECT_FALSE(game.ObjectsSliding());
}

TEST_F(MotionTest, BlockOnThinIceNextToAWallSinksIntoABridge)
{
    // The wall at (3,4) holds the block on the thin ice at (2,4), so it sinks there instead of
    // sliding on.
    StartBoard(Rows({{4, "@ B i #"}}));
    Play("RF");
    Settle();
    EXPECT_EQ(At(2, 4), ObjGround);
    // The object code alone reads as plain ground; sprite 19 on both layers is what shows the
    // bridge.
    EXPECT_EQ(game.ObjectSprite(2, 4), 19);
    EXPECT_EQ(game.FloorSprite(2, 4), 19);
    EXPECT_TRUE(std::find(host.sounds.begin(), host.sounds.end(), Snd::Sink) != host.sounds.end());
    // The tank can cross the bridge.
    EXPECT_TRUE(game.CanEnter(2, 4));
}

TEST_F(MotionTest, MirrorOverThinIceLeavesWaterAndSinksWhereItStops)
{
    StartBoard(Rows({{4, "@ M3 i i i #"}}));
    Play("RF");
    Settle();
    // The mirror crosses x = 2 and 3 and is stopped at 4 by the wall. The cells it left have
    // turned to water, and the last one has swallowed it.
    for (int x = 2; x <= 4; ++x)
        EXPECT_EQ(At(x, 4), ObjWater) << x;
}

TEST_F(MotionTest, BlockIntoWaterBecomesABridgeOtherObjectsAreLost)
{
    StartBoard(Rows({{4, "@ B ~"}}));
    Play("RF");
    EXPECT_EQ(At(2, 4), ObjGround);
    EXPECT_EQ(game.ObjectSprite(2, 4), 19);
    StartBoard(Rows({{4, "@ M3 ~"}}));
    Play("RF");
    // Still water, so no bridge was made, and the empty (1,4) shows that the mirror did move and
    // was lost.
    EXPECT_EQ(At(2, 4), ObjWater);
    EXPECT_EQ(At(1, 4), ObjGround);
}

TEST_F(MotionTest, PushIntoTunnelWithFreePartnerComesOutThere)
{
    StartBoard(Rows({{4, "@ B T0 . . . . . T0 ."}}));
    Play("RF");
    EXPECT_EQ(At(8, 4), ObjBlock);
    // While an object covers a tunnel, the floor layer keeps the tunnel's number, 64 here, and its
    // sprite.
    EXPECT_EQ(game.Floor(8, 4), 64);
    EXPECT_EQ(game.FloorSprite(8, 4), 55);
    EXPECT_EQ(At(2, 4), 64);
}

TEST_F(MotionTest, ObjectPushedOffATunnelExitLeavesTheTunnel)
{
    StartBoard(Rows({{4, "@ B T0 . . . . . T0 ."}}));
    Play("RF");
    ASSERT_EQ(At(8, 4), ObjBlock);
    Play("F");  // the beam passes the tunnel at (2,4) and pushes the block on
    EXPECT_EQ(At(9, 4), ObjBlock);
    // Once uncovered, the tunnel returns from the floor layer to the object layer, sprite
    // included.
    EXPECT_EQ(At(8, 4), 64);
    EXPECT_EQ(game.ObjectSprite(8, 4), 55);
}

TEST_F(MotionTest, CoveredPartnerKeepsTheObjectWaitingUntilItIsFreed)
{
    StartBoard(Rows({{4, "@ B T0 . . . . . T0 ."}}));
    // A block stands on the partner at (8,4).
    game.Object(8, 4) = ObjBlock;
    game.ObjectSprite(8, 4) = 14;
    game.Floor(8, 4) = 64;
    game.FloorSprite(8, 4) = 55;
    Play("RF");
    EXPECT_EQ(At(2, 4), ObjBlock) << "waits on the entrance";
    // A waiting object has 65 beneath it, where one that has come out has 64.
    EXPECT_EQ(game.Floor(2, 4), 65);
    // The covering block is moved away: the waiting one comes out.
    game.MoveObject(8, 4, 0, 1, Snd::Push1);
    // Two different blocks: the cover now at (8,5), and at (8,4) the one that waited at (2,4). The
    // entrance is a bare tunnel again, with nothing left on its floor layer.
    EXPECT_EQ(At(8, 5), ObjBlock);
    EXPECT_EQ(At(8, 4), ObjBlock);
    EXPECT_EQ(game.Floor(8, 4), 64);
    EXPECT_EQ(At(2, 4), 64);
    EXPECT_EQ(game.Floor(2, 4), 0);
    EXPECT_EQ(game.ObjectSprite(2, 4), 55);
}

TEST_F(MotionTest, TankWaitsOnACoveredTunnelAndComesOutWithoutAMoveOrUndoStep)
{
    StartBoard(Rows({{1, ". . B"}, {4, ". . T0"}, {5, ". . @"}}));
    game.Object(2, 1) = ObjBlock;
    game.Floor(2, 1) = 64;
    game.FloorSprite(2, 1) = 55;
    Play("U");
    ASSERT_EQ(game.board.tankWaiting, 1);
    EXPECT_EQ(game.board.tankY, 4);
    // Taken after the tank has entered the tunnel, so the difference checked below covers the shot
    // and the coming out alone.
    const int index = game.Session().undoIndex;
    host.sounds.clear();
    Play("F");
    EXPECT_EQ(game.board.tankY, 1);
    EXPECT_EQ(game.board.moves, 1);
    EXPECT_EQ(game.Session().undoIndex, index + 1) << "only the shot's snapshot";
    EXPECT_EQ(host.CountSounds(Snd::Move), 1);
    EXPECT_EQ(At(2, 0), ObjBlock);
}

TEST_F(MotionTest, LoneTunnelSwallowsObjectsAndDestroysTheTank)
{
    StartBoard(Rows({{4, "@ B T0"}}));
    Play("RF");
    EXPECT_EQ(At(2, 4), 64);
    EXPECT_EQ(At(1, 4), ObjGround);
    StartBoard(Rows({{4, "@ T0"}}));
    // The first R turns the tank, the second drives it into the tunnel.
    Play("RR");
    EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 1);
}

TEST_F(MotionTest, SixteenthSlidingObjectStaysWherePushed)
{
    StartBoard(Rows({{4, "@ B I I"}}));
    // Fifteen different columns, because a second entry for the same cell would overwrite the
    // first and not fill another place.
    for (int i = 0; i < 15; ++i)
        game.AddSlide({i, 10, 0, 0, 1});
    ASSERT_EQ(game.slideCount, 15);
    // No entry has this cell yet, so it is the full list that turns it away.
    game.AddSlide({3, 3, 1, 0, 1});
    EXPECT_EQ(game.slideCount, 15);
    game.StopAllMotion();
    game.AddSlide({0, 10, 0, 1, 1});
    game.AddSlide({0, 10, 1, 0, 1});  // same cell: overwritten
    EXPECT_EQ(game.slideCount, 1);
    // Entries count from 1, so this is the only one left, now with the second call's direction.
    EXPECT_EQ(game.slides[1].dx, 1);
}

TEST_F(MotionTest, TankMoverPushesTheTankAndTheTickTakesNoKeyMeanwhile)
{
    StartBoard(Rows({{4, "> > > ."}, {5, "@"}}));
    Type("UL");
    Tick();  // step onto the mover at (0,4); the cell rule pushes at once
    EXPECT_EQ(game.board.tankX, 1);
    EXPECT_TRUE(game.movedByForce) << "no key until the push is over";
    Settle();
    EXPECT_EQ(game.board.tankX, 3);
    EXPECT_EQ(game.board.tankDir, DirLeft);
    // The step onto the mover is the one move: being pushed from x = 0 to 3 costs none, and the
    // waiting L only turns the tank.
    EXPECT_EQ(game.board.moves, 1);
}

}  // namespace
