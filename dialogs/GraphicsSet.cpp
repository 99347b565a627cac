/*
 * Reads a sheet bitmap and a mask bitmap out of one stream and turns white mask pixels into
 * transparent sheet pixels. LoadGraphicsSet checks the header first, because its mask offset
 * splits the rest of the file into the two windows that ReadBitmapWindow decodes. ApplyMask then
 * edits a local sheet, which reaches the caller only when both bitmaps have been read.
 */
#include "dialogs/GraphicsSet.h"

#include "framework/io/Stream.h"
#include "framework/io/SubStream.h"
#include "framework/render/image/BitmapReader.h"
#include "framework/render/image/Image.h"

#include <algorithm>
#include <utility>

namespace ZbDialogs {

using namespace ZbGame;

namespace {

bool IsPureWhite(uint32_t pixel)
{
    const uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    // Each channel is at most 255, so 765 is reached only when all three are full; 255 + 255 + 254
    // = 764 is not white. The top byte is ignored.
    return red + green + blue == 765;
}

// Reads the bitmap in the window [base, base + size) of the file.
bool ReadBitmapWindow(Orbwright::Stream& file, uint64_t base, uint64_t size, Orbwright::Image& out)
{
    if (size == 0)
        return false;
    const Orbwright::Ref<Orbwright::SubStream> window(new Orbwright::SubStream(&file, base, size));
    return Orbwright::ReadBitmap(window.get(), &out) && !out.IsEmpty();
}

}  // namespace

void ApplyMask(Orbwright::Image& sheet, const Orbwright::Image& mask)
{
    sheet.SetHasAlpha(true);
    const uint64_t width = std::min(sheet.GetWidth(), mask.GetWidth());
    const uint64_t height = std::min(sheet.GetHeight(), mask.GetHeight());
    for (const int cell : kMaskedCells) {
        const uint64_t left = static_cast<uint64_t>((cell % kSheetColumns) * kCellSize);
        const uint64_t top = static_cast<uint64_t>((cell / kSheetColumns) * kCellSize);
        for (uint64_t y = top; y < top + kCellSize && y < height; ++y) {
            for (uint64_t x = left; x < left + kCellSize && x < width; ++x) {
                uint32_t maskPixel = 0, sheetPixel = 0;
                if (!mask.GetPixel(x, y, &maskPixel) || !sheet.GetPixel(x, y, &sheetPixel))
                    continue;
                if (!IsPureWhite(maskPixel))
                    continue;
                sheetPixel &= 0x00FFFFFFu;
                sheet.SetPixel(x, y, &sheetPixel);
            }
        }
    }
}

GraphicsSetResult LoadGraphicsSet(Orbwright::Stream& file, Orbwright::Image& sheet)
{
    ZbgHeader header;
    if (!ReadZbgHeader(file, header))
        return GraphicsSetResult::ShortHeader;
    const uint64_t size = file.GetSize();
    // An offset equal to the header size or to the file size passes here, but leaves an empty
    // window that ReadBitmapWindow rejects, giving BadSheet or BadMask. The test also keeps the
    // two unsigned subtractions below from wrapping.
    if (header.maskOffset < kZbgHeaderSize || header.maskOffset > size)
        return GraphicsSetResult::BadMaskOffset;
    Orbwright::Image loadedSheet;
    if (!ReadBitmapWindow(file, kZbgHeaderSize, header.maskOffset - kZbgHeaderSize, loadedSheet))
        return GraphicsSetResult::BadSheet;
    Orbwright::Image mask;
    if (!ReadBitmapWindow(file, header.maskOffset, size - header.maskOffset, mask))
        return GraphicsSetResult::BadMask;
    ApplyMask(loadedSheet, mask);
    sheet = std::move(loadedSheet);
    return GraphicsSetResult::Loaded;
}

}  // namespace ZbDialogs
