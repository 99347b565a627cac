/*
 * Moves pictures and raw bytes between files and memory for the packer. PNG data is decoded by
 * libpng into RGBA rows, top row first, and the bitmap encoder turns such rows into a complete
 * file image in a byte vector. The functions share no state; the file functions report failure by
 * returning false, and only the PNG reader also prints the reason.
 */
#include "SheetPicture.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace ZbgPack {

bool ReadPng(const std::string& path, SheetPicture& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        std::fprintf(stderr, "zbgpack: %s: %s\n", path.c_str(), image.message);
        return false;
    }
    // Set between the begin and finish calls, this makes libpng convert grey, palette or other PNG
    // kinds to four 8-bit channels, matching the members of Rgba in order.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, Rgba{});
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "zbgpack: %s: %s\n", path.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

std::vector<uint8_t> EncodeBmp24(const SheetPicture& picture)
{
    // Bitmap rows are padded to a multiple of 4 bytes: width 3 needs 9 bytes and gets 12, while
    // width 320 needs 960 and gets no padding.
    const uint32_t stride = (static_cast<uint32_t>(picture.width) * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * static_cast<uint32_t>(picture.height);
    const uint32_t fileSize = 54 + dataSize;
    std::vector<uint8_t> file(fileSize, 0);
    // Header fields are stored low byte first whatever the host's byte order: 54 becomes 36 00 00
    // 00 in hex.
    auto put32 = [&file](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, fileSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(picture.width));
    put32(22, static_cast<uint32_t>(picture.height));
    file[26] = 1;   // planes
    file[28] = 24;  // bits per pixel
    put32(34, dataSize);
    put32(38, 2835);  // 72 dpi
    put32(42, 2835);
    for (int y = 0; y < picture.height; ++y) {
        // A positive height in the header means bottom-up rows, so picture row 0 is written last
        // in the file.
        uint8_t* row = file.data() + 54 + static_cast<size_t>(picture.height - 1 - y) * stride;
        for (int x = 0; x < picture.width; ++x) {
            const Rgba& p = picture.At(x, y);
            row[x * 3 + 0] = p.b;
            row[x * 3 + 1] = p.g;
            row[x * 3 + 2] = p.r;
        }
    }
    return file;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream outFile(path, std::ios::binary | std::ios::trunc);
    if (!outFile)
        return false;
    outFile.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(outFile);
}

}  // namespace ZbgPack
