/*
 * Reads a PNG from a Stream through libpng and stores it as 32-bit pixels in an Image. DecodePng
 * first has PngChunksFitStream walk the chunk headers and put the position back, since libpng then
 * reads from the same place. Run holds the setjmp that turns a libpng error into a false return,
 * and Decode does the work beneath it. The two work buffers belong to DecodePng, which frees them
 * whether Decode returned or was jumped out of.
 */
#include "framework/render/image/PngDecoder.h"

#include "framework/io/Stream.h"
#include "framework/render/image/Image.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Orbwright {

namespace {

constexpr png_uint_32 kMaxSide = 16384;
// zlib inflates at most about 1032 to 1, and a 1-bit picture packs eight
// pixels in a byte: a picture may not claim more pixels than that.
constexpr uint64_t kMaxPixelsPerByte = 1032 * 8;

// libpng expects exactly length bytes, so a short read is raised as an error. png_error does not
// return: control goes through ReportError to the setjmp in Run.
void ReadFromStream(png_structp png, png_bytep data, size_t length)
{
    auto* stream = static_cast<Stream*>(png_get_io_ptr(png));
    if (stream->Read(data, length) != length)
        png_error(png, "the PNG data ends early");
}

// libpng requires that an error handler never returns, hence the jump as its last act.
void ReportError(png_structp png, png_const_charp message)
{
    std::fprintf(stderr, "libpng: %s\n", message);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// All the work that libpng may abandon with a long jump; it owns no C++
// objects, so nothing is skipped when that happens. The two blocks it
// allocates are handed out at once and freed by the caller.
bool Decode(png_structp png, png_infop info, Stream* stream, Image* image, uint8_t** rowsOut,
            png_bytep** pointersOut)
{
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const uint64_t streamSize = stream->GetSize();
    // Both sides are 32-bit, so the 64-bit product cannot wrap. A 100-byte stream may claim at
    // most 101 * 8256 = 833856 pixels. The test stands before the allocations below, which grow
    // with the claimed size.
    if (uint64_t{width} * height > (streamSize + 1) * kMaxPixelsPerByte ||
        uint64_t{width} * height > Image::kMaxPixels)
        return false;

    // These requests only take effect at png_read_update_info. The colour type, row size and
    // channel count must be read after it, as they then describe the converted rows and not the
    // file's own format.
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const int colourType = png_get_color_type(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    const int channels = png_get_channels(png, info);
    int expected;
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: expected = 1; break;
    case PNG_COLOR_TYPE_RGB: expected = 3; break;
    case PNG_COLOR_TYPE_GRAY_ALPHA: expected = 2; break;
    case PNG_COLOR_TYPE_RGB_ALPHA: expected = 4; break;
    default: return false;
    }
    // The pixel loop steps by channels bytes and reads one byte per sample, so a layout that
    // differs from this would make it misread or overrun a row.
    if (channels != expected || png_get_bit_depth(png, info) != 8 ||
        rowBytes < size_t{width} * static_cast<size_t>(channels))
        return false;

    // Each block is passed out right after its malloc, before a libpng call can jump away and lose
    // the pointer.
    uint8_t* rows = static_cast<uint8_t*>(std::malloc(rowBytes * height));
    *rowsOut = rows;
    auto* pointers = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    *pointersOut = pointers;
    if (!rows || !pointers)
        return false;
    for (png_uint_32 y = 0; y < height; ++y)
        pointers[y] = rows + y * rowBytes;
    png_read_image(png, pointers);
    png_read_end(png, nullptr);

    // The image is allocated after the whole file has been read, so damaged data ends the decode
    // before this point.
    uint32_t* pixels = image->Allocate(width, height);
    if (!pixels)
        return false;
    image->SetHasAlpha(colourType & PNG_COLOR_MASK_ALPHA);
    for (png_uint_32 y = 0; y < height; ++y) {
        const uint8_t* row = rows + y * rowBytes;
        uint32_t* out = pixels + uint64_t{y} * width;
        for (png_uint_32 x = 0; x < width; ++x) {
            const uint8_t* p = row + x * static_cast<size_t>(channels);
            uint32_t b, g, r, a;
            switch (channels) {
            case 1:
                b = g = r = p[0];
                a = 255;
                break;
            case 2:
                b = g = r = p[0];
                a = p[1];
                break;
            case 3:
                b = p[0];
                g = p[1];
                r = p[2];
                a = 255;
                break;
            default:
                b = p[0];
                g = p[1];
                r = p[2];
                a = p[3];
                break;
            }
            // With a = 255, r = 16, g = 32 and b = 48 this gives 0xFF102030. The samples are held
            // as uint32_t so that shifting alpha by 24 stays unsigned.
            out[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return true;
}

bool Run(png_structp png, png_infop info, Stream* stream, Image* image, uint8_t** rows,
         png_bytep** pointers)
{
    // The buffer pointers live in DecodePng's frame and are reached by address, so what Decode
    // stored in them survives the jump back to here.
    if (setjmp(png_jmpbuf(png)))
        return false;
    return Decode(png, info, stream, image, rows, pointers);
}

uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

bool PngChunksFitStream(Stream* stream, size_t signatureBytesRead)
{
    if (!stream || signatureBytesRead > 8)
        return false;
    const uint64_t start = stream->Tell();
    const uint64_t size = stream->GetSize();
    // The first chunk follows the eight signature bytes. With 4 of them already read and the
    // position at 4, the walk starts at 8.
    uint64_t at = start + (8 - signatureBytesRead);
    bool fits = true;
    // A chunk: length (4), type (4), data (length), CRC (4). A file that
    // ends inside a chunk header is left to libpng, which reads no further.
    while (at + 8 <= size) {
        uint8_t header[8];
        if (!stream->Seek(static_cast<int64_t>(at), SeekBegin) || !stream->ReadExact(header, 8)) {
            fits = false;
            break;
        }
        const uint64_t length = BigEndian32(header);
        // The loop condition keeps size - at - 8 from going below zero, and the sum is 64-bit. In
        // a 100-byte stream with a chunk at 33, 59 bytes remain after the header, so the largest
        // length that passes is 55.
        if (length > 0x7fffffffu || length + 4 > size - at - 8) {
            fits = false;
            break;
        }
        if (std::memcmp(header + 4, "IEND", 4) == 0)
            break;
        at += 12 + length;
    }
    // The seek comes first in the expression so that the position is restored even when the walk
    // has failed.
    return stream->Seek(static_cast<int64_t>(start), SeekBegin) && fits;
}

bool DecodePng(Stream* stream, Image* image, size_t signatureBytesRead)
{
    if (!stream || !image || signatureBytesRead > 8 ||
        !PngChunksFitStream(stream, signatureBytesRead))
        return false;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ReportError, IgnoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // A picture wider or taller than this makes png_read_info raise an error, which also bounds
    // the row buffer in Decode.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(png, 8u << 20);
    png_set_read_fn(png, stream, ReadFromStream);
    png_set_sig_bytes(png, static_cast<int>(signatureBytesRead));

    uint8_t* rows = nullptr;
    png_bytep* pointers = nullptr;
    const bool ok = Run(png, info, stream, image, &rows, &pointers);
    // The buffers came from malloc and not from libpng, so they are freed separately. After an
    // early failure they are still null, which free accepts.
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(pointers);
    std::free(rows);
    if (!ok)
        image->Free();
    return ok;
}

}  // namespace Orbwright
