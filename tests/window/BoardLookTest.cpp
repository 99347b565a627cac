// What the drawn board shows a player, read from the pixels: tunnel pairs
// tell apart without colour (the marks), a block in a tunnel keeps the
// tunnel's colour in view, and sprites are sharp where a tile is a whole
// number of sprite texels.
#include "game/CZbox.h"
#include "game/ObjectTables.h"
#include "tests/window/PainterFrame.h"
#include "tests/support/SessionDoor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace ZbGame;

namespace {

constexpr int kSide = 1100;  // room for a 16 × 16 board of 64-pixel tiles
constexpr int kMargin = 8;
constexpr uint8_t kMovableBlockCode = 5, kMovableBlockSprite = 14;

struct Cells {
    const Frame& frame;
    int tile;
    // RGB of window pixel (x, y), y counted from the top.
    const uint8_t* At(int x, int y) const
    {
        return &frame.pixels[(size_t(kSide - 1 - y) * kSide + size_t(x)) * 4];
    }
    double Grey(int x, int y) const
    {
        const uint8_t* p = At(x, y);
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    }
    // Pixels of two cells whose grey differs strongly (by 100 of 255 levels
    // or more): what a player who sees no hue can still tell apart.
    int StrongGreyDifferences(int ax, int ay, int bx, int by) const
    {
        int n = 0;
        for (int dy = 0; dy < tile; ++dy)
            for (int dx = 0; dx < tile; ++dx)
                if (std::abs(Grey(kMargin + ax * tile + dx, kMargin + ay * tile + dy) -
                             Grey(kMargin + bx * tile + dx, kMargin + by * tile + dy)) >= 100)
                    ++n;
        return n;
    }
    // Pixels of two cells that differ at all.
    int Differences(int ax, int ay, int bx, int by) const
    {
        int n = 0;
        for (int dy = 0; dy < tile; ++dy)
            for (int dx = 0; dx < tile; ++dx) {
                const uint8_t* a = At(kMargin + ax * tile + dx, kMargin + ay * tile + dy);
                const uint8_t* b = At(kMargin + bx * tile + dx, kMargin + by * tile + dy);
                n += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
            }
        return n;
    }
};

class BoardLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(gl_.Device(), nullptr) << "no GL device";
        drawer_.reset(MakeDrawer(kSide, kSide));
        ASSERT_TRUE(LoadPackage(painter_, "SPRITE_TEXTURES", true));
    }
    void TearDown() override
    {
        painter_.ReleaseImages(game_);
        drawer_.reset();
    }
    // Plain ground, the tank in the far corner, nothing flying.
    void ClearBoard(int tile)
    {
        game_.SetLayout(tile, tile, tile * 5 / 12, kMargin + 17 * tile);
        game_.SetBoardCorner(kMargin);
        SessionOf(game_).levelNumber = 1;
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y) {
                game_.Object(x, y) = game_.Floor(x, y) = 0;
                game_.ObjectSprite(x, y) = game_.FloorSprite(x, y) = 1;
            }
        game_.board.tankX = game_.board.tankY = 15;
        game_.board.tankDir = 0;
        game_.SetCrosshairCountdown(0);
        game_.beam.active = 0;
    }
    void PutTunnel(int x, int y, int id)
    {
        game_.Object(x, y) = uint8_t(64 + 2 * id);
        game_.ObjectSprite(x, y) = kTunnelSprite;
    }
    Frame Draw() { return DrawFrame(gl_, kSide, kSide, drawer_.get(), painter_, game_); }

    GlHarness gl_{kSide, kSide};
    Orbwright::Ref<Orbwright::TwoDimensional> drawer_;
    BoardPainter painter_;
    CZbox game_;
};

// Every tunnel id twice: partners are drawn alike, and any two ids differ
// by at least one pip's dark outline in grey alone, at every tile size. Without the
// marks no pixel of green and cyan differs strongly.
TEST_F(BoardLook, TunnelPairsDifferInGreyAndPartnersMatch)
{
    for (int tile : {24, 32, 40, 48}) {
        ClearBoard(tile);
        for (int id = 0; id < 8; ++id) {
            PutTunnel(id, 2, id);
            PutTunnel(id, 5, id);
        }
        game_.SetOption(Command::TunnelMarks, true);
        const Frame frame = Draw();
        const Cells cells{frame, tile};
        const int pipOutline = 4 * (tile / 7);
        for (int a = 0; a < 8; ++a) {
            EXPECT_EQ(cells.StrongGreyDifferences(a, 2, a, 5), 0)
                << "tile " << tile << ": partners " << a << " differ";
            for (int b = a + 1; b < 8; ++b)
                EXPECT_GE(cells.StrongGreyDifferences(a, 2, b, 2), pipOutline)
                    << "tile " << tile << ": tunnels " << a << " and " << b
                    << " look alike in grey";
        }
    }
}

