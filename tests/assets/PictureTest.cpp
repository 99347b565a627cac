// Embedded texts and icons, and the language pictures in the run folder.
#include "AssetReaders.h"

#include "game/draw/TitleLayout.h"
#include "resources/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace AssetTest;

TEST(Embedded, UnknownNamesGiveNothing)
{
    EXPECT_TRUE(Orbwright::FindEmbeddedResource("NO_SUCH_THING").empty());
    EXPECT_TRUE(Orbwright::FindEmbeddedResource("").empty());
    EXPECT_TRUE(Orbwright::FindEmbeddedResource("bricks").empty());  // names are exact
}

TEST(Embedded, AboutTextIsUtf8WithCrLfLines)
{
    // The lookup promises one zero byte just past the span, which is what lets the text be read as
    // a C string. The size check is fatal because the read at bytes.size() counts on that promise,
    // which covers embedded files and not the empty span of an unknown name.
    auto bytes = Orbwright::FindEmbeddedResource("ABOUT");
    ASSERT_GT(bytes.size(), 200u);
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    EXPECT_EQ(bytes.data()[bytes.size()], 0) << "no closing zero after the text";
    // The two checks together allow line ends only as CR LF pairs. The bounds tests come first in
    // each condition, so a text that opens with a line feed or ends with a return fails instead of
    // being read outside its span.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "bare line feed at " << i;
        }
        if (text[i] == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare return at " << i;
        }
    }
    EXPECT_NE(text.find("free"), std::string_view::npos);
}

TEST(Embedded, IconsArePngsOfTheirSize)
{
    for (auto [name, size] : {std::pair{"ICON", 48}, {"ICON256", 256}}) {
        auto png = DecodePng(Orbwright::FindEmbeddedResource(name));
        // An unknown name gives DecodePng an empty span, so the result must be checked before it
        // is dereferenced.
        ASSERT_TRUE(png) << name;
        EXPECT_EQ(png->width, size);
        EXPECT_EQ(png->height, size);
        EXPECT_EQ(png->Alpha(0, 0), 0) << "icon corners should be clear";
    }
}

TEST(LanguagePictures, BitmapsHaveTheSizesTheGameDraws)
{
    struct Case {
        const char* file;
        std::uint32_t width, height;
    };
    for (const char* lang : {"US", "Fr"}) {
        for (Case c : {Case{"Opening.bmp", 384, 384}, Case{"Control.bmp", 180, 245}}) {
            const std::string path = std::string(ZB_RUN_DIR) + "/Languages/" + lang + "/" + c.file;
            auto b = ReadFile(path);
            // 54 bytes are the 14-byte BMP file header and the 40-byte info header, which hold
            // each fixed offset read below.
            ASSERT_GE(b.size(), 54u) << path;
            // BMP numbers are stored low byte first: 384 is 80 01 00 00 in hex, 128 + (1 << 8).
            // Each byte is widened to unsigned before its shift, so the top one cannot run into a
            // sign bit.
            auto u32 = [&](std::size_t at) {
                return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 |
                       std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 3]) << 24;
            };
            EXPECT_EQ(b[0], 'B');
            EXPECT_EQ(b[1], 'M');
            EXPECT_EQ(u32(18), c.width) << path;
            // A BMP stored top row first has a negative height, which would read here as a huge
            // unsigned number and fail.
            EXPECT_EQ(u32(22), c.height) << path;
            EXPECT_EQ(b[28], 24) << path;
            // BMP rows are padded to a multiple of four bytes: 180 pixels take 540 and 384 take
            // 1152, so neither picture needs padding here.
            const std::uint32_t stride = (c.width * 3 + 3) / 4 * 4;
            EXPECT_EQ(b.size(), u32(10) + stride * c.height) << path;
        }
    }
}

TEST(LanguagePictures, FrenchAndEnglishDiffer)
{
    for (const char* file : {"Opening.bmp", "Control.bmp"}) {
        auto us = ReadFile(std::string(ZB_RUN_DIR) + "/Languages/US/" + file);
        auto fr = ReadFile(std::string(ZB_RUN_DIR) + "/Languages/Fr/" + file);
        EXPECT_EQ(us.size(), fr.size());
        EXPECT_NE(us, fr) << file;
    }
}

// The opening picture's call to action fits the picture in both languages:
// in its rows, the outer columns show only the background (no letter is
// cut at an edge), while the middle holds light text.
TEST(LanguagePictures, TheStartLineFitsThePictureInBothLanguages)
{
    using namespace ZbGame::TitleLayout;
    for (const char* lang : {"US", "Fr"}) {
        const std::string path = std::string(ZB_RUN_DIR) + "/Languages/" + lang + "/Opening.bmp";
        auto b = ReadFile(path);
        ASSERT_GE(b.size(), 54u + 384u * 384u * 3u) << path;
        const std::uint32_t offset = std::uint32_t(b[10]) | std::uint32_t(b[11]) << 8 |
                                     std::uint32_t(b[12]) << 16 | std::uint32_t(b[13]) << 24;
        // Picture row 0 is the last one in the file, hence kSize - 1 - y. The row length kSize * 3
        // leaves out padding, which holds only while kSize is a multiple of four.
        const auto bright = [&](int x, int y) {  // BMP rows go bottom up, BGR
            const std::size_t at = offset + std::size_t(kSize - 1 - y) * kSize * 3 + x * 3;
            return b[at] > 200 && b[at + 1] > 200 && b[at + 2] > 200;
        };
        int edge = 0, middle = 0;
        // The conditional picks which counter to add to: the four columns at each side go to edge,
        // the rest to middle. The bottom row is exclusive. The middle count keeps a picture
        // without the line from passing on its clear edges alone.
        for (int y = kStartLineTop; y < kStartLineBottom; ++y)
            for (int x = 0; x < kSize; ++x)
                (x < 4 || x >= kSize - 4 ? edge : middle) += bright(x, y) ? 1 : 0;
        EXPECT_EQ(edge, 0) << path;
        EXPECT_GT(middle, 100) << path;
    }
}
