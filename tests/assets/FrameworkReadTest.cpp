// The built-in packages and language pictures read back through the
// program's own readers: resource file, texture levels and bitmaps.
#include "AssetReaders.h"

#include "framework/io/MemoryStream.h"
#include "framework/io/ResourceFile.h"
#include "framework/render/image/BitmapReader.h"
#include "framework/render/image/Image.h"
#include "framework/render/image/TextureLevels.h"
#include "resources/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Looks up a built-in package and parses it into root. An unknown name reaches the reader as a
// stream of zero bytes.
bool ReadPackage(const char* name, Orbwright::ResourceNode& root)
{
    auto bytes = Orbwright::FindEmbeddedResource(name);
    const Orbwright::Ref<Orbwright::MemoryStream> stream(
        new Orbwright::MemoryStream(bytes.data(), bytes.size()));
    return Orbwright::ReadResourceFile(stream.get(), &root);
}

// Pixels are 32-bit values with alpha in the top byte, stored row by row without gaps. The
// coordinates must lie inside the image.
std::uint32_t Alpha(const Orbwright::Image& image, int x, int y)
{
    return image.GetPixels()[std::size_t(y) * image.GetWidth() + x] >> 24;
}

}  // namespace

TEST(FrameworkReads, SpritePackageGivesRgbaSprites)
{
    Orbwright::ResourceNode root;
    ASSERT_TRUE(ReadPackage("SPRITE_TEXTURES", root));
    EXPECT_TRUE(root.compressed);
    EXPECT_EQ(root.version, 8u);
    // The count is asserted, not just expected, because the loop below indexes all 57 children.
    ASSERT_EQ(root.children.size(), 57u);
    for (int n = 1; n <= 57; ++n) {
        // Names count from 1 and positions from 0, so the node at position 0 must be called "1"
        // and the last one "57".
        const Orbwright::ResourceNode& node = *root.children[std::size_t(n - 1)];
        EXPECT_EQ(node.name, std::to_string(n));
        std::vector<Orbwright::Image> images;
        ASSERT_TRUE(Orbwright::DecodeTextureNode(node, &images)) << n;
        ASSERT_EQ(images.size(), 1u);
        ASSERT_EQ(images[0].GetWidth(), 32u) << n;
        ASSERT_EQ(images[0].GetHeight(), 32u) << n;
        EXPECT_TRUE(images[0].HasAlpha()) << n;
    }
    // A transparent sprite (the tank) keeps its clear corners through the reader.
    std::vector<Orbwright::Image> tank;
    // Position 1 is the sprite named "2". Its corner must be fully clear and its middle, (16, 16)
    // of 32 by 32, fully opaque.
    ASSERT_TRUE(Orbwright::DecodeTextureNode(*root.children[1], &tank));
    EXPECT_EQ(Alpha(tank[0], 0, 0), 0u);
    EXPECT_EQ(Alpha(tank[0], 16, 16), 255u);
}

TEST(FrameworkReads, TitleTextureMatchesTheEnglishOpeningBitmap)
{
    Orbwright::ResourceNode root;
    ASSERT_TRUE(ReadPackage("OPENING_TEXTURES", root));
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0]->name, "Opening");
    EXPECT_EQ(root.children[1]->name, "OpeningPC");
    std::vector<Orbwright::Image> levels;
    ASSERT_TRUE(Orbwright::DecodeTextureNode(*root.children[1], &levels));
    ASSERT_EQ(levels.size(), 4u);
    // Each level halves the width of the one before: 512, 256, 128, 64.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(levels[i].GetWidth(), 512u >> i);

    // The bitmap comes from the run folder, not from the embedded files, so the test needs that
    // folder to be filled first.
    auto bmp = AssetTest::ReadFile(std::string(ZB_RUN_DIR) + "/Languages/US/Opening.bmp");
    const Orbwright::Ref<Orbwright::MemoryStream> stream(
        new Orbwright::MemoryStream(bmp.data(), bmp.size()));
    Orbwright::Image picture;
    ASSERT_TRUE(Orbwright::ReadBitmap(stream.get(), &picture));
    ASSERT_EQ(picture.GetWidth(), 384u);
    ASSERT_EQ(picture.GetHeight(), 384u);
    // Checks every seventh pixel both ways, 55 by 55 or 3025 points. The 384-wide picture fills
    // the top left corner of the 512-wide texture, so the same point has a different row stride in
    // each: (7, 7) is 2695 in the bitmap and 3591 in the texture. The mask drops alpha and
    // compares colour alone.
    int differing = 0;
    for (int y = 0; y < 384; y += 7)
        for (int x = 0; x < 384; x += 7)
            differing += (picture.GetPixels()[y * 384 + x] & 0xFFFFFF) !=
                         (levels[0].GetPixels()[y * 512 + x] & 0xFFFFFF);
    EXPECT_EQ(differing, 0) << "the built-in title and the English Opening.bmp differ";
}
