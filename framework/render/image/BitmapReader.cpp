// Contents: header; palette; run-length data; plain rows; the result.
#include "framework/render/image/BitmapReader.h"

#include "framework/core/Ref.h"
#include "framework/io/Stream.h"
#include "framework/render/image/Image.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace Orbwright {

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
// Run-length data can describe many pixels per byte, but not without limit.
constexpr uint64_t kMaxRlePixelsPerByte = 512;

// Filled field by field from byte offsets, so its layout and padding need not match the file.
struct Header {
    uint32_t fileSize;
    uint32_t dataOffset;
    uint32_t infoSize;
    int32_t width;
    int32_t height;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t imageSize;
    uint32_t coloursUsed;
};

// Builds the value from little-endian bytes, whatever the host's byte order: 36 04 00 00 gives
// 0x436, or 1078. Widening each byte before the shift keeps the top one out of the sign bit of an
// int.
uint32_t U32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool ReadHeader(Stream* stream, Header* h)
{
    // The two magic bytes are already consumed, so each offset below is the file offset minus 2:
    // the width, at 18 in the file, is at b + 16.
    uint8_t b[52];  // everything after "BM" up to the end of a 40-byte info header
    if (stream->Read(b, sizeof b) != sizeof b)
        return false;
    h->fileSize = U32(b + 0);
    h->dataOffset = U32(b + 8);
    h->infoSize = U32(b + 12);
    h->width = static_cast<int32_t>(U32(b + 16));
    h->height = static_cast<int32_t>(U32(b + 20));
    h->bitCount = U16(b + 26);
    h->compression = U32(b + 28);
    h->imageSize = U32(b + 32);
    h->coloursUsed = U32(b + 44);
    return true;
}

bool Supported(const Header& h)
{
    // Refusing a width of 0 here also protects ReadBitmap, which divides by the width. A negative
    // height is allowed and means that the rows are stored top first.
    if (h.infoSize < 40 || h.width <= 0 || h.height == 0 || h.height == INT32_MIN)
        return false;
    switch (h.bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32: break;
    default: return false;
    }
    return h.compression == 0 || (h.compression == 1 && h.bitCount == 8) ||
           (h.compression == 2 && h.bitCount == 4);
}

// ---- palette ---------------------------------------------------------------

// Always 256 entries, the unused ones black, so any index is safe.
bool ReadPalette(Stream* stream, const Header& h, std::vector<uint32_t>* palette)
{
    palette->assign(256, kOpaqueBlack);
    if (h.bitCount > 8)
        return true;
    // With 4 bits there are at most 16 colours: a stored count of 0 means all 16, 10 means 10, and
    // 300 is cut to 16.
    const uint32_t most = 1u << h.bitCount;
    const uint32_t count = (h.coloursUsed == 0 || h.coloursUsed > most) ? most : h.coloursUsed;
    // The palette follows the info header, whatever that header's size.
    if (!stream->Seek(14 + static_cast<int64_t>(h.infoSize), SeekBegin))
        return false;
    // An entry is blue, green, red and a fourth byte, which is ignored because every colour is
    // made opaque.
    std::vector<uint8_t> entries(count * 4);
    if (stream->Read(entries.data(), entries.size()) != entries.size())
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = &entries[i * 4];
        (*palette)[i] = kOpaqueBlack | uint32_t{e[2]} << 16 | uint32_t{e[1]} << 8 | e[0];
    }
    return true;
}

// ---- run-length data -------------------------------------------------------

class RleDecoder {
public:
    // Keeps references to the three vectors, so they must outlive the decoder, and work must
    // already hold width x height entries.
    RleDecoder(const std::vector<uint8_t>& data, const std::vector<uint32_t>& palette,
               uint64_t width, uint64_t height, bool fourBit, std::vector<uint32_t>* work)
        : data_(data), palette_(palette), width_(width), height_(height), fourBit_(fourBit),
          work_(*work)
    {
    }

    // Works on byte pairs. A non-zero first byte repeats the second; a zero first byte makes the
    // second a command: 0 ends the row, 1 ends the picture, 2 moves the position, and 3 or more
    // announces that many literal pixels. Every pass consumes at least two bytes or fails, so the
    // loop ends, and only command 1 gives true.
    bool Decode()
    {
        while (true) {
            uint8_t count, value;
            if (!Next(&count) || !Next(&value))
                return false;
            if (count > 0) {
                // In 4-bit data the value holds two indices used in turn, high half first: count 5
                // with value 0x3A gives 3, A, 3, A, 3.
                for (unsigned i = 0; i < count; ++i)
                    Put(fourBit_ ? ((i & 1) ? value & 0x0F : value >> 4) : value);
                continue;
            }
            switch (value) {
            case 0:
                x_ = 0;
                ++y_;
                break;
            case 1: return true;
            case 2: {
                uint8_t dx, dy;
                if (!Next(&dx) || !Next(&dy))
                    return false;
                x_ += dx;
                y_ += dy;
                break;
            }
            default:
                if (!Absolute(value))
                    return false;
                break;
            }
        }
    }

private:
    bool Next(uint8_t* out)
    {
        if (at_ >= data_.size())
            return false;
        *out = data_[at_++];
        return true;
    }

