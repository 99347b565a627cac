/*
 * Loads whole graphics sets from memory and checks the image that results. Each test builds a
 * sheet and a mask bitmap, packs them behind a header, and passes the bytes through a stream to
 * the loader. The mask turns pixels transparent where it is pure white, but just in certain 32 x
 * 32 cells. A refused file must give its own result code and leave the caller's image as it was.
 * Where the build defines a run folder, the sets packed there are loaded too.
 */
#include "BitmapFixture.h"
#include "Fixtures.h"
#include "dialogs/GraphicsSet.h"
#include "framework/render/image/Image.h"

#include <gtest/gtest.h>

using namespace ZbDialogs;
using namespace ZbGame;
using namespace ZbTest;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// The sheet is a colour gradient; the mask is white in cells 0, 1 and 2,
// off-white (765 - 1) in cell 3's first row, black elsewhere.
Bytes SheetBmp(int width = 320, int height = 192)
{
    // The low byte holds y and the bits above it x, so a pixel read from the wrong place shows up:
    // (40, 3) gives 0x100000 + 0x2800 + 3 = 0x102803.
    return Bmp24(width, height,
                 [](int x, int y) { return static_cast<uint32_t>(0x100000 + x * 256 + y); });
}

Bytes MaskBmp(int width = 320, int height = 192)
{
    return Bmp24(width, height, [](int x, int y) -> uint32_t {
        // Cells are numbered row by row, ten to a row: (40, 40) lies in row 1, column 1, which is
        // cell 11.
        const int cell = (y / 32) * 10 + x / 32;
        if (cell <= 2)
            return kWhite;
        if (cell == 3 && y == 0)
            return 0xFFFFFE;
        return 0;
    });
}

uint32_t Pixel(const Orbwright::Image& image, int x, int y)
{
    uint32_t value = 0;
    // A failed read marks the test as failed but still returns 0, which a caller checking for
    // transparency would accept.
    EXPECT_TRUE(image.GetPixel(static_cast<uint64_t>(x), static_cast<uint64_t>(y), &value));
    return value;
}

GraphicsSetResult Load(const Bytes& file, Orbwright::Image& sheet)
{
    StreamOver stream(file);
    return LoadGraphicsSet(*stream, sheet);
}

// An image standing for the sheet already in use.
void FillPrevious(Orbwright::Image& image)
{
    uint32_t* pixels = image.Allocate(2, 2);
    // ASSERT leaves this helper, not the test that called it, and needs a function returning void.
    ASSERT_NE(pixels, nullptr);
    for (int i = 0; i < 4; ++i)
        pixels[i] = 0xFF123456u;
}

}  // namespace

TEST(GraphicsSet, MaskClearsAlphaOfMaskedCellsOnly)
{
    const Bytes file = BuildZbg("Set", "Me", "", SheetBmp(), MaskBmp());
    Orbwright::Image sheet;
    ASSERT_EQ(Load(file, sheet), GraphicsSetResult::Loaded);
    ASSERT_EQ(sheet.GetWidth(), 320u);
    ASSERT_EQ(sheet.GetHeight(), 192u);
    EXPECT_TRUE(sheet.HasAlpha());
    // Cell 0 is not masked: opaque although its mask is white.
    EXPECT_EQ(Pixel(sheet, 5, 5) >> 24, 0xFFu);
    // Cells 1 and 2 are masked and white: transparent, colour kept.
    EXPECT_EQ(Pixel(sheet, 40, 3), (0x100000u + 40 * 256 + 3));
    EXPECT_EQ(Pixel(sheet, 95, 31) >> 24, 0u);
    // Cell 3 masked, but its mask is off-white: opaque.
    EXPECT_EQ(Pixel(sheet, 100, 0) >> 24, 0xFFu);
    // A masked cell with a black mask stays opaque.
    EXPECT_EQ(Pixel(sheet, 40, 40) >> 24, 0xFFu);  // cell 11
}

TEST(GraphicsSet, SmallerMaskLeavesTheRestOpaque)
{
    // The mask covers x 0 to 47 and y 0 to 15. All three pixels below lie in cell 1 (x 32 to 63, y
    // 0 to 31), so the mask's edge alone decides which is transparent.
    const Bytes file = BuildZbg("Set", "Me", "", SheetBmp(), MaskBmp(48, 16));
    Orbwright::Image sheet;
    ASSERT_EQ(Load(file, sheet), GraphicsSetResult::Loaded);
    EXPECT_EQ(Pixel(sheet, 40, 10) >> 24, 0u);     // inside the mask, cell 1
    EXPECT_EQ(Pixel(sheet, 40, 20) >> 24, 0xFFu);  // below the mask
    EXPECT_EQ(Pixel(sheet, 50, 10) >> 24, 0xFFu);  // right of the mask
}

