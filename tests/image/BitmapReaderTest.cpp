// The BMP reader: the suite's valid files against an independent decoder,
// its broken files survived, and the layout rules on small made-up files.
#include "AllocationProbe.h"
#include "ReferenceDecoder.h"

#include "framework/io/MemoryStream.h"
#include "framework/io/NativeFileSystem.h"
#include "framework/render/image/BitmapReader.h"
#include "framework/render/image/Image.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Orbwright;

namespace {

// A file that cannot be opened gives false, just like one the reader refuses, so a test that
// expects a refusal cannot tell the two apart.
bool ReadBitmapFile(const std::string& path, Image* image)
{
    NativeFileSystem fs;
    const Ref<Stream> stream(fs.Open(path.c_str(), false));
    return stream && ReadBitmap(stream.get(), image);
}

bool ReadBitmapBytes(const std::vector<uint8_t>& bytes, Image* image)
{
    const Ref<MemoryStream> stream(new MemoryStream(bytes.data(), bytes.size()));
    return ReadBitmap(stream.get(), image);
}

// Returns bare names without the folder, and an empty list if the folder cannot be opened. They
// are sorted because readdir promises no order.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& suffix)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A little builder for bitmap files: 40-byte info header, palette, rows.
struct BitmapFile {
    // packing is the header's compression field: 0 for plain rows, 1 for 8-bit and 2 for 4-bit
    // run-length data. A negative height marks a picture stored top row first.
    BitmapFile(int32_t w, int32_t h, uint16_t bits, uint32_t packing = 0)
        : width(w), height(h), bitCount(bits), compression(packing)
    {
    }

    int32_t width;
    int32_t height;
    uint16_t bitCount;
    uint32_t compression;
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    std::vector<uint8_t> pixelData;

    // Writes the fields as they were set, without checking that they agree, so that tests can
    // build files whose header and pixel data contradict each other.
    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> out;
        // BMP numbers are little-endian, so the low byte goes first; u32 builds on this by writing
        // its low half first.
        auto u16 = [&](uint32_t v) {
            out.push_back(v & 0xFF);
            out.push_back((v >> 8) & 0xFF);
        };
        auto u32 = [&](uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        // The pixel data begins after the 14-byte file header, the 40-byte info header and 4 bytes
        // per palette entry. With three colours that is 54 + 12 = 66.
        const uint32_t offset = 54 + static_cast<uint32_t>(palette.size()) * 4;
        out.push_back('B');
        out.push_back('M');
        u32(offset + static_cast<uint32_t>(pixelData.size()));
        u32(0);
        u32(offset);
        u32(40);
        u32(static_cast<uint32_t>(width));
        // The cast keeps the two's complement bits, so a height of -2 is stored as 0xFFFFFFFE.
        u32(static_cast<uint32_t>(height));
        u16(1);
        u16(bitCount);
        u32(compression);
        u32(static_cast<uint32_t>(pixelData.size()));
        u32(2835);
        u32(2835);
        u32(static_cast<uint32_t>(palette.size()));
        u32(0);
        // Written low byte first, 0x00RRGGBB becomes blue, green, red, zero, which is the order of
        // a BMP palette entry.
        for (uint32_t colour : palette)
            u32(colour);
        out.insert(out.end(), pixelData.begin(), pixelData.end());
        return out;
    }
};

// A pixel outside the image fails the test but does not stop it; the caller then gets 0.
uint32_t Pixel(const Image& image, uint64_t x, uint64_t y)
{
    uint32_t value = 0;
    EXPECT_TRUE(image.GetPixel(x, y, &value));
    return value;
}

// Formats this reader takes; the rest of the valid suite it refuses.
const std::vector<std::string> kSupported = {
    "pal1.bmp",     "pal1bg.bmp",      "pal1wb.bmp", "pal4.bmp",     "pal4gs.bmp",
    "pal4rle.bmp",  "pal8-0.bmp",      "pal8.bmp",   "pal8gs.bmp",   "pal8nonsquare.bmp",
    "pal8rle.bmp",  "pal8topdown.bmp", "pal8v4.bmp", "pal8v5.bmp",   "pal8w124.bmp",
    "pal8w125.bmp", "pal8w126.bmp",    "rgb24.bmp",  "rgb24pal.bmp", "rgb32.bmp",
};
const std::vector<std::string> kRefused = {
    "pal8os2.bmp",                                                       // OS/2 header
    "rgb16-565.bmp", "rgb16-565pal.bmp", "rgb16.bmp", "rgb16bfdef.bmp",  // 16 bits
    "rgb32bf.bmp",   "rgb32bfdef.bmp",                                   // bit fields
};

}  // namespace

