// Image bounds: spans and pixels never reach outside the block.
#include "framework/render/image/Image.h"

#include <gtest/gtest.h>

using namespace Orbwright;

TEST(Image, SpansAndPixelsStayInside)
{
    Image image;
    ASSERT_NE(image.Allocate(4, 2), nullptr);
    const uint32_t row[5] = {1, 2, 3, 4, 5};
    // A span is checked against the whole block of 8 pixels and not against its row, so the fifth
    // value lands at (0, 1).
    EXPECT_TRUE(image.WriteSpan(0, 0, 5, row));  // runs on into the next row
    uint32_t value;
    ASSERT_TRUE(image.GetPixel(0, 1, &value));
    EXPECT_EQ(value, 5u);
    // The start must still lie inside its row: x = 4 is refused although offset 4 exists in the
    // block.
    EXPECT_FALSE(image.WriteSpan(4, 0, 1, row));
    EXPECT_FALSE(image.WriteSpan(0, 2, 1, row));
    EXPECT_FALSE(image.WriteSpan(3, 1, 2, row));  // one past the last pixel
    EXPECT_TRUE(image.WriteSpan(3, 1, 1, row));
    EXPECT_FALSE(image.GetPixel(4, 0, &value));
    EXPECT_FALSE(image.SetPixel(0, 2, &value));
}

TEST(Image, RefusesSizesItCannotHold)
{
    Image image;
    EXPECT_EQ(image.Allocate(0, 5), nullptr);
    // 2^40 * 2^40 wraps to 0 in 64 bits, so the size has to be checked before the product is
    // trusted.
    EXPECT_EQ(image.Allocate(uint64_t{1} << 40, uint64_t{1} << 40), nullptr);
    EXPECT_EQ(image.Allocate(UINT64_MAX, 2), nullptr);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.GetWidth(), 0u);
}

TEST(Image, ExternalPixelsAreNotFreed)
{
    uint32_t block[4] = {7, 7, 7, 7};
    {
        // The inner scope destroys the image before the block is looked at. Pixel (1, 1) is offset
        // 1 * 2 + 1 = 3.
        Image image;
        image.AttachExternal(block, 2, 2);
        uint32_t value = 9;
        EXPECT_TRUE(image.SetPixel(1, 1, &value));
    }
    EXPECT_EQ(block[3], 9u);  // still ours, and still writable
}

TEST(Image, MovesItsPixels)
{
    Image a;
    a.Allocate(2, 2);
    a.SetHasAlpha(true);
    Image b = std::move(a);
    // The moved-from image is read on purpose: it must have given up its pixels.
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(b.GetWidth(), 2u);
    EXPECT_TRUE(b.HasAlpha());
}
