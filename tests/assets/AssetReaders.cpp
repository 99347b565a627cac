/*
 * Decodes PNG, WAV and resource files from memory for the tests. The WAV and resource parsers pull
 * fields through a bounds-checked Reader, so truncated input ends in an empty optional instead of
 * a read past the end. Results own their bytes, and the input may be released after the call.
 */
#include "AssetReaders.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace AssetTest {

// Coordinates are not checked. In a picture 10 wide, (2, 1) is pixel 12 and starts at byte 48. The
// casts come before the shifts so that a red value above 127 does not overflow a signed int.
std::uint32_t Picture::Pixel(int x, int y) const
{
    const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<Picture> DecodePng(std::span<const std::uint8_t> bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    // The format must be set before PNG_IMAGE_SIZE, which derives the buffer size from it: four
    // bytes a pixel here.
    image.format = PNG_FORMAT_RGBA;
    Picture p;
    p.width = int(image.width);
    p.height = int(image.height);
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return p;
}

namespace {

// A forward cursor over bytes it does not own; pointers handed out by Bytes are valid only while
// those bytes live. Multi-byte numbers are read low byte first.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Bytes(std::size_t n, const std::uint8_t*& out)
    {
        // pos_ never exceeds the size, so this subtraction cannot wrap, whereas pos_ + n could for
        // a huge n. A failed read leaves the position unchanged.
        if (bytes_.size() - pos_ < n)
            return false;
        out = bytes_.data() + pos_;
        pos_ += n;
        return true;
    }
    bool U8(std::uint8_t& v)
    {
        const std::uint8_t* p;
        if (!Bytes(1, p))
            return false;
        v = *p;
        return true;
    }
    bool U16(std::uint32_t& v)
    {
        const std::uint8_t* p;
        if (!Bytes(2, p))
            return false;
        v = p[0] | p[1] << 8;
        return true;
    }
    bool U32(std::uint32_t& v)
    {
        const std::uint8_t* p;
        if (!Bytes(4, p))
            return false;
        v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
            std::uint32_t(p[3]) << 24;
        return true;
    }
    std::size_t Left() const { return bytes_.size() - pos_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Reads a node depth-first: kind, name length, name, data size, data, child count, then the
// children. The depth limit bounds the recursion on malformed input.
bool ReadNode(Reader& r, ResourceNode& node, int depth)
{
    if (depth > 16 || !r.U32(node.kind))
        return false;
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        std::uint8_t b;
        if (shift > 28 || !r.U8(b))
            return false;
        // Seven bits a byte, lowest group first, with the high bit meaning that more follow: 0xAC
        // 0x02 gives 44 + (2 << 7) = 300. The shift limit allows five bytes at most.
        length |= std::uint32_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            break;
    }
    const std::uint8_t* p;
    std::uint32_t size = 0, children = 0;
    if (!r.Bytes(length, p))
        return false;
    node.name.assign(reinterpret_cast<const char*>(p), length);
    if (!r.U32(size) || !r.Bytes(size, p))
        return false;
    node.data.assign(p, p + size);
    // Each child takes more than one byte, so a count above the bytes left is certainly false;
    // rejecting it here avoids a huge resize.
    if (!r.U32(children) || children > r.Left())
        return false;
    node.children.resize(children);
    for (ResourceNode& child : node.children)
        if (!ReadNode(r, child, depth + 1))
            return false;
    return true;
}

}  // namespace

std::optional<Wav> ParseWav(std::span<const std::uint8_t> bytes)
{
    Reader r(bytes);
    const std::uint8_t* tag;
    std::uint32_t riffSize;
    // The stored size excludes the first eight bytes: a 1044-byte file must say 1036. Those eight
    // have been read by then, so the subtraction cannot wrap.
    if (!r.Bytes(4, tag) || std::memcmp(tag, "RIFF", 4) || !r.U32(riffSize) ||
        riffSize != bytes.size() - 8 || !r.Bytes(4, tag) || std::memcmp(tag, "WAVE", 4))
        return std::nullopt;
    Wav wav;
    bool haveFormat = false;
    while (r.Left() >= 8) {
        std::uint32_t size = 0;
        if (!r.Bytes(4, tag) || !r.U32(size))
            return std::nullopt;
        const std::uint8_t* body;
        if (!r.Bytes(size, body))
            return std::nullopt;
        // Chunks of other kinds are skipped. The format must come before the data, and the first
        // data chunk ends the parse.
        if (!std::memcmp(tag, "fmt ", 4) && size >= 16) {
            wav.format = body[0] | body[1] << 8;
            wav.channels = body[2] | body[3] << 8;
            wav.sampleRate =
                int(body[4] | body[5] << 8 | body[6] << 16 | std::uint32_t(body[7]) << 24);
            wav.bits = body[14] | body[15] << 8;
            haveFormat = true;
        } else if (!std::memcmp(tag, "data", 4)) {
            if (!haveFormat || size % 2)
                return std::nullopt;
            // Two bytes make one signed sample: 0x00 0x80 becomes -32768.
            for (std::uint32_t i = 0; i < size; i += 2)
                wav.samples.push_back(std::int16_t(body[i] | body[i + 1] << 8));
            return wav;
        }
    }
    return std::nullopt;
}

std::optional<ResourceFile> ParseResourceFile(std::span<const std::uint8_t> bytes)
{
    Reader r(bytes);
    const std::uint8_t* magic;
    ResourceFile file;
    // Only three bytes are fixed; the fourth tells how the body is stored.
    if (!r.Bytes(4, magic) || std::memcmp(magic, "KRT", 3))
        return std::nullopt;
    file.bodyKind = char(magic[3]);
    if (!r.U32(file.version) || file.version != 8 || !r.U32(file.count))
        return std::nullopt;
    // The cast on the constant matters where char is signed: there the stored byte is -1 and would
    // never equal a plain 0xFF.
    if (file.bodyKind == char(0xFF)) {
        if (!ReadNode(r, file.root, 0) || r.Left())
            return std::nullopt;
        return file;
    }
    std::uint32_t unpacked, packed, extra;
    const std::uint8_t* body;
    if (file.bodyKind != 'Z' || !r.U32(unpacked) || !r.U32(packed) || !r.U32(extra) ||
        !r.Bytes(packed, body) || r.Left())
        return std::nullopt;
    std::vector<std::uint8_t> inflated(unpacked);
    // On entry this is the room available, on return the bytes produced; a body that unpacks to
    // less than announced is refused.
    uLongf got = unpacked;
    if (uncompress(inflated.data(), &got, body, packed) != Z_OK || got != unpacked)
        return std::nullopt;
    Reader inner(inflated);
    if (!ReadNode(inner, file.root, 0) || inner.Left())
        return std::nullopt;
    return file;
}

}  // namespace AssetTest
