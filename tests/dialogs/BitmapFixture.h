// Builds small 24-bit Windows bitmaps for the graphics-set tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ZbTest {

// pixel(x, y) returns 0xRRGGBB.
inline std::vector<uint8_t> Bmp24(int width, int height,
                                  const std::function<uint32_t(int, int)>& pixel)
{
    // Each row is padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * static_cast<uint32_t>(height);
    std::vector<uint8_t> file(54 + dataSize, 0);
    auto put32 = [&file](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    // The pixels start after a 14-byte file header and a 40-byte info header. Header fields not
    // set here stay zero, which means no compression and no palette.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    file[26] = 1;
    file[28] = 24;
    put32(34, dataSize);
    for (int y = 0; y < height; ++y) {
        // A positive height means that rows are stored bottom up, so y = 0 goes into the last row.
        uint8_t* row = file.data() + 54 + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const uint32_t c = pixel(x, y);
            // The low byte goes first, which gives the blue, green, red order of the format.
            row[x * 3 + 0] = static_cast<uint8_t>(c);
            row[x * 3 + 1] = static_cast<uint8_t>(c >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(c >> 16);
        }
    }
    return file;
}

}  // namespace ZbTest
