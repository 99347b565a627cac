// The laser: what each object does to the beam, reflections, pushes and
// the drawn segments.
#include "GameFixture.h"

using namespace ZbGame;

namespace {

using BeamTest = GameTest;

TEST_F(BeamTest, ShotAtTheBoardEdgeEndsAtOnceButCostsAShotAndASnapshot)
{
    StartBoard({"@"});
    Play("F");
    EXPECT_FALSE(game.beam.active);
    EXPECT_EQ(game.board.shots, 1);
    EXPECT_EQ(game.Session().undoIndex, 1);
    EXPECT_FALSE(host.MenuGrayed(Command::Undo));
}

TEST_F(BeamTest, MirrorReflectsOnItsMirrorSideAndIsPushedFromTheOthers)
{
    // Travelling right into mirror 11: turned upward.
    StartBoard(Rows({{5, "@ . . M1"}}));
    Play("R");
    Type("F");
    Tick(3);  // first step at once, then one cell per tick
    EXPECT_EQ(game.beam.x, 3);
    EXPECT_EQ(game.beam.dir, DirUp);
    EXPECT_EQ(game.beam.turned, 1);
    EXPECT_EQ(host.sounds.back(), Snd::Deflect);
    Settle();
    EXPECT_EQ(At(3, 5), 11);

    // Travelling up into mirror 11 from below: pushed up one cell.
    StartBoard(Rows({{5, ". . . M1"}, {8, ". . . @"}}));
    Play("F");
    EXPECT_EQ(At(3, 5), ObjGround);
    EXPECT_EQ(At(3, 4), 11);
    EXPECT_EQ(game.ObjectSprite(3, 4), 20);
    EXPECT_EQ(host.sounds.back(), Snd::Push2);
}

// A mirror that is sliding when the beam reaches it sends the beam one
// cell further within the same step.
TEST_F(BeamTest, MirrorSlidingOnItsCellTakesTheBeamOneMoreCell)
{
    StartBoard(Rows({{4, ". . . M1"}, {10, "@"}}));
    game.Floor(3, 4) = ObjIce;
    game.AddSlide({3, 4, 0, 1, 1});
    game.StartBeam(2, 4, DirRight, true);
    EXPECT_EQ(game.beam.x, 3);
    EXPECT_EQ(game.beam.y, 3);
    EXPECT_EQ(game.beam.dir, DirUp);
    EXPECT_TRUE(game.beam.active);
    // Without a slide on the mirror's cell the step ends on the mirror.
    StartBoard(Rows({{4, ". . . M1"}, {10, "@"}}));
    game.StartBeam(2, 4, DirRight, true);
    EXPECT_EQ(game.beam.x, 3);
    EXPECT_EQ(game.beam.y, 4);
}

TEST_F(BeamTest, BeamBouncedBackOntoTheTankDestroysIt)
{
    StartBoard(Rows({{2, "M3 . . M4"}, {5, "@ . . M1"}}));
    Play("RF");
    EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 1);
    EXPECT_FALSE(game.Session().running);
    EXPECT_EQ(host.sounds.back(), Snd::Die);
}

TEST_F(BeamTest, AntiTankHitOnItsFrontIsDestroyedFromElsewherePushed)
{
    // Each frontal hit comes round a mirror, which also hides the tank from
    // the gun's line of fire.
    struct Case {
        std::vector<std::string> rows;
        const char* keys;
        int gx, gy;  // where the gun is afterwards
        uint8_t code, sprite;
        int sound;
    } cases[] = {
        {Rows({{0, "@ . M4"}, {3, ". . A^"}}), "RF", 2, 3, ObjSolid, 54, Snd::Anti1},
        {Rows({{5, ". . Av"}, {8, "@ . M1"}}), "RF", 2, 5, ObjSolid, 12, Snd::Anti1},
        {Rows({{2, ". . A> . . M4"}, {5, ". . . . . @"}}), "F", 2, 2, ObjSolid, 52, Snd::Anti1},
        {Rows({{2, ". . . . . M3 . . A<"}, {5, ". . . . . @"}}), "F", 8, 2, ObjSolid, 53,
         Snd::Anti1},
        {Rows({{3, "@ . . A^"}}), "RF", 4, 3, ObjAntiUp, 16, Snd::Push3},
        {Rows({{3, "@ . . Av"}}), "RF", 4, 3, ObjAntiDown, 39, Snd::Push3},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        StartBoard(c.rows);
        Play(c.keys);
        EXPECT_EQ(At(c.gx, c.gy), c.code) << i;
        EXPECT_EQ(game.ObjectSprite(c.gx, c.gy), c.sprite) << i;
        EXPECT_EQ(host.CountSounds(c.sound), 1) << i;
        EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 0) << i;
    }
}