TEST_F(BoardLook, TunnelMarksCanBeTurnedOff)
{
    ClearBoard(32);
    PutTunnel(0, 0, 1);
    PutTunnel(1, 0, 3);
    game_.SetOption(Command::TunnelMarks, false);
    const Frame plain = Draw();
    game_.SetOption(Command::TunnelMarks, true);
    const Frame marked = Draw();
    // The plain look: green and cyan alike in grey; the marks tell them apart.
    EXPECT_EQ((Cells{plain, 32}.StrongGreyDifferences(0, 0, 1, 0)), 0);
    EXPECT_GE((Cells{marked, 32}.StrongGreyDifferences(0, 0, 1, 0)), 16);
}

// A crate pushed into a tunnel covers its window; the tunnel's colour still
// shows round the cell.
TEST_F(BoardLook, BlockInATunnelShowsTheTunnelColour)
{
    const int tile = 24;
    ClearBoard(tile);
    game_.Object(3, 3) = kMovableBlockCode;
    game_.ObjectSprite(3, 3) = kMovableBlockSprite;
    game_.Floor(3, 3) = uint8_t(64 + 2 * 2);  // blue
    game_.FloorSprite(3, 3) = kTunnelSprite;
    const Frame frame = Draw();
    const Cells cells{frame, tile};
    int blue = 0;
    for (int dy = 0; dy < tile; ++dy)
        for (int dx = 0; dx < tile; ++dx) {
            const uint8_t* p = cells.At(kMargin + 3 * tile + dx, kMargin + 3 * tile + dy);
            if (p[0] == 0 && p[1] == 0 && p[2] == 255)
                ++blue;
        }
    EXPECT_GE(blue, 4 * (tile - 2)) << "the tunnel's colour is hidden under the block";
}

// At 64-pixel tiles each sprite texel is a sharp 2 × 2 block: the picture
// equals the 32-pixel one (drawn texel for texel) scaled up by repetition.
TEST_F(BoardLook, SpritesAreSharpAtWholeMultiplesOfTheirSize)
{
    ClearBoard(32);
    game_.Object(1, 1) = kMovableBlockCode;
    game_.ObjectSprite(1, 1) = kMovableBlockSprite;
    const Frame small = Draw();
    ClearBoard(64);
    game_.Object(1, 1) = kMovableBlockCode;
    game_.ObjectSprite(1, 1) = kMovableBlockSprite;
    const Frame large = Draw();
    const Cells s{small, 32}, l{large, 64};
    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint8_t* a = s.At(kMargin + 32 + x / 2, kMargin + 32 + y / 2);
            const uint8_t* b = l.At(kMargin + 64 + x, kMargin + 64 + y);
            if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2])
                ++differing;
        }
    EXPECT_EQ(differing, 0) << "the 64-pixel crate is smoothed, not sharp";
}

// The editor draws the tank only on a tank start: a level with none shows
// the piece placed where play would put the tank (the bottom middle) as
// that piece looks anywhere else. With a start, the tank stands on it.
TEST_F(BoardLook, TheEditorHidesNoPieceUnderATanklessLevelsTankPlace)
{
    const int tile = 32;
    ClearBoard(tile);
    LevelRecord record{};
    record.board[CellIndex(6, 15)] = record.board[CellIndex(7, 15)] = ObjBricks;
    game_.ShowEditorBoard(record);
    ASSERT_EQ(game_.board.tankX, 7);
    ASSERT_EQ(game_.board.tankY, 15);
    Frame frame = Draw();
    EXPECT_EQ((Cells{frame, tile}.Differences(7, 15, 6, 15)), 0)
        << "the bricks at the tank's place are covered";

    record.board[CellIndex(3, 3)] = ObjTankStart;
    game_.ShowEditorBoard(record);
    frame = Draw();
    EXPECT_GT((Cells{frame, tile}.Differences(3, 3, 4, 3)), tile) << "no tank on its start";
    EXPECT_EQ((Cells{frame, tile}.Differences(7, 15, 6, 15)), 0);
}

}  // namespace
