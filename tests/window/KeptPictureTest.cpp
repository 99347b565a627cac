// Frames drawn from the kept picture (RetainedScene) show, pixel for pixel
// and over the whole window (the menu strip's rows too), what clearing the
// frame and drawing the board in full shows: frame after frame through
// moves, turns, an animation step, beams, a block sliding, the crosshair,
// the sprites from their own textures, a graphics set's sheet, the panel
// picture, tunnel marks, quick help, the title, a resize and a new layout,
// at 96 and at 192 dpi. A frame that changes one cell redraws a few tiles
// only, and a frame that changes nothing redraws none.
#include "framework/render/RetainedScene.h"
#include "framework/render/Texture.h"
#include "tests/window/BusyBoard.h"
#include "tests/window/PainterFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace ZbGame;

namespace {

using namespace Orbwright;

constexpr Colour kGrey = 0xFFC3C3C3u;

// A picture of `width` × `height` whose texels all differ, with alpha in
// steps (some fully opaque, some not), standing in for a graphics set's
// sheet or the control panel.
Texture* Pattern(int width, int height, uint32_t seed)
{
    Texture* texture = Texture::Create(1);
    Image* image = texture ? texture->GetImage(0) : nullptr;
    if (!image || !image->Allocate(uint64_t(width), uint64_t(height)))
        return texture;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t v = uint32_t(x * 7 + y * 13) * 2654435761u + seed;
            const uint32_t alpha = (x / 8 + y / 8) % 3 == 0 ? 0x80u : 0xFFu;
            image->GetPixels()[y * width + x] = alpha << 24 | (v >> 8 & 0xFFFFFFu);
        }
    return texture;
}

struct Screen {
    int width, height, strip, dpi, tile, corner, inset;
};

// Lays the board out as the game's window does at that size and dpi.
void LayOut(CZbox& game, BoardPainter& painter, const Screen& s)
{
    game.SetLayout(s.tile, s.tile, s.inset, s.corner + 17 * s.tile);
    game.SetBoardCorner(s.corner);
    painter.SetDpi(s.dpi, s.dpi);
}

class KeptPictureTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override
    {
        ASSERT_NE(gl.Device(), nullptr) << "no GL device";
        ASSERT_TRUE(LoadPackage(painter, "SPRITE_TEXTURES", true));
        ASSERT_TRUE(LoadPackage(painter, "OPENING_TEXTURES", false));
        painter.SetSlot(2, Pattern(180, 245, 1));
        LayOut(game, painter, GetParam());
        drawer.reset(MakeDrawer(width, height));
    }
    void TearDown() override
    {
        painter.ReleaseImages(game);
        drawer.reset();
    }

    // One frame the way the game draws it: from the kept picture when the
    // scene takes it, else cleared and drawn in full. The whole window's
    // pixels, read before the frame is presented.
    std::vector<uint8_t> Frame(bool kept)
    {
        RenderDevice* device = gl.Device();
        scene.SetEnabled(kept);
        const bool retained = scene.Begin(device, drawer.get(), kGrey, width, height);
        EXPECT_EQ(retained, kept);
        if (!retained) {
            device->ClearDepth(1.0f);
            device->ClearColor(&kGrey);
        }
        Viewport viewport;
        viewport.width = float(width), viewport.height = float(height);
        device->SetViewport(&viewport);
        drawer->Begin(device);
        painter.DrawGame(game, drawer.get());
        scene.End();
        drawer->End();
        std::vector<uint8_t> pixels = gl.ReadWindow();
        device->Present();
        return pixels;
    }

    void Resize(int w, int h)
    {
        width = w, height = h;
        gl.Resize(w, h);
        const float pos[2] = {0, 0}, size[2] = {float(w), float(h)};
        drawer->SetRect(pos, size);
    }

    int width = GetParam().width, height = GetParam().height;
    GlHarness gl{width, height, GetParam().strip};
    Ref<TwoDimensional> drawer;
    BoardPainter painter;
    CZbox game;
    RetainedScene scene;
};

// The first pixel where two pictures differ, as "x, y from the top", or "".
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width,
                            int rows, size_t* count)
{
    *count = 0;
    std::string first;
    if (a.size() != b.size())
        return "sizes differ";
    for (size_t i = 0; i < a.size(); i += 4)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) {
            if (first.empty()) {
                const size_t pixel = i / 4;
                first = std::to_string(pixel % size_t(width)) + ", " +
                        std::to_string(rows - 1 - int(pixel / size_t(width)));
            }
            ++*count;
        }
    return first;
}