TEST_F(BeamTest, RotaryMirrorHitOnItsBackTurnsOneStepAndStopsTheBeam)
{
    StartBoard(Rows({{5, ". . . R1"}, {8, ". . . @"}}));
    Play("F");
    EXPECT_EQ(At(3, 5), 21);
    EXPECT_EQ(game.ObjectSprite(3, 5), 48);
    EXPECT_TRUE(std::find(host.sounds.begin(), host.sounds.end(), Snd::Rotate) !=
                host.sounds.end());
    Play("F");
    EXPECT_EQ(At(3, 5), 22);
    host.sounds.clear();
    Play("F");  // 22 reflects a beam travelling up: to the right
    EXPECT_EQ(At(3, 5), 22);
    EXPECT_TRUE(std::find(host.sounds.begin(), host.sounds.end(), Snd::Deflect) !=
                host.sounds.end());
}

TEST_F(BeamTest, BlockPushedOntoIceKeepsSlidingAndStopsOnTheFirstOtherCell)
{
    StartBoard(Rows({{4, "@ B I I I . ."}}));
    Play("RF");
    EXPECT_EQ(At(1, 4), ObjGround);
    EXPECT_EQ(At(5, 4), ObjBlock);
    EXPECT_EQ(At(4, 4), ObjIce);
    EXPECT_EQ(game.ObjectSprite(4, 4), 56);
    EXPECT_FALSE(game.ObjectsSliding());
}

TEST_F(BeamTest, BlockThatCannotMoveStaysAndLaser2Sounds)
{
    const std::pair<const char*, int> cases[] = {
        {"@ B #", 1}, {"@ B B", 1}, {"@ . . . . . . . . . . . . . . B", 15}};
    for (const auto& [row, bx] : cases) {
        StartBoard(Rows({{4, row}}));
        Play("RF");
        EXPECT_EQ(At(bx, 4), ObjBlock) << row;
        EXPECT_EQ(host.sounds.back(), Snd::Laser2) << row;
    }
}

TEST_F(BeamTest, SolidBlockStopsBricksAreDestroyed)
{
    StartBoard(Rows({{4, "@ . #"}}));
    Play("RF");
    EXPECT_EQ(At(2, 4), ObjSolid);
    EXPECT_EQ(host.sounds.back(), Snd::Laser2);

    StartBoard(Rows({{4, "@ . %"}}));
    Play("RF");
    EXPECT_EQ(At(2, 4), ObjGround);
    EXPECT_EQ(game.ObjectSprite(2, 4), 1);
    EXPECT_EQ(host.sounds.back(), Snd::Bricks);
}

TEST_F(BeamTest, BeamPassesCrystalWaterIceMoversFlagAndTunnels)
{
    StartBoard(Rows({{4, "@ . C ~ I ^ F T0 i . > < v T0 . %"}}));
    Play("RF");
    EXPECT_EQ(At(15, 4), ObjGround) << "the bricks at the far end were hit";
    EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 0);
}

TEST_F(BeamTest, SegmentsOfAStraightAndATurnedCell)
{
    StartBoard(Rows({{5, "@ . . M1"}}));
    Play("R");
    Type("F");
    Tick();
    // Beam at (1,5) travelling right: horizontal bar.
    const int px = game.Layout().boardLeft + 1 * 32, py = game.Layout().boardTop + 5 * 32,
              i = game.Layout().beamInset;
    EXPECT_EQ(game.beam.x, 1);
    EXPECT_EQ(game.beam.segment1.left, px);
    EXPECT_EQ(game.beam.segment1.top, py + i);
    EXPECT_EQ(game.beam.segment1.right, px + 32);
    EXPECT_EQ(game.beam.segment1.bottom, py + 32 - i);
    EXPECT_EQ(game.beam.drawn, 1);
    Tick(2);
    ASSERT_EQ(game.beam.x, 3);
    const int mx = game.Layout().boardLeft + 3 * 32;
    // Incoming half from the left, outgoing half upward.
    EXPECT_EQ(game.beam.segment1.left, mx);
    EXPECT_EQ(game.beam.segment1.right, mx + 16);
    EXPECT_EQ(game.beam.segment2.left, mx + i);
    EXPECT_EQ(game.beam.segment2.top, py);
    EXPECT_EQ(game.beam.segment2.bottom, py + 16);
}

}  // namespace
