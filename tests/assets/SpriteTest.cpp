// The built-in sprites: size, transparency where the drawing relies on it,
// animation frames that change, and facings and mirror sides the rules use.
#include "AssetReaders.h"

#include <gtest/gtest.h>

#include <string>

using namespace AssetTest;

namespace {

bool TransparentFlag(int n)
{
    return (n >= 2 && n <= 5) || n == 12 || n == 14 || (n >= 16 && n <= 18) ||
           (n >= 20 && n <= 23) || (n >= 36 && n <= 44) || (n >= 52 && n <= 54);
}

Picture Sprite(int n)
{
    auto p =
        DecodePng(ReadFile(std::string(ZB_ASSETS_DIR) + "/sprites/" + std::to_string(n) + ".png"));
    EXPECT_TRUE(p) << "sprite " << n;
    return p ? *p : Picture{};
}

}  // namespace

TEST(Sprites, EverySpriteIs32SquareAndSitsInTheSheet)
{
    auto sheet = DecodePng(ReadFile(std::string(ZB_ASSETS_DIR) + "/Sprites.png"));
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->width, 320);
    ASSERT_EQ(sheet->height, 192);
    for (int n = 1; n <= 57; ++n) {
        Picture s = Sprite(n);
        ASSERT_EQ(s.width, 32) << n;
        ASSERT_EQ(s.height, 32) << n;
        const int ox = (n - 1) % 10 * 32, oy = (n - 1) / 10 * 32;
        int differing = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                differing += s.Pixel(x, y) != sheet->Pixel(ox + x, oy + y);
        EXPECT_EQ(differing, 0) << "sprite " << n << " differs from its sheet cell";
    }
}

TEST(Sprites, TransparencyFollowsTheFlags)
{
    for (int n = 1; n <= 57; ++n) {
        Picture s = Sprite(n);
        if (s.width != 32)
            continue;
        if (TransparentFlag(n)) {
            for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
                EXPECT_EQ(s.Alpha(x, y), 0) << "sprite " << n << " corner " << x << "," << y;
        } else if (n == 55) {
            // The tunnel covers its tile except a window for the colour fill.
            EXPECT_EQ(s.Alpha(0, 0), 255);
            EXPECT_EQ(s.Alpha(31, 31), 255);
            EXPECT_EQ(s.Alpha(16, 16), 0);
            EXPECT_EQ(s.Alpha(12, 12), 0);
        } else {
            int seeThrough = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    seeThrough += s.Alpha(x, y) != 255;
            EXPECT_EQ(seeThrough, 0) << "opaque sprite " << n << " has see-through pixels";
        }
    }
}

TEST(Sprites, AnimationFramesVisiblyDiffer)
{
    for (int first : {6, 9, 16, 36, 39, 42, 24, 27, 30, 33}) {
        Picture frames[3] = {Sprite(first), Sprite(first + 1), Sprite(first + 2)};
        for (int a = 0; a < 3; ++a) {
            const int b = (a + 1) % 3;
            int changed = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    changed += frames[a].Pixel(x, y) != frames[b].Pixel(x, y);
            EXPECT_GT(changed, 20)
                << "frames " << first + a << " and " << first + b << " look alike";
        }
    }
}

// The facing shows in the barrel: solid near the middle of the facing edge,
// not solid at the middle of the opposite edge.
TEST(Sprites, BarrelsPointTheFacing)
{
    struct Case {
        int sprite, dir;
    };
    const Case cases[] = {{2, 1}, {3, 2}, {4, 3}, {5, 4}, {16, 1}, {36, 2}, {39, 3}, {42, 4}};
    // Indexed by direction - 1: up, right, down, left.
    const std::pair<int, int> nearFront[] = {{16, 2}, {29, 16}, {16, 29}, {2, 16}};
    const std::pair<int, int> backEdge[] = {{16, 31}, {0, 16}, {16, 0}, {31, 16}};
    for (Case c : cases) {
        Picture s = Sprite(c.sprite);
        if (s.width != 32)
            continue;
        auto [fx, fy] = nearFront[c.dir - 1];
        auto [bx, by] = backEdge[c.dir - 1];
        EXPECT_EQ(s.Alpha(fx, fy), 255) << "sprite " << c.sprite << " has no barrel at its front";
        EXPECT_LT(s.Alpha(bx, by), 255) << "sprite " << c.sprite << " is solid at its back edge";
    }
}

// Mirror 20 (code 11) reflects beams travelling right or down, so its open
// side looks left and up; each next sprite is a quarter turn clockwise.
TEST(Sprites, MirrorsOpenTowardsTheirReflectingSides)
{
    struct Case {
        int sprite;
        int openX, openY, backX, backY;
    };
    const Case cases[] = {
        {20, 8, 8, 24, 24}, {21, 24, 8, 8, 24}, {22, 24, 24, 8, 8}, {23, 8, 24, 24, 8}};
    for (Case c : cases) {
        Picture s = Sprite(c.sprite);
        EXPECT_EQ(s.Alpha(c.openX, c.openY), 0) << "sprite " << c.sprite;
        EXPECT_EQ(s.Alpha(c.backX, c.backY), 255) << "sprite " << c.sprite;
    }
}
