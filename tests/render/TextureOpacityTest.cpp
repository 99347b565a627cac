// Texture::RegionOpaque: which texel rectangles of a picture are fully
// opaque, as the 2D drawer asks before it turns blending off.
#include "framework/core/Ref.h"
#include "framework/render/Texture.h"

#include <gtest/gtest.h>

namespace Orbwright {
namespace {

// 16 × 8, opaque except one half-transparent texel at (9, 5).
Texture* MakeTextureWithOneTranslucentTexel(bool hasAlpha)
{
    Texture* t = Texture::Create(1);
    Image* image = t->GetImage(0);
    uint32_t* pixels = image->Allocate(16, 8);
    for (int i = 0; i < 16 * 8; ++i)
        pixels[i] = 0xFF336699u;
    pixels[5 * 16 + 9] = 0x80336699u;
    image->SetHasAlpha(hasAlpha);
    return t;
}

TEST(TextureOpacityTest, RectanglesAroundTheTranslucentTexel)
{
    const Ref<Texture> t(MakeTextureWithOneTranslucentTexel(true));
    struct Case {
        int64_t x0, y0, x1, y1;
        bool opaque;
    };
    const Case cases[] = {
        {0, 0, 15, 7, false},                                            // the whole picture
        {9, 5, 9, 5, false},                                             // the texel alone
        {0, 0, 8, 7, true},                                              // left of it
        {10, 0, 15, 7, true},                                            // right of it
        {0, 0, 15, 4, true},                                             // above it
        {0, 6, 15, 7, true},                                             // below it
        {8, 4, 10, 6, false},                                            // around it
        {9, 0, 9, 7, false},                                             // its column
        {-1, 0, 8, 7, false},                                            // reaching outside
        {0, 0, 16, 7, false}, {0, 0, 8, 8, false}, {8, 0, 2, 7, false},  // inverted
    };
    for (const Case& c : cases)
        EXPECT_EQ(t->RegionOpaque(c.x0, c.y0, c.x1, c.y1), c.opaque)
            << c.x0 << "," << c.y0 << " .. " << c.x1 << "," << c.y1;
}

TEST(TextureOpacityTest, PictureWithoutAlphaIsOpaqueWhateverItsAlphaBytes)
{
    Texture* t = MakeTextureWithOneTranslucentTexel(false);
    EXPECT_TRUE(t->RegionOpaque(0, 0, 15, 7));
    EXPECT_FALSE(t->RegionOpaque(0, 0, 16, 7));
    t->Release();
    const Ref<Texture> empty(Texture::Create(1));
    EXPECT_FALSE(empty->RegionOpaque(0, 0, 0, 0));
}

TEST(TextureOpacityTest, ReleaseHardwareForgetsTheTable)
{
    const Ref<Texture> t(MakeTextureWithOneTranslucentTexel(true));
    ASSERT_TRUE(t->RegionOpaque(0, 0, 8, 7));
    t->GetImage(0)->GetPixels()[0] = 0x00000000u;
    t->ReleaseHardware();
    EXPECT_FALSE(t->RegionOpaque(0, 0, 8, 7));
    EXPECT_TRUE(t->RegionOpaque(1, 0, 8, 7));
}

}  // namespace
}  // namespace Orbwright