    // Pixels outside the picture are dropped.
    void Put(uint8_t index)
    {
        if (x_ < width_ && y_ < height_)
            work_[y_ * width_ + x_] = palette_[index];
        // Advances even for a dropped pixel, so a run past the right edge does not spill into the
        // next row: at width 4, a run of 6 from column 0 writes 4 and drops 2.
        ++x_;
    }

    bool Absolute(unsigned count)
    {
        // Two 4-bit pixels share a byte, rounded up: 5 pixels take 3 bytes, and a padding byte
        // follows.
        const unsigned bytes = fourBit_ ? (count + 1) / 2 : count;
        // The subtraction cannot wrap, because Next has just succeeded and so at_ is no larger
        // than the size.
        if (bytes > data_.size() - at_)
            return false;
        for (unsigned i = 0; i < count; ++i) {
            const uint8_t byte = data_[at_ + (fourBit_ ? i / 2 : i)];
            Put(fourBit_ ? ((i & 1) ? byte & 0x0F : byte >> 4) : byte);
        }
        at_ += bytes;
        // This may leave at_ one past the end when the padding byte is absent; Next then fails
        // before anything is read.
        if (bytes & 1)
            ++at_;  // runs are padded to an even byte count
        return true;
    }

    const std::vector<uint8_t>& data_;
    const std::vector<uint32_t>& palette_;
    uint64_t width_, height_;
    bool fourBit_;
    std::vector<uint32_t>& work_;
    size_t at_ = 0;
    uint64_t x_ = 0, y_ = 0;
};

// ---- plain rows --------------------------------------------------------------

void ConvertRow(const uint8_t* row, uint64_t width, unsigned bitCount,
                const std::vector<uint32_t>& palette, uint32_t* out)
{
    for (uint64_t x = 0; x < width; ++x) {
        switch (bitCount) {
        case 8: out[x] = palette[row[x]]; break;
        case 4: out[x] = palette[(x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4]; break;
        // The leftmost pixel is the highest bit: x = 10 reads byte 1 and shifts by 5.
        case 1: out[x] = palette[(row[x / 8] >> (7 - (x & 7))) & 1]; break;
        default: {
            // Takes 3 or 4 bytes per pixel, stored blue first; the fourth byte of a 32-bit pixel
            // is dropped.
            const uint8_t* p = row + x * (bitCount / 8);
            out[x] = kOpaqueBlack | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
            break;
        }
        }
    }
}

}  // namespace

// ---- the result ---------------------------------------------------------------

bool ReadBitmap(Stream* stream, Image* image)
{
    if (!stream || !image)
        return false;
    const Ref<Stream> hold =
        Ref<Stream>::Share(stream);  // held for the duration, as every loader does

    uint8_t magic[2];
    Header h;
    // The order matters: ReadHeader expects the stream just after the magic bytes, and Supported
    // needs the filled header.
    if (stream->Read(magic, 2) != 2 || magic[0] != 'B' || magic[1] != 'M' ||
        !ReadHeader(stream, &h) || !Supported(h))
        return false;

    const uint64_t width = static_cast<uint64_t>(h.width);
    const uint64_t height = static_cast<uint64_t>(std::llabs(static_cast<long long>(h.height)));
    const uint64_t streamSize = stream->GetSize();
    // The first test keeps the subtraction below from wrapping. Comparing the height with a
    // quotient avoids a product that could overflow, and afterwards width * height is at most
    // kMaxPixels.
    if (h.dataOffset >= streamSize || width > Image::kMaxPixels ||
        height > Image::kMaxPixels / width)
        return false;
    const uint64_t available = streamSize - h.dataOffset;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which gives 4 words or 16
    // bytes.
    const uint64_t stride = ((width * h.bitCount + 31) / 32) * 4;
    // Tested before the pixel buffer is allocated, so a short file cannot ask for a huge one. With
    // 100 bytes of run-length data the limit is 51200 pixels.
    if (h.compression == 0 ? stride * height > available
                           : width * height > available * kMaxRlePixelsPerByte)
        return false;

    std::vector<uint32_t> palette;
    if (!ReadPalette(stream, h, &palette))
        return false;
    if (!stream->Seek(h.dataOffset, SeekBegin))
        return false;

    std::vector<uint32_t> work(width * height, 0);
    if (h.compression != 0) {
        // Takes everything up to the end of the stream; bytes after the end marker are simply not
        // decoded.
        std::vector<uint8_t> data(available);
        if (stream->Read(data.data(), data.size()) != data.size())
            return false;
        RleDecoder decoder(data, palette, width, height, h.compression == 2, &work);
        if (!decoder.Decode())
            return false;
    } else {
        std::vector<uint8_t> row(stride);
        for (uint64_t y = 0; y < height; ++y) {
            if (stream->Read(row.data(), row.size()) != row.size())
                return false;
            ConvertRow(row.data(), width, h.bitCount, palette, &work[y * width]);
        }
    }

    // The image is first touched here, so any earlier failure leaves its old pixels in place.
    uint32_t* pixels = image->Allocate(width, height);
    if (!pixels)
        return false;
    image->SetHasAlpha(false);
    // work keeps the rows in file order. With a positive height of 3, image row 0 comes from work
    // row 2; with -3 it comes from row 0.
    const bool bottomUp = h.height > 0;
    for (uint64_t i = 0; i < height; ++i)
        image->WriteSpan(0, i, width, &work[(bottomUp ? height - 1 - i : i) * width]);
    return true;
}

}  // namespace Orbwright
