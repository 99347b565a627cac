// The PNG decoder against the PngSuite and an independent decoder, and on
// damaged input.
#include "ReferenceDecoder.h"

#include "framework/io/MemoryStream.h"
#include "framework/io/NativeFileSystem.h"
#include "framework/io/WholeFile.h"
#include "framework/render/image/Image.h"
#include "framework/render/image/PngDecoder.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Orbwright;

namespace {

// Collects paths relative to the test data, with the folder in front, so that they serve both as
// file names and as test parameters. A folder that cannot be opened adds nothing.
std::vector<std::string> SuiteFiles()
{
    std::vector<std::string> names;
    for (const std::string folder : {"pngsuite", "pngsuite/interlaced"}) {
        if (DIR* dir = opendir(TestDataPath(folder).c_str())) {
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
                    names.push_back(folder + "/" + name);
            }
            closedir(dir);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool DecodeBytes(const std::vector<uint8_t>& bytes, Image* image)
{
    const Ref<MemoryStream> stream(new MemoryStream(bytes.data(), bytes.size()));
    return DecodePng(stream.get(), image);
}

// A failed read is recorded as a test failure but does not end the test, so callers that index
// into the bytes check their size first.
std::vector<uint8_t> FileBytes(const std::string& relative)
{
    NativeFileSystem fs;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(&fs, TestDataPath(relative).c_str(), &bytes)) << relative;
    return bytes;
}

// Takes the path as it is, for files that do not lie under the test data folder.
std::vector<uint8_t> FileBytesAt(const std::string& path)
{
    NativeFileSystem fs;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(&fs, path.c_str(), &bytes)) << path;
    return bytes;
}

}  // namespace

class SuitePng : public ::testing::TestWithParam<std::string> {};