TEST_P(KeptPictureTest, ShowsWhatAFullRedrawShowsFrameAfterFrame)
{
    const Screen& s = GetParam();
    const int t = s.tile, left = s.corner, top = s.corner, in = s.inset;
    // Each step changes the board; `cells` is how many board cells at most
    // it changes (0: nothing at all; -1: anything).
    struct Step {
        const char* what;
        int cells;
        std::function<void()> apply;
    };
    const auto beamAlongRow = [&](int row, int fromX, int toX) {
        game.beam.active = 1, game.beam.drawn = 1, game.beam.turned = 0;
        game.beam.fromTank = 1, game.beam.colour = kTankBeamColour;
        game.beam.segment1 = {left + fromX * t, top + row * t + in, left + toX * t,
                              top + (row + 1) * t - in};
    };
    const std::vector<Step> steps = {
        {"title picture", -1, [] {}},
        {"title, idle", 0, [] {}},
        {"busy board", -1,
         [&] {
             FillBusyBoard(game);
             game.Object(1, 1) = ObjWater;
             game.ObjectSprite(1, 1) = 9;
         }},
        {"board, idle", 0, [] {}},
        {"animation step", -1, [&] { game.AnimationStep(); }},
        {"crosshair gone", -1, [&] { game.SetCrosshairCountdown(0); }},
        {"tank moves", 2, [&] { ++game.board.tankX; }},
        {"tank turns", 1, [&] { game.board.tankDir = (game.board.tankDir + 1) % 4; }},
        {"beam gone", 3, [&] { game.beam.active = 0; }},
        {"a beam along row 4", 12, [&] { beamAlongRow(4, 2, 14); }},
        {"the beam reaches further", 3, [&] { beamAlongRow(4, 2, 16); }},
        {"beam gone again", 14, [&] { game.beam.active = 0; }},
        {"a block slides from (3, 12)", 2,
         [&] {
             game.Object(4, 12) = game.Object(3, 12), game.Object(3, 12) = 0;
             game.ObjectSprite(4, 12) = 14, game.ObjectSprite(3, 12) = 1;
         }},
        {"and slides on", 2,
         [&] {
             game.Object(5, 12) = game.Object(4, 12), game.Object(4, 12) = 0;
             game.ObjectSprite(5, 12) = 14, game.ObjectSprite(4, 12) = 1;
         }},
        {"the same sprite again", 0, [&] { game.ObjectSprite(5, 12) = 14; }},
        {"tunnel marks off", -1, [&] { game.SetOption(Command::TunnelMarks, false); }},
        {"panel picture", -1, [&] { painter.SetSlot(2, Pattern(180, 245, 2)); }},
        {"sprites from their own textures", -1, [&] { painter.SetAtlasEnabled(false); }},
        {"a graphics set's sheet", -1,
         [&] {
             painter.SetSlot(3, Pattern(320, 192, 3));
             game.SetSheetMode(2);
             game.BuildSpriteTable();
         }},
        {"the built-in sprites again", -1,
         [&] {
             game.SetSheetMode(0);
             painter.SetAtlasEnabled(true);
         }},
        {"quick help", -1, [&] { game.SetQuickHelp(true); }},
        {"quick help off", -1, [&] { game.SetQuickHelp(false); }},
        {"a larger window and layout", -1,
         [&] {
             Resize(width + 261 * s.dpi / 96, height + 256 * s.dpi / 96);
             LayOut(game, painter, Screen{0, 0, 0, s.dpi, s.tile * 5 / 3, s.corner, s.inset});
         }},
        {"larger, idle", 0, [] {}},
        {"back to the first size", -1,
         [&] {
             Resize(s.width, s.height);
             LayOut(game, painter, s);
         }},
        {"forgotten kept picture", -1, [&] { scene.Invalidate(); }},
        {"back to the title", -1, [&] { SessionOf(game).levelNumber = 0; }},
    };
    int frame = 0;
    for (const Step& step : steps) {
        step.apply();
        const std::vector<uint8_t> kept = Frame(true);
        const uint64_t redrawn = scene.TilesRedrawn(), tiles = scene.TileCount();
        const std::vector<uint8_t> full = Frame(false);
        size_t count = 0;
        const std::string first = FirstDifference(kept, full, width, height + s.strip, &count);
        EXPECT_EQ(count, 0u) << "frame " << frame << " (" << step.what << "): " << count
                             << " pixels differ, the first at " << first;
        if (step.cells == 0) {
            EXPECT_EQ(redrawn, 0u) << "frame " << frame << " (" << step.what << ")";
        }
        if (step.cells > 0) {
            // A cell reaches into at most (tile / 16 + 2)² tiles.
            const uint64_t perCell =
                uint64_t((t / RetainedScene::kTile + 2) * (t / RetainedScene::kTile + 2));
            EXPECT_GT(redrawn, 0u) << "frame " << frame << " (" << step.what << ")";
            EXPECT_LE(redrawn, uint64_t(step.cells) * perCell)
                << "frame " << frame << " (" << step.what << ") of " << tiles << " tiles";
        }
        ++frame;
    }
}

// 96 dpi: the small window (609 × 403 below a 20-pixel menu strip); 192 dpi:
// the same doubled.
INSTANTIATE_TEST_SUITE_P(Dpi, KeptPictureTest,
                         ::testing::Values(Screen{609, 403, 20, 96, 24, 8, 10},
                                           Screen{1218, 806, 40, 192, 48, 16, 20}),
                         [](const auto& info) { return std::to_string(info.param.dpi) + "Dpi"; });

}  // namespace
