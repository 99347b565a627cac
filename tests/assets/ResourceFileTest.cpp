// The two built-in texture packages parse back into the textures the game
// expects, and the packer writes node names as the file format says.
#include "AssetReaders.h"
#include "ResourceFileWriter.h"

#include "resources/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace AssetTest;

namespace {

// Reads four bytes from `at` onwards, lowest first, so AC 02 00 00 gives 684. The caller must make
// sure that at + 3 lies inside the vector, as operator[] does not check.
std::uint32_t U32At(const std::vector<std::uint8_t>& d, std::size_t at)
{
    return std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8 | std::uint32_t(d[at + 2]) << 16 |
           std::uint32_t(d[at + 3]) << 24;
}

// A texture node: format 0 (PNG) at byte 0, level-0 width at 4 and height at 8.
void ExpectTexture(const ResourceNode& node, const std::string& name, int size, std::size_t levels)
{
    EXPECT_EQ(node.name, name);
    EXPECT_EQ(node.kind, 72u);
    // Stops before the reads below could run past the end. An ASSERT returns only from this
    // helper; the calling test goes on.
    ASSERT_GE(node.data.size(), 16u) << name;
    EXPECT_EQ(node.data[0] | node.data[1] << 8, 0) << name;
    EXPECT_EQ(U32At(node.data, 4), std::uint32_t(size)) << name;
    EXPECT_EQ(U32At(node.data, 8), std::uint32_t(size)) << name;
    ASSERT_EQ(node.children.size(), levels) << name;
    for (std::size_t i = 0; i < levels; ++i) {
        const ResourceNode& level = node.children[i];
        EXPECT_EQ(level.kind, 5u);
        auto png = DecodePng(level.data);
        ASSERT_TRUE(png) << name << " level " << i;
        // Each level halves the one before: size 512 with four levels expects 512, 256, 128 and
        // 64.
        EXPECT_EQ(png->width, size >> i) << name << " level " << i;
        EXPECT_EQ(png->height, size >> i) << name << " level " << i;
    }
}

}  // namespace

TEST(ResourceFiles, OpeningPackageHoldsTheTwoTitleTextures)
{
    auto file = ParseResourceFile(Orbwright::FindEmbeddedResource("OPENING_TEXTURES"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->bodyKind, 'Z');
    EXPECT_EQ(file->count, 2u);
    ASSERT_EQ(file->root.children.size(), 2u);
    ExpectTexture(file->root.children[0], "Opening", 512, 4);
    ExpectTexture(file->root.children[1], "OpeningPC", 512, 4);
}

TEST(ResourceFiles, SpritePackageHoldsSprites1To57InOrder)
{
    auto file = ParseResourceFile(Orbwright::FindEmbeddedResource("SPRITE_TEXTURES"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->count, 57u);
    ASSERT_EQ(file->root.children.size(), 57u);
    for (int n = 1; n <= 57; ++n) {
        const ResourceNode& node = file->root.children[std::size_t(n - 1)];
        ExpectTexture(node, std::to_string(n), 32, 1);
        auto onDisk =
            ReadFile(std::string(ZB_ASSETS_DIR) + "/sprites/" + std::to_string(n) + ".png");
        // Comparing file bytes, not decoded pixels, shows that the PNG is stored unchanged. `at`
        // throws if the node has no child, which matters because a failed ASSERT in ExpectTexture
        // does not end this loop.
        EXPECT_EQ(node.children.at(0).data, onDisk) << "sprite " << n;
    }
}

TEST(ResourceFiles, LongNamesUseTwoLengthBytes)
{
    ResPack::Node node;
    node.name.assign(300, 'a');
    std::vector<std::uint8_t> out;
    ResPack::AppendNode(node, out);
    ASSERT_GE(out.size(), 6u);
    // 300 is sent in groups of seven bits, low group first. The low group 0x2C gets its top bit
    // set because another byte follows, giving 0xAC; 300 >> 7 leaves 2.
    EXPECT_EQ(out[4], 0xAC);
    EXPECT_EQ(out[5], 0x02);
    EXPECT_EQ(out.size(), 4 + 2 + 300 + 4 + 4u);
}

TEST(ResourceFiles, PackerRefusesLevelsThatDoNotHalve)
{
    auto big = ReadFile(std::string(ZB_ASSETS_DIR) + "/OpeningPC_512.png");
    auto wrong = ReadFile(std::string(ZB_ASSETS_DIR) + "/OpeningPC_128.png");
    ResPack::Node node;
    std::string error;
    EXPECT_FALSE(ResPack::MakeTextureNode("x", {big, wrong}, node, error));
    EXPECT_FALSE(error.empty());
    // Bytes without a PNG signature must be refused too. `error` may still hold the first call's
    // text, so checking it here would prove nothing.
    EXPECT_FALSE(ResPack::MakeTextureNode("x", {std::vector<std::uint8_t>(30, 0)}, node, error));
}
