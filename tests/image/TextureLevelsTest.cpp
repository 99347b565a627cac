// Texture nodes of a resource file turned into their level images.
#include "framework/io/NativeFileSystem.h"
#include "framework/io/ResourceFile.h"
#include "framework/io/WholeFile.h"
#include "framework/render/image/TextureLevels.h"

#include "ReferenceDecoder.h"

#include <gtest/gtest.h>

using namespace Orbwright;

namespace {

// Builds the 16-byte node header little-endian: format in bytes 0 and 1, width in bytes 4 to 7,
// height in bytes 8 to 11, the rest zero. A width of 4 is stored as 04 00 00 00.
std::vector<uint8_t> Header(uint16_t format, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> data(16, 0);
    data[0] = format & 0xFF;
    data[1] = format >> 8;
    for (int i = 0; i < 4; ++i) {
        data[4 + i] = (width >> (8 * i)) & 0xFF;
        data[8 + i] = (height >> (8 * i)) & 0xFF;
    }
    return data;
}

}  // namespace

TEST(TextureLevels, PngLevels)
{
    // The texture node gets no header bytes in this test, and its PNG levels must decode all the
    // same.
    NativeFileSystem fs;
    ResourceNode texture;
    texture.name = "1";
    texture.kind = kResourceKindTexture;
    for (const char* file : {"pngsuite/basn6a08.png", "pngsuite/basn2c08.png"}) {
        ResourceNode* level = texture.AddChild("", kResourceKindLevel);
        ASSERT_TRUE(ReadWholeFile(&fs, TestDataPath(file).c_str(), &level->data));
    }
    texture.AddChild("", kResourceKindLevel)->data = {0x89, 'P', 'N', 'G', 1, 2};  // broken
    texture.AddChild("", kResourceKindLevel)->data = {'G', 'I', 'F', '8'};         // not a PNG

    std::vector<Image> images;
    ASSERT_TRUE(DecodeTextureNode(texture, &images));
    // A level that cannot be decoded keeps its place as an empty image, so image numbers stay
    // equal to level numbers.
    ASSERT_EQ(images.size(), 4u);
    EXPECT_EQ(images[0].GetWidth(), 32u);
    EXPECT_TRUE(images[0].HasAlpha());
    EXPECT_FALSE(images[1].HasAlpha());
    EXPECT_TRUE(images[2].IsEmpty());
    EXPECT_TRUE(images[3].IsEmpty());
}

TEST(TextureLevels, RawLevelsHalveAndNeedTheirBytes)
{
    ResourceNode texture;
    // The header gives the size of level 0, here 4 x 2 pixels or 32 bytes; level 1 halves that to
    // 2 x 1 and needs 8 bytes. The three bytes of the last level do not make even one four-byte
    // pixel.
    texture.data = Header(kTextureLevelRaw, 4, 2);
    std::vector<uint8_t> level0(4 * 2 * 4);
    for (size_t i = 0; i < level0.size(); ++i)
        level0[i] = static_cast<uint8_t>(i);
    texture.AddChild("", kResourceKindLevel)->data = level0;
    texture.AddChild("", kResourceKindLevel)->data = std::vector<uint8_t>(2 * 1 * 4, 0xAB);
    texture.AddChild("", kResourceKindLevel)->data =
        std::vector<uint8_t>(3, 0);  // too short for 1 x 0... and empty

    std::vector<Image> images;
    ASSERT_TRUE(DecodeTextureNode(texture, &images));
    ASSERT_EQ(images.size(), 3u);
    ASSERT_EQ(images[0].GetWidth(), 4u);
    ASSERT_EQ(images[0].GetHeight(), 2u);
    EXPECT_TRUE(images[0].HasAlpha());
    uint32_t p;
    ASSERT_TRUE(images[0].GetPixel(1, 0, &p));
    // Pixel (1, 0) starts at byte 4, and each byte holds its own index, so bytes 4, 5, 6, 7 read
    // as a little-endian number give 0x07060504.
    EXPECT_EQ(p, 0x07060504u);  // bytes blue, green, red, alpha
    EXPECT_EQ(images[1].GetWidth(), 2u);
    EXPECT_EQ(images[1].GetHeight(), 1u);
    EXPECT_TRUE(images[2].IsEmpty());

    // Claimed sizes larger than the data leave the level empty.
    ResourceNode liar;
    // These sides ask for 2^42 bytes, and even the pixel count of 2^40 does not fit in 32 bits.
    liar.data = Header(kTextureLevelRaw, 1u << 20, 1u << 20);
    liar.AddChild("", kResourceKindLevel)->data = std::vector<uint8_t>(64, 0);
    ASSERT_TRUE(DecodeTextureNode(liar, &images));
    // The same vector still held the 4 x 2 image from above, so this also shows that a call
    // replaces the old contents instead of adding to them.
    EXPECT_TRUE(images[0].IsEmpty());
}

TEST(TextureLevels, UnknownFormatLeavesLevelsEmpty)
{
    ResourceNode texture;
    texture.name = "odd";
    // Sixteen bytes are just what 2 x 2 pixels of four bytes need, so a wrong length cannot be the
    // reason the level stays empty.
    texture.data = Header(7, 2, 2);
    texture.AddChild("", kResourceKindLevel)->data = std::vector<uint8_t>(16, 1);
    std::vector<Image> images;
    ASSERT_TRUE(DecodeTextureNode(texture, &images));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(images[0].IsEmpty());
}

TEST(TextureLevels, NodeWithoutChildrenIsNoTexture)
{
    ResourceNode texture;
    // A known format in the header is not enough: without a level the call itself fails, whereas
    // levels that cannot be decoded still let it succeed.
    texture.data = Header(kTextureLevelPng, 32, 32);
    std::vector<Image> images;
    EXPECT_FALSE(DecodeTextureNode(texture, &images));
}