TEST(GraphicsSet, HostileFilesAreRefusedAndThePreviousSheetStays)
{
    const Bytes sheetBmp = SheetBmp(64, 32), maskBmp = MaskBmp(64, 32);
    const Bytes good = BuildZbg("Set", "Me", "", sheetBmp, maskBmp);
    const uint32_t maskAt = static_cast<uint32_t>(324 + sheetBmp.size());
    // Overwrites the header's last field, bytes 320 to 323, low byte first: 384 (0x180) becomes 80
    // 01 00 00. The bitmaps behind it stay unchanged.
    auto withMaskOffset = [&good](uint32_t offset) {
        Bytes file = good;
        for (int i = 0; i < 4; ++i)
            file[320 + i] = static_cast<uint8_t>(offset >> (8 * i));
        return file;
    };
    Bytes notBitmap = good;
    notBitmap[324] = 'X';
    Bytes maskNotBitmap = good;
    maskNotBitmap[maskAt] = 'X';
    Bytes truncatedMask(good.begin(), good.end() - 100);
    Bytes headerOnly(good.begin(), good.begin() + 324);

    // A mask offset may lie from 324 up to the file size, both included. At either end one window
    // is empty, which is reported as a bad bitmap, not as a bad offset. With offset 384 the mask
    // window would start inside the sheet bitmap, yet the sheet is the one reported. The
    // header-only file keeps its old offset, which now points past the end.
    struct Case {
        const char* what;
        Bytes file;
        GraphicsSetResult result;
    } cases[] = {
        {"shorter than a header", Bytes(good.begin(), good.begin() + 200),
         GraphicsSetResult::ShortHeader},
        {"mask offset 0", withMaskOffset(0), GraphicsSetResult::BadMaskOffset},
        {"mask offset 323", withMaskOffset(323), GraphicsSetResult::BadMaskOffset},
        {"mask offset past the end", withMaskOffset(static_cast<uint32_t>(good.size() + 1)),
         GraphicsSetResult::BadMaskOffset},
        {"mask offset huge", withMaskOffset(0xFFFFFFFFu), GraphicsSetResult::BadMaskOffset},
        {"empty sheet window", withMaskOffset(324), GraphicsSetResult::BadSheet},
        {"sheet cut short", withMaskOffset(324 + 60), GraphicsSetResult::BadSheet},
        {"empty mask window", withMaskOffset(static_cast<uint32_t>(good.size())),
         GraphicsSetResult::BadMask},
        {"sheet not a bitmap", notBitmap, GraphicsSetResult::BadSheet},
        {"mask not a bitmap", maskNotBitmap, GraphicsSetResult::BadMask},
        {"mask truncated", truncatedMask, GraphicsSetResult::BadMask},
        {"header only", headerOnly, GraphicsSetResult::BadMaskOffset},
    };
    for (const Case& c : cases) {
        Orbwright::Image sheet;
        FillPrevious(sheet);
        EXPECT_EQ(Load(c.file, sheet), c.result) << c.what;
        // The loaded sheet would be 64 pixels wide, so width 2 and the old colour show that
        // nothing was replaced.
        EXPECT_EQ(sheet.GetWidth(), 2u) << c.what;
        EXPECT_EQ(Pixel(sheet, 1, 1), 0xFF123456u) << c.what;
    }
}

TEST(GraphicsSet, CorruptBitmapHeadersNeverCrash)
{
    const Bytes sheetBmp = SheetBmp(40, 40), maskBmp = MaskBmp(40, 40);
    const Bytes good = BuildZbg("Set", "Me", "", sheetBmp, maskBmp);
    const size_t maskAt = 324 + sheetBmp.size();
    const uint8_t values[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
    for (size_t base : {size_t{324}, maskAt}) {
        // Puts five edge values into each byte of the 54-byte bitmap header after its two
        // signature bytes, first in the sheet, then in the mask. That gives 2 x 52 x 5 = 520
        // files. Some of them may still load, so the result is free, but a loaded sheet must not
        // be empty.
        for (size_t offset = 2; offset < 54; ++offset) {
            for (uint8_t value : values) {
                Bytes file = good;
                file[base + offset] = value;
                Orbwright::Image sheet;
                const GraphicsSetResult result = Load(file, sheet);
                if (result == GraphicsSetResult::Loaded) {
                    EXPECT_FALSE(sheet.IsEmpty());
                }
            }
        }
    }
}

#ifdef ZB_RUN_DIR
#include "framework/io/NativeFileSystem.h"

using namespace ZbGame;

// Our own sets, as the build packs them into the run folder.
TEST(GraphicsSet, ShippedSetsLoad)
{
    Orbwright::NativeFileSystem files;
    for (const char* name : {"Moonlight.zbg", "Woodcut.zbg"}) {
        const std::string path = std::string(ZB_RUN_DIR) + "/" + name;
        const Orbwright::Ref<Orbwright::Stream> file(files.Open(path.c_str(), false));
        ASSERT_TRUE(file) << path;
        ZbgHeader header;
        // The same stream goes on to the loader below, which therefore has to cope with a header
        // that was already read.
        EXPECT_TRUE(ReadZbgHeader(*file, header));
        EXPECT_FALSE(header.name.empty());
        EXPECT_FALSE(header.author.empty());
        EXPECT_FALSE(header.description.empty());
        Orbwright::Image sheet;
        EXPECT_EQ(LoadGraphicsSet(*file, sheet), GraphicsSetResult::Loaded) << name;
        ASSERT_EQ(sheet.GetWidth(), 320u);
        ASSERT_EQ(sheet.GetHeight(), 192u);
        // The tank (cell 1) is see-through in its corner; the ground (cell 0) is not.
        EXPECT_EQ(Pixel(sheet, 32, 0) >> 24, 0u) << name;
        EXPECT_EQ(Pixel(sheet, 0, 0) >> 24, 0xFFu) << name;
    }
}
#endif
