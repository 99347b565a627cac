/*
 * Serialises a tree of nodes into bytes, compresses it and puts a header in front, and also builds
 * texture nodes out of PNG files. MakeTextureNode makes subtrees that a caller hangs under a root,
 * and BuildResourceFile then flattens the root with AppendNode and packs the result. Fixed-width
 * numbers go out low byte first, whatever the machine's own order.
 */
#include "ResourceFileWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace ResPack {

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

// Unsigned base-128, low 7 bits first, top bit set while more bytes follow.
void PutLength(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    do {
        std::uint8_t byte = v & 0x7F;
        v >>= 7;
        if (v)
            byte |= 0x80;
        out.push_back(byte);
    } while (v);
}

std::uint32_t BigEndian32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

// Writes a parent before its children, depth first. There are no end marks: the lengths and the
// child count alone tell where a node stops, so the order of fields must not change.
void AppendNode(const Node& node, std::vector<std::uint8_t>& out)
{
    PutU32(out, node.kind);
    PutLength(out, std::uint32_t(node.name.size()));
    out.insert(out.end(), node.name.begin(), node.name.end());
    PutU32(out, std::uint32_t(node.data.size()));
    out.insert(out.end(), node.data.begin(), node.data.end());
    PutU32(out, std::uint32_t(node.children.size()));
    for (const Node& child : node.children)
        AppendNode(child, out);
}

bool BuildResourceFile(const Node& root, std::vector<std::uint8_t>& out)
{
    std::vector<std::uint8_t> body;
    AppendNode(root, body);
    // Holds the buffer's capacity going into compress2 and the real packed length coming out,
    // hence the resize afterwards.
    uLongf packedSize = compressBound(uLong(body.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, body.data(), uLong(body.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return false;
    packed.resize(packedSize);

    // Cleared after compression has succeeded, so a failure leaves the caller's buffer as it was.
    // The header is 24 bytes: four single bytes and five 32-bit values.
    out.clear();
    for (char c : {'K', 'R', 'T'})
        out.push_back(std::uint8_t(c));
    out.push_back(0x5A);  // compressed body
    PutU32(out, kFileVersion);
    PutU32(out, std::uint32_t(root.children.size()));
    PutU32(out, std::uint32_t(body.size()));
    PutU32(out, std::uint32_t(packed.size()));
    PutU32(out, 0);  // the root's extra value
    out.insert(out.end(), packed.begin(), packed.end());
    return true;
}

bool MakeTextureNode(const std::string& name,
                     const std::vector<std::vector<std::uint8_t>>& pngLevels, Node& out,
                     std::string& error)
{
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    out = Node{};
    out.kind = kTextureKind;
    out.name = name;
    std::uint32_t width = 0, height = 0;
    for (std::size_t i = 0; i < pngLevels.size(); ++i) {
        const std::vector<std::uint8_t>& png = pngLevels[i];
        // A PNG starts with 8 signature bytes, a 4-byte chunk length and the IHDR tag, then width
        // at 16 and height at 20, so 24 bytes are enough for this check. The image data is not
        // decoded.
        if (png.size() < 24 || std::memcmp(png.data(), kSignature, 8) != 0 ||
            std::memcmp(png.data() + 12, "IHDR", 4) != 0) {
            error = "level " + std::to_string(i) + " of " + name + " is not a PNG file";
            return false;
        }
        std::uint32_t w = BigEndian32(png.data() + 16), h = BigEndian32(png.data() + 20);
        if (i == 0) {
            width = w;
            // Sizes are compared with level 0, rounding down and stopping at 1: 100x30 is followed
            // by 50x15, 25x7, 12x3 and 6x1.
            height = h;
        } else if (w != std::max(1u, width >> i) || h != std::max(1u, height >> i)) {
            error = "level " + std::to_string(i) + " of " + name +
                    " is not half the size of the one before";
            return false;
        }
        Node level;
        level.kind = kLevelKind;
        level.name = std::to_string(i);
        // The level keeps the PNG file's bytes unchanged.
        level.data = png;
        out.children.push_back(std::move(level));
    }
    // Format 0 (PNG levels), then the size of level 0 and the level count.
    PutU16(out.data, 0);
    PutU16(out.data, 0);
    PutU32(out.data, width);
    PutU32(out.data, height);
    PutU32(out.data, std::uint32_t(pngLevels.size()));
    return true;
}

}  // namespace ResPack