class ValidBitmap : public ::testing::TestWithParam<std::string> {};

TEST_P(ValidBitmap, MatchesReferenceDecoder)
{
    if (!ReferenceDecoderAvailable())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    const std::string path = TestDataPath("bmpsuite/g/" + GetParam());
    ReferencePicture reference;
    ASSERT_TRUE(DecodeWithReference(path, &reference)) << path;

    Image image;
    ASSERT_TRUE(ReadBitmapFile(path, &image)) << path;
    ASSERT_EQ(image.GetWidth(), reference.width);
    ASSERT_EQ(image.GetHeight(), reference.height);
    EXPECT_FALSE(image.HasAlpha());
    // Both loops stop at five mismatches, so a badly decoded picture does not flood the log.
    int mismatches = 0;
    for (uint64_t y = 0; y < image.GetHeight() && mismatches < 5; ++y) {
        for (uint64_t x = 0; x < image.GetWidth() && mismatches < 5; ++x) {
            // The reference holds four bytes per pixel in the order R, G, B, A, row by row from
            // the top.
            const uint8_t* want = &reference.rgba[(y * reference.width + x) * 4];
            const uint32_t got = Pixel(image, x, y);
            // Image packs a pixel as 0xAARRGGBB. The reference's alpha byte is left out and full
            // opacity is demanded instead.
            const uint32_t expected =
                0xFF000000u | uint32_t{want[0]} << 16 | uint32_t{want[1]} << 8 | want[2];
            if (got != expected) {
                ++mismatches;
                ADD_FAILURE() << GetParam() << " at " << x << "," << y << std::hex << ": got "
                              << got << " want " << expected;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BmpSuite, ValidBitmap, ::testing::ValuesIn(kSupported),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // extension is cut off and dashes are replaced: pal8-0.bmp becomes
                             // pal8_0.
                             std::string name = info.param.substr(0, info.param.size() - 4);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(BitmapReader, EveryValidSuiteFileIsListed)
{
    // A new file in the suite must be sorted into read or refused.
    for (const std::string& name : FilesIn(TestDataPath("bmpsuite/g"), ".bmp")) {
        // The two counts are added and turned into a bool, so a name found in either list is
        // enough.
        const bool known = std::count(kSupported.begin(), kSupported.end(), name) +
                           std::count(kRefused.begin(), kRefused.end(), name);
        EXPECT_TRUE(known) << name;
    }
}

TEST(BitmapReader, RefusesFormatsItDoesNotRead)
{
    for (const std::string& name : kRefused) {
        Image image;
        EXPECT_FALSE(ReadBitmapFile(TestDataPath("bmpsuite/g/" + name), &image)) << name;
        // A refusal must also leave the image empty, with no half-read picture in it.
        EXPECT_TRUE(image.IsEmpty()) << name;
    }
}

TEST(BitmapReader, BrokenFilesAreRefusedOrReadWithinBounds)
{
    const auto names = FilesIn(TestDataPath("bmpsuite/b"), ".bmp");
    // Without this check a missing folder would make the loop below pass without testing anything.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const std::string path = TestDataPath("bmpsuite/b/" + name);
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0) << path;
        Image image;
        bool ok;
        size_t largest;
        {
            // The probe's scope holds just the read, so the strings built for the test are not
            // measured. The result has to be fetched before the scope ends and the probe goes
            // away.
            AllocationProbe probe;
            ok = ReadBitmapFile(path, &image);
            largest = probe.Largest();
        }
        // Run-length data may describe up to 512 pixels of 4 bytes per byte of file.
        const size_t justified = static_cast<size_t>(info.st_size) * 512 * 4 + 65536;
        // A file of 100 bytes may thus cause a single allocation of up to 100 * 2048 + 65536 =
        // 270336 bytes. A size taken unchecked from a broken header would go far beyond that.
        EXPECT_LE(largest, justified) << name;
        // Either outcome is fine for a broken file, but one that is accepted must yield at least
        // one pixel.
        if (ok) {
            EXPECT_GT(image.GetWidth() * image.GetHeight(), 0u) << name;
        }
    }
}

TEST(BitmapReader, PaddedRowsOfA24BitPicture)
{
    BitmapFile file{3, 2, 24};
    // Bottom row first; each row 9 bytes of pixels and 3 of padding.
    file.pixelData = {1,  2,  3,  4,  5,  6,  7,  8,  9,  0xEE, 0xEE, 0xEE,
                      10, 11, 12, 13, 14, 15, 16, 17, 18, 0xEE, 0xEE, 0xEE};
    Image image;
    ASSERT_TRUE(ReadBitmapBytes(file.Bytes(), &image));
    // The file stores blue, green, red, so the bytes 10, 11, 12 become 0x0C0B0A with full alpha in
    // front.
    EXPECT_EQ(Pixel(image, 0, 0), 0xFF0C0B0Au);  // top row is the file's last
    EXPECT_EQ(Pixel(image, 2, 0), 0xFF121110u);
    EXPECT_EQ(Pixel(image, 0, 1), 0xFF030201u);
    EXPECT_EQ(Pixel(image, 2, 1), 0xFF090807u);
}

TEST(BitmapReader, TopDownPictureIsNotFlipped)
{
    // The negative height makes the first stored row the top one. A row is one 4-byte pixel, so no
    // padding is needed.
    BitmapFile file{1, -2, 32};
    file.pixelData = {1, 2, 3, 0, 4, 5, 6, 0};
    Image image;
    ASSERT_TRUE(ReadBitmapBytes(file.Bytes(), &image));
    EXPECT_EQ(Pixel(image, 0, 0), 0xFF030201u);
    EXPECT_EQ(Pixel(image, 0, 1), 0xFF060504u);
}

TEST(BitmapReader, ThirtyTwoBitPictureIsOpaque)
{
    BitmapFile file{2, 1, 32};
    // The fourth byte of each pixel is 0x00 in one and 0x80 in the other, so a reader that took it
    // for alpha would fail on both.
    file.pixelData = {1, 2, 3, 0x00, 4, 5, 6, 0x80};
    Image image;
    ASSERT_TRUE(ReadBitmapBytes(file.Bytes(), &image));
    EXPECT_FALSE(image.HasAlpha());
    EXPECT_EQ(Pixel(image, 0, 0) >> 24, 0xFFu);
    EXPECT_EQ(Pixel(image, 1, 0) >> 24, 0xFFu);
}

TEST(BitmapReader, ShortPixelDataIsRefused)
{
    BitmapFile file{4, 4, 24};
    // Four pixels of 3 bytes fill a 12-byte row without padding, so the picture needs 48 bytes and
    // gets 47.
    file.pixelData.assign(4 * 12 - 1, 0);
    Image image;
    EXPECT_FALSE(ReadBitmapBytes(file.Bytes(), &image));
}

TEST(BitmapReader, PaletteIndexPastThePaletteIsBlack)
{
    BitmapFile file{2, 1, 8};
    file.palette = {0x00112233};
    // Index 0 is the only palette entry and 200 lies far past it. The last two bytes pad the row
    // to a multiple of four.
    file.pixelData = {0, 200, 0, 0};
    Image image;
    ASSERT_TRUE(ReadBitmapBytes(file.Bytes(), &image));
    EXPECT_EQ(Pixel(image, 0, 0), 0xFF112233u);
    EXPECT_EQ(Pixel(image, 1, 0), 0xFF000000u);
}

TEST(BitmapReader, RunLengthDataIsClippedToThePicture)
{
    struct Case {
        const char* what;
        uint32_t compression;
        uint16_t bits;
        std::vector<uint8_t> data;
        bool accepted;
    };
    // A pair is a count and a value. After a zero count, 0 ends the line, 1 ends the picture, 2 is
    // followed by a delta in x and y, and a larger number starts that many literal pixels, padded
    // to an even byte count. Pixels that fall outside the 2 x 2 picture are dropped, but data that
    // runs out early is refused: the literal run of 200 has only four bytes behind it, whereas the
    // run of 6 has all of its six.
    const std::vector<Case> cases = {
        {"8-bit run longer than the row", 1, 8, {255, 1, 0, 1}, true},
        {"8-bit delta far outside", 1, 8, {0, 2, 200, 200, 4, 1, 0, 1}, true},
        {"8-bit absolute run past the end", 1, 8, {0, 200, 1, 1, 0, 1}, false},
        {"8-bit absolute run off the row", 1, 8, {0, 6, 1, 1, 1, 1, 1, 1, 0, 1}, true},
        {"8-bit lines past the bottom", 1, 8, {0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 0, 1}, true},
        {"no end-of-picture marker", 1, 8, {2, 1}, false},
        {"4-bit run longer than the row", 2, 4, {255, 0x12, 0, 1}, true},
        {"4-bit absolute run off the row",
         2,
         4,
         {0, 9, 0x11, 0x11, 0x11, 0x11, 0x10, 0, 0, 1},
         true},
    };
    for (const Case& c : cases) {
        BitmapFile file{2, 2, c.bits, c.compression};
        file.palette = {0x000000, 0x00FF0000, 0x0000FF00};
        file.pixelData = c.data;
        Image image;
        EXPECT_EQ(ReadBitmapBytes(file.Bytes(), &image), c.accepted) << c.what;
        if (c.accepted) {
            // Clipping must not alter the size, which comes from the header and not from the runs.
            EXPECT_EQ(image.GetWidth(), 2u) << c.what;
            EXPECT_EQ(image.GetHeight(), 2u) << c.what;
        }
    }
}

TEST(BitmapReader, RunLengthPixelsLandBottomUp)
{
    BitmapFile file{3, 2, 8, 1};
    file.palette = {0x000000, 0x00FF0000, 0x0000FF00};
    // bottom row: two of colour 1 then one of 2; end of line; top row: absolute 2,1,2
    file.pixelData = {2, 1, 1, 2, 0, 0, 0, 3, 2, 1, 2, 0, 0, 1};
    Image image;
    ASSERT_TRUE(ReadBitmapBytes(file.Bytes(), &image));
    // The first line of the data lands on the lower row, y = 1, with colour 1 (red) at x = 0 and
    // colour 2 (green) at x = 2.
    EXPECT_EQ(Pixel(image, 0, 1), 0xFFFF0000u);
    EXPECT_EQ(Pixel(image, 2, 1), 0xFF00FF00u);
    EXPECT_EQ(Pixel(image, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(Pixel(image, 1, 0), 0xFFFF0000u);
}

TEST(BitmapReader, HeaderThatClaimsAHugePictureIsRefusedBeforeAllocating)
{
    // 2^30 by 2^30 pixels make 2^60, far more than the 64 bytes of pixel data can back, so the
    // reader has to compare sizes before it asks for memory.
    BitmapFile file{1 << 30, 1 << 30, 24};
    file.pixelData.assign(64, 0);
    Image image;
    // The file is built while the probe is alive, so the builder's own buffer is measured too; its
    // 118 bytes leave the limit of 4096 meaningful.
    AllocationProbe probe;
    EXPECT_FALSE(ReadBitmapBytes(file.Bytes(), &image));
    EXPECT_LT(probe.Largest(), 4096u);
}