TEST_P(SuitePng, MatchesReferenceDecoder)
{
    if (!ReferenceDecoderAvailable())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    const std::string& name = GetParam();
    ReferencePicture reference;
    ASSERT_TRUE(DecodeWithReference(TestDataPath(name), &reference)) << name;

    Image image;
    ASSERT_TRUE(DecodeBytes(FileBytes(name), &image)) << name;
    ASSERT_EQ(image.GetWidth(), reference.width);
    ASSERT_EQ(image.GetHeight(), reference.height);
    // Sixteen-bit samples: the reference rounds to eight bits, we keep the high byte.
    const int tolerance = name.find("16") != std::string::npos ? 1 : 0;
    int mismatches = 0;
    bool anyTransparent = false;
    for (uint64_t y = 0; y < image.GetHeight() && mismatches < 5; ++y) {
        for (uint64_t x = 0; x < image.GetWidth() && mismatches < 5; ++x) {
            uint32_t got;
            ASSERT_TRUE(image.GetPixel(x, y, &got));
            const uint8_t* want = &reference.rgba[(y * reference.width + x) * 4];
            // Unpacks 0xAARRGGBB into the reference's order R, G, B, A, so that both sides share
            // an index.
            const int channels[4] = {int(got >> 16 & 255), int(got >> 8 & 255), int(got & 255),
                                     int(got >> 24)};
            anyTransparent |= want[3] != 255;
            // Fully transparent pixels may carry any colour.
            const int compared = want[3] == 0 ? 0 : 3;
            bool same = std::abs(channels[3] - want[3]) <= tolerance;
            for (int c = 0; c < compared; ++c)
                same &= std::abs(channels[c] - want[c]) <= tolerance;
            if (!same) {
                ++mismatches;
                ADD_FAILURE() << name << " at " << x << "," << y << ": got " << channels[0] << " "
                              << channels[1] << " " << channels[2] << " " << channels[3] << " want "
                              << int(want[0]) << " " << int(want[1]) << " " << int(want[2]) << " "
                              << int(want[3]);
            }
        }
    }
    // Checked in one direction only: a picture whose alpha channel happens to be fully opaque may
    // still report alpha.
    if (anyTransparent) {
        EXPECT_TRUE(image.HasAlpha()) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(PngSuite, SuitePng, ::testing::ValuesIn(SuiteFiles()),
                         [](const auto& info) {
                             // The folder stays part of the name, which keeps files of the two
                             // folders apart. Slashes and dots are not allowed in test names and
                             // become underscores.
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(PngDecoder, SuiteIsThere)
{
    // The parameterised cases come from the same list, so with the suite missing they would vanish
    // without a failure. This count catches that.
    EXPECT_GE(SuiteFiles().size(), 50u);
}

TEST(PngDecoder, ColourTypesAndAlpha)
{
    struct Case {
        const char* file;
        bool hasAlpha;
    };
    // Alpha can come from the colour type or from a transparency chunk, and both must set the
    // flag.
    const Case cases[] = {
        {"pngsuite/basn0g08.png", false},  // grey
        {"pngsuite/basn2c08.png", false},  // RGB
        {"pngsuite/basn3p08.png", false},  // palette
        {"pngsuite/basn4a08.png", true},   // grey + alpha
        {"pngsuite/basn6a08.png", true},   // RGBA
        {"pngsuite/ftbbn3p08.png", true},  // palette with a transparency chunk
        {"pngsuite/ftbbn0g04.png", true},  // grey with a transparent value
    };
    for (const Case& c : cases) {
        Image image;
        ASSERT_TRUE(DecodeBytes(FileBytes(c.file), &image)) << c.file;
        EXPECT_EQ(image.HasAlpha(), c.hasAlpha) << c.file;
        EXPECT_EQ(image.GetWidth(), 32u) << c.file;
    }
}

TEST(PngDecoder, GreyAlphaKeepsItsTransparency)
{
    Image image;
    ASSERT_TRUE(DecodeBytes(FileBytes("pngsuite/basn4a08.png"), &image));
    bool sawPartial = false;
    for (uint64_t x = 0; x < image.GetWidth(); ++x) {
        uint32_t p;
        image.GetPixel(x, 0, &p);
        const uint32_t a = p >> 24;
        // At least one pixel of the top row must be neither clear nor opaque, so a decoder that
        // reduced alpha to on or off would fail.
        sawPartial |= a != 0 && a != 255;
        EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);  // grey: blue equals green
    }
    EXPECT_TRUE(sawPartial);
}

TEST(PngDecoder, DamagedFilesAreRefused)
{
    const std::vector<uint8_t> good = FileBytes("pngsuite/basn6a08.png");
    ASSERT_GT(good.size(), 100u);
    std::vector<std::vector<uint8_t>> damaged;
    // The cuts leave nothing, half a signature, the bare signature, part of IHDR, part of the
    // chunk after it, and half the file. The closing IEND chunk takes 12 bytes, so dropping 13
    // also cuts into the CRC of the chunk before it.
    for (size_t cut : {size_t{0}, size_t{4}, size_t{8}, size_t{20}, size_t{40}, good.size() / 2,
                       good.size() - 13})
        damaged.emplace_back(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut));
    auto flipped = good;
    flipped[0] ^= 0xFF;  // not a signature
    damaged.push_back(flipped);
    auto huge = good;
    // The header claims 65535 x 65535 (the CRC no longer matches either).
    huge[16] = huge[17] = huge[20] = huge[21] = 0;
    // Width and height are big-endian at bytes 16 and 20, behind the 8-byte signature and the
    // length and type of IHDR. The bytes 00 00 FF FF read as 65535.
    huge[18] = huge[19] = huge[22] = huge[23] = 0xFF;
    damaged.push_back(huge);
    for (size_t i = 0; i < damaged.size(); ++i) {
        Image image;
        EXPECT_FALSE(DecodeBytes(damaged[i], &image)) << "case " << i;
        EXPECT_TRUE(image.IsEmpty()) << "case " << i;
    }
}

TEST(PngDecoder, SignatureAlreadyRead)
{
    const std::vector<uint8_t> bytes = FileBytes("pngsuite/basn2c08.png");
    const Ref<MemoryStream> stream(new MemoryStream(bytes.data(), bytes.size()));
    uint8_t head[4];
    ASSERT_EQ(stream->Read(head, 4), 4u);
    Image image;
    // The stream stands at byte 4, and the last argument tells the decoder how much of the
    // signature has been consumed. Without it the decoder would look for the signature in the
    // wrong place.
    EXPECT_TRUE(DecodePng(stream.get(), &image, 4));
    EXPECT_EQ(image.GetWidth(), 32u);
}

// libpng sets aside a chunk's declared length before it reads the chunk:
// a 41-byte file whose sPLT, tEXt or zTXt declares 2 GiB must be refused
// before it gets there (the files are kept as fuzz regressions).
TEST(PngDecoder, ChunkLengthsBeyondTheFileAreRefusedBeforeLibpng)
{
    const std::vector<uint8_t> good = FileBytes("pngsuite/basn2c08.png");
    ASSERT_GT(good.size(), 45u);
    auto beyond = good;  // the first chunk after IHDR claims one byte more than is left
    // The signature takes 8 bytes and IHDR 25: length 4, type 4, data 13 and CRC 4. The next chunk
    // therefore starts at byte 33.
    const size_t second = 8 + 25;
    // A chunk needs 12 bytes besides its data, so a 145-byte file leaves 145 - 33 - 12 = 100 and
    // the false claim is 101. The size check above keeps this subtraction from wrapping.
    const uint32_t left = static_cast<uint32_t>(good.size() - second - 12);
    const uint32_t claim = left + 1;
    // PNG stores chunk lengths with the high byte first.
    beyond[second] = uint8_t(claim >> 24);
    beyond[second + 1] = uint8_t(claim >> 16);
    beyond[second + 2] = uint8_t(claim >> 8);
    beyond[second + 3] = uint8_t(claim);
    auto trailing = good;  // bytes after IEND are no chunk
    // Read as a chunk, these bytes would declare a length of 0xFFFFFFFF and fail the check, so the
    // walk has to end at IEND.
    trailing.insert(trailing.end(), {0xFF, 0xFF, 0xFF, 0xFF, 'z', 'T', 'X', 't'});

    const struct {
        std::vector<uint8_t> bytes;
        bool fits;
    } cases[] = {
        {good, true},
        {trailing, true},
        {beyond, false},
        {FileBytesAt(ZB_SOURCE_DIR "/tests/fuzz-regressions/png/splt-declares-2gib.png"), false},
        {FileBytesAt(ZB_SOURCE_DIR "/tests/fuzz-regressions/png/text-declares-2gib.png"), false},
        {FileBytesAt(ZB_SOURCE_DIR "/tests/fuzz-regressions/png/ztxt-declares-2gib.png"), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_FALSE(cases[i].bytes.empty()) << i;
        const Ref<MemoryStream> stream(
            new MemoryStream(cases[i].bytes.data(), cases[i].bytes.size()));
        // Starts as if three signature bytes had been read. The check must put the stream back at
        // 3, because decoding goes on from there.
        ASSERT_TRUE(stream->Seek(3, SeekBegin));
        EXPECT_EQ(PngChunksFitStream(stream.get(), 3), cases[i].fits) << "case " << i;
        EXPECT_EQ(stream->Tell(), 3u) << "case " << i;
        Image image;
        // DecodeBytes opens a fresh stream at byte 0, so this shows that the full decoder reaches
        // the same verdict as the check alone.
        EXPECT_EQ(DecodeBytes(cases[i].bytes, &image), cases[i].fits) << "case " << i;
    }
}
