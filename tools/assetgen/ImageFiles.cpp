/*
 * Saves a Canvas either as an RGBA PNG through libpng or as a BMP whose bytes are first collected
 * in memory and then written in one go. Both writers return false on failure, and the caller
 * decides whether to go on. The BMP fields go through two helpers that emit the low byte first, so
 * the result does not depend on the byte order of the machine.
 */
#include "ImageFiles.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace AssetGen {

bool WritePng(const std::string& path, const Canvas& canvas)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(canvas.Width());
    image.height = png_uint_32(canvas.Height());
    image.format = PNG_FORMAT_RGBA;
    // The row stride of 0 below tells libpng that the rows are tightly packed, so a pixel must
    // take exactly four bytes.
    static_assert(sizeof(Rgba) == 4);
    int ok = png_image_write_to_file(&image, path.c_str(), 0, canvas.Pixels().data(), 0, nullptr);
    if (!ok)
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), image.message);
    png_image_free(&image);
    return ok != 0;
}

namespace {

void PutU16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

}  // namespace

bool WriteBmp(const std::string& path, const Canvas& canvas)
{
    const std::uint32_t w = std::uint32_t(canvas.Width()), h = std::uint32_t(canvas.Height());
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and become 16, while
    // 180 pixels take 540 and need no padding.
    const std::uint32_t stride = (w * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = stride * h;
    std::vector<std::uint8_t> out;
    out.reserve(54 + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, 54 + pixelBytes);
    PutU32(out, 0);
    // Pixel data starts after the 14-byte file header and the 40-byte info header.
    PutU32(out, 54);
    PutU32(out, 40);
    PutU32(out, w);
    PutU32(out, h);
    PutU16(out, 1);
    PutU16(out, 24);
    PutU32(out, 0);
    PutU32(out, pixelBytes);
    PutU32(out, 2835);  // 72 dpi
    PutU32(out, 2835);
    PutU32(out, 0);
    PutU32(out, 0);
    for (std::uint32_t row = 0; row < h; ++row) {
        // A positive height means the bottom row is stored first, so row 0 of the file is y = h -
        // 1.
        int y = int(h - 1 - row);
        for (std::uint32_t x = 0; x < w; ++x) {
            Rgba c = canvas.Get(int(x), y);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        for (std::uint32_t pad = w * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // The close comes first in the expression so that it also runs after a short write; buffered
    // data can still fail to reach the disk here.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace AssetGen
