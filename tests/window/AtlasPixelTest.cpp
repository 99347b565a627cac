// Board painter pixels. Drawing the board from the sprite atlas gives the
// same picture, pixel for pixel, as drawing every sprite from its own
// texture, at all three tile sizes, and takes at most nine draws for a whole
// busy board: three batches (the cells; the tunnel signs over them with the
// tank; the bars), each drawn in an unblended and a blended part. Quick help
// over a level shows the title picture without its call to click the board
// or press F2.
#include "game/draw/TitleLayout.h"
#include "tests/window/BusyBoard.h"
#include "tests/window/PainterFrame.h"
#include "tests/window/XvfbDisplay.h"
#include "tests/support/SessionDoor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

using namespace ZbGame;

namespace {

using namespace Orbwright;

constexpr int kWidth = 870, kHeight = 659;

class DisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override { display_ = std::make_unique<XvfbDisplay>(); }
    void TearDown() override { display_.reset(); }

private:
    std::unique_ptr<XvfbDisplay> display_;
};
const auto* const g_display = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

Frame Draw(GlHarness& gl, TwoDimensional* drawer, BoardPainter& painter, CZbox& game)
{
    return DrawFrame(gl, kWidth, kHeight, drawer, painter, game);
}

size_t Differences(const Frame& a, const Frame& b, size_t* first)
{
    size_t n = 0;
    *first = SIZE_MAX;
    for (size_t i = 0; i < a.pixels.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            if (a.pixels[i + c] != b.pixels[i + c]) {
                if (*first == SIZE_MAX)
                    *first = i / 4;
                ++n;
                break;
            }
    return n;
}

// Pixels that are not the clear colour (the picture really was drawn).
size_t DrawnPixels(const Frame& f)
{
    size_t n = 0;
    for (size_t i = 0; i < f.pixels.size(); i += 4)
        if (!(f.pixels[i] == 0xC3 && f.pixels[i + 1] == 0xC3 && f.pixels[i + 2] == 0xC3))
            ++n;
    return n;
}

struct Layout {
    int tile, inset;
};

// The window's layout for one tile size: board and panel as the game places them.
void LayOut(CZbox& game, const Layout& layout)
{
    game.SetLayout(layout.tile, layout.tile, layout.inset, 8 + 17 * layout.tile);
    game.SetBoardCorner(8);
}

// A GL window, the game's drawer and a painter with the built-in pictures,
// laid out for the parameter's tile size.
class AtlasPixelTest : public ::testing::TestWithParam<Layout> {
protected:
    AtlasPixelTest() { LayOut(game, GetParam()); }
    ~AtlasPixelTest() override
    {
        painter.ReleaseImages(game);
        drawer.reset();
    }

    GlHarness gl{kWidth, kHeight};
    Ref<TwoDimensional> drawer{MakeDrawer(kWidth, kHeight)};
    BoardPainter painter;
    CZbox game;
};

TEST_P(AtlasPixelTest, AtlasAndSeparateTexturesGiveTheSamePicture)
{
    ASSERT_NE(gl.Device(), nullptr) << "no GL device";
    ASSERT_TRUE(LoadPackage(painter, "SPRITE_TEXTURES", true));
    ASSERT_TRUE(LoadPackage(painter, "OPENING_TEXTURES", false));

    for (int screen = 0; screen < 2; ++screen) {
        if (screen == 0)
            SessionOf(game).levelNumber = 0;  // the title picture with its legend
        else
            FillBusyBoard(game);
        painter.SetAtlasEnabled(true);
        const Frame atlas = Draw(gl, drawer.get(), painter, game);
        painter.SetAtlasEnabled(false);
        const Frame separate = Draw(gl, drawer.get(), painter, game);
        const size_t boardArea = size_t(16 * GetParam().tile) * size_t(16 * GetParam().tile);
        EXPECT_GT(DrawnPixels(atlas), boardArea * 9 / 10);
        size_t first = 0;
        const size_t differing = Differences(atlas, separate, &first);
        EXPECT_EQ(differing, 0u) << "tile " << GetParam().tile << (screen ? " board" : " title")
                                 << ": first differing pixel at x " << first % kWidth
                                 << ", y from the bottom " << first / kWidth;
        if (screen == 1) {
            // 256 cells with floors and fills, the tank, crosshair and beam.
            EXPECT_LE(atlas.draws, 9u);
            EXPECT_GT(separate.draws, 100u);
        }
    }
}

// Light pixels (the start line's letters) in the board rows that the title
// picture's rows [top, bottom) cover.
size_t LightPixelsInTitleRows(const Frame& f, const CZbox& game, int top, int bottom)
{
    size_t n = 0;
    const int y0 = game.Layout().boardTop + top * game.Layout().tileHeight / TitleLayout::kTile;
    const int y1 = game.Layout().boardTop + bottom * game.Layout().tileHeight / TitleLayout::kTile;
    for (int y = y0; y < y1; ++y)
        for (int x = game.Layout().boardLeft;
             x < game.Layout().boardLeft + 16 * game.Layout().tileWidth; ++x) {
            const size_t i = (size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4;
            if (f.pixels[i] > 150 && f.pixels[i + 1] > 150 && f.pixels[i + 2] > 150)
                ++n;
        }
    return n;
}

TEST_P(AtlasPixelTest, QuickHelpShowsTheTitlePictureWithoutItsStartLine)
{
    ASSERT_NE(gl.Device(), nullptr) << "no GL device";
    ASSERT_TRUE(LoadPackage(painter, "SPRITE_TEXTURES", true));
    ASSERT_TRUE(LoadPackage(painter, "OPENING_TEXTURES", false));

    using namespace TitleLayout;
    SessionOf(game).levelNumber = 0;
    const Frame opening = Draw(gl, drawer.get(), painter, game);
    EXPECT_GT(LightPixelsInTitleRows(opening, game, kStartLineTop, kStartLineBottom), 100u);

    FillBusyBoard(game);
    game.SetQuickHelp(true);
    const Frame help = Draw(gl, drawer.get(), painter, game);
    EXPECT_EQ(LightPixelsInTitleRows(help, game, kStartLineTop, kStartLineBottom), 0u);
    // The rest of the picture is the opening screen's: the title, the scene
    // and the legend with its labels.
    size_t first = 0;
    Frame above = opening, helpAbove = help;
    const size_t rowBytes = size_t(kWidth) * 4;
    const int coverTop = game.Layout().boardTop + kStartLineTop * game.Layout().tileHeight / kTile;
    const int coverBottom =
        game.Layout().boardTop + kStartLineBottom * game.Layout().tileHeight / kTile + 1;
    for (int y = coverTop - 1; y <= coverBottom; ++y) {
        const size_t at = size_t(kHeight - 1 - y) * rowBytes;
        std::fill(above.pixels.begin() + long(at), above.pixels.begin() + long(at + rowBytes), 0);
        std::fill(helpAbove.pixels.begin() + long(at),
                  helpAbove.pixels.begin() + long(at + rowBytes), 0);
    }
    EXPECT_EQ(Differences(above, helpAbove, &first), 0u)
        << "first differing pixel at x " << first % kWidth << ", y from the bottom "
        << first / kWidth;
}

INSTANTIATE_TEST_SUITE_P(Sizes, AtlasPixelTest,
                         ::testing::Values(Layout{24, 10}, Layout{32, 13}, Layout{40, 17}),
                         [](const auto& info) { return "Tile" + std::to_string(info.param.tile); });

}  // namespace

// The process re-starts itself once with the environment the GL driver needs
// under the sanitizers: software rendering, the leak suppressions for the
// system libraries, and the driver preloaded, because Mesa unloads it when
// the display closes and a leak report could then no longer name it.
int main(int argc, char** argv)
{
    if (!std::getenv("ZB_GL_TEST_ENV")) {
        setenv("ZB_GL_TEST_ENV", "1", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        const char* lsan = std::getenv("LSAN_OPTIONS");
        setenv("LSAN_OPTIONS",
               (std::string("suppressions=") + ZB_LSAN_SUPPRESSIONS + (lsan ? ":" : "") +
                (lsan ? lsan : ""))
                   .c_str(),
               1);
        const char* dri = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";
        if (access(dri, R_OK) == 0) {
            const char* preload = std::getenv("LD_PRELOAD");
            setenv("LD_PRELOAD",
                   (std::string(dri) + (preload ? ":" : "") + (preload ? preload : "")).c_str(), 1);
            const char* asan = std::getenv("ASAN_OPTIONS");
            setenv(
                "ASAN_OPTIONS",
                (std::string(asan ? asan : "detect_leaks=1") + ":verify_asan_link_order=0").c_str(),
                1);
        }
        execv("/proc/self/exe", argv);
        // Without the re-start the tests still run, only less well attributed.
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
