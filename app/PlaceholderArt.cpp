/*
 * Paints simple pictures in memory and packs them as resource files. Sprites are built on a 32 ×
 * 32 canvas from rectangles, diagonals and corner halves, chosen by sprite number; the title
 * picture is computed pixel by pixel. Each picture becomes a texture node with one raw level, and
 * the finished tree is serialised through a memory stream into a byte vector. A failed write
 * yields an empty vector.
 */
#include "app/PlaceholderArt.h"

#include "framework/io/MemoryStream.h"
#include "framework/io/ResourceFile.h"
#include "framework/io/Blob.h"

#include <cmath>
#include <cstring>
#include <string>

using Orbwright::ResourceNode;

namespace {

constexpr int kSize = 32;
constexpr uint32_t kClear = 0x00000000u;

// Pixels are stored row by row and start transparent, so whatever a sprite leaves unpainted shows
// what lies behind it.
struct Canvas {
    std::vector<uint32_t> px = std::vector<uint32_t>(kSize * kSize, kClear);
    // The right and bottom edges are exclusive and the rectangle is clamped to the canvas:
    // Fill(30, 0, 40, 2, c) paints columns 30 and 31 of rows 0 and 1. Pixels are replaced, not
    // blended, so filling with kClear cuts a hole.
    void Fill(int x0, int y0, int x1, int y1, uint32_t c)
    {
        for (int y = std::max(0, y0); y < std::min(kSize, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kSize, x1); ++x)
                px[y * kSize + x] = c;
    }
    void Frame(uint32_t c)
    {
        Fill(0, 0, kSize, 1, c), Fill(0, kSize - 1, kSize, kSize, c);
        Fill(0, 0, 1, kSize, c), Fill(kSize - 1, 0, kSize, kSize, c);
    }
    // A gun or tank body with its barrel pointing in dir (1 up, 2 right, 3 down, 4 left).
    void Vehicle(int dir, uint32_t body, uint32_t barrel)
    {
        Fill(6, 6, 26, 26, body);
        // Halves each channel for a darker centre. The mask drops every channel's lowest bit
        // first, so the shift cannot carry it into the channel below: 0x2060D0 becomes 0x103068.
        Fill(10, 10, 22, 22, 0xFF000000u | ((body & 0x00FEFEFEu) >> 1));
        switch (dir) {
        case 1: Fill(14, 0, 18, 16, barrel); break;
        case 2: Fill(16, 14, 32, 18, barrel); break;
        case 3: Fill(14, 16, 18, 32, barrel); break;
        default: Fill(0, 14, 16, 18, barrel); break;
        }
    }
    // With slash the line runs from top right to bottom left, otherwise from top left to bottom
    // right. The width counts pixels on either side of the centre, so 0 gives one pixel per row
    // and 1 gives three.
    void Diagonal(bool slash, uint32_t c, int width)
    {
        for (int i = 0; i < kSize; ++i)
            for (int w = -width; w <= width; ++w) {
                const int x = slash ? kSize - 1 - i + w : i + w;
                if (x >= 0 && x < kSize)
                    px[i * kSize + x] = c;
            }
    }
};

// Mirror orientation by sprite: 20/47 faces left-up, 21/48 right-up, 22/49
// right-down, 23/50 left-down; the mirror fills the corner half it faces.
void MirrorHalf(Canvas& c, int k, uint32_t colour)
{
    // The comparisons are strict, so the diagonal itself keeps its old colour: for k = 0, row 0 is
    // filled in columns 0 to 30 and row 31 not at all.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            bool in = false;
            switch (k) {
            case 0: in = x + y < kSize - 1; break;
            case 1: in = x > y; break;
            case 2: in = x + y > kSize - 1; break;
            default: in = x < y; break;
            }
            if (in)
                c.px[y * kSize + x] = colour;
        }
}

}  // namespace

// Numbers that match no branch return the blank, fully transparent canvas.
std::vector<uint32_t> PlaceholderSprite(int n)
{
    Canvas c;
    const uint32_t ground = 0xFF6E8B5Au, stone = 0xFF707070u;
    if (n == 1) {
        c.Fill(0, 0, kSize, kSize, ground);
    } else if (n >= 2 && n <= 5) {
        c.Vehicle(n - 1, 0xFF2060D0u, 0xFFE0E0E0u);
    } else if (n >= 6 && n <= 8) {
        c.Fill(0, 0, kSize, kSize, ground);
        c.Fill(8, 4, 10, 28, 0xFF402010u);
        c.Fill(10, 4 + (n - 6) * 2, 24, 14 + (n - 6) * 2, 0xFFFFD000u);
    } else if (n >= 9 && n <= 11) {
        c.Fill(0, 0, kSize, kSize, 0xFF1040C0u);
        // The stripes repeat every 9 rows and move 3 rows per sprite, so the three sprites loop
        // without a jump.
        for (int y = (n - 9) * 3; y < kSize; y += 9)
            c.Fill(0, y, kSize, y + 2, 0xFF4080F0u);
    } else if (n == 12 || (n >= 52 && n <= 54)) {
        c.Fill(6, 6, 26, 26, 0xFF503020u);
        c.Diagonal(true, 0xFF202020u, 1);
    } else if (n == 13) {
        c.Fill(0, 0, kSize, kSize, stone);
        c.Frame(0xFF404040u);
    } else if (n == 14) {
        c.Fill(3, 3, 29, 29, 0xFFA06030u);
        c.Fill(6, 6, 26, 26, 0xFFC08040u);
    } else if (n == 15) {
        c.Fill(0, 0, kSize, kSize, 0xFFB03020u);
        for (int y = 7; y < kSize; y += 8)
            c.Fill(0, y, kSize, y + 1, 0xFFD0C0B0u);
    } else if ((n >= 16 && n <= 18) || (n >= 36 && n <= 44)) {
        // Sprites 16 to 18 point up; from 36 on, each direction has three frames. Sprite 40 gives
        // 2 + 4 / 3 = 3, down, and frame 4 % 3 = 1.
        const int dir = n <= 18 ? 1 : 2 + (n - 36) / 3;
        const int frame = n <= 18 ? n - 16 : (n - 36) % 3;
        // Each frame darkens red and green by 0x10. The largest step, 0x20, is below both
        // channels, so nothing is borrowed from a neighbour.
        c.Vehicle(dir, 0xFF30A030u - uint32_t(frame) * 0x00101000u, 0xFFF0F040u);
    } else if (n == 19) {
        c.Fill(0, 0, kSize, kSize, 0xFF1040C0u);
        c.Fill(0, 4, kSize, 28, 0xFF8B6B3Au);
    } else if (n >= 20 && n <= 23) {
        MirrorHalf(c, n - 20, 0xFFD0D8E0u);
    } else if (n >= 24 && n <= 35) {
        const int dir = 1 + (n - 24) / 3, frame = (n - 24) % 3;
        c.Fill(0, 0, kSize, kSize, 0xFF505060u);
        // Bars lie 12 pixels apart and shift by 4 per frame, so three frames make a full cycle.
        // Directions 1 and 4 count from the far edge, which makes the bars travel up and left.
        for (int i = frame * 4; i < kSize; i += 12) {
            switch (dir) {
            case 1: c.Fill(8, kSize - 1 - i - 3, 24, kSize - 1 - i, 0xFFF0F0F0u); break;
            case 2: c.Fill(i, 8, i + 3, 24, 0xFFF0F0F0u); break;
            case 3: c.Fill(8, i, 24, i + 3, 0xFFF0F0F0u); break;
            default: c.Fill(kSize - 1 - i - 3, 8, kSize - 1 - i, 24, 0xFFF0F0F0u); break;
            }
        }
    } else if (n == 45 || n == 46 || n == 51) {
        const uint32_t glow = n == 45 ? 0xFF80E0F0u : n == 46 ? 0xFF40F040u : 0xFFF04040u;
        c.Fill(0, 0, kSize, kSize, ground);
        c.Fill(5, 5, 27, 27, glow);
        c.Frame(0xFF306080u);
    } else if (n >= 47 && n <= 50) {
        c.Fill(0, 0, kSize, kSize, ground);
        MirrorHalf(c, n - 47, 0xFFB0C0E0u);
        c.Fill(13, 13, 19, 19, 0xFF202040u);
    } else if (n == 55) {
        c.Fill(0, 0, kSize, kSize, 0xFF202020u);
        c.Fill(6, 6, 26, 26, kClear);  // the tunnel's colour shows through
    } else if (n == 56 || n == 57) {
        c.Fill(0, 0, kSize, kSize, n == 56 ? 0xFFC8E8F8u : 0xFFE0F4FFu);
        if (n == 57)
            c.Diagonal(false, 0xFF90B0D0u, 0);
    }
    return c.px;
}

namespace {

std::vector<uint8_t> RawTextureNodeData(uint32_t w, uint32_t h)
{
    // A 16-byte header: the format in byte 0, width at offset 4, height at offset 8, in the host's
    // byte order; the other bytes stay zero.
    std::vector<uint8_t> data(16, 0);
    data[0] = 1;  // raw 0xAARRGGBB levels
    std::memcpy(&data[4], &w, 4);
    std::memcpy(&data[8], &h, 4);
    return data;
}

void AddRawTexture(ResourceNode& root, const std::string& name, uint32_t w, uint32_t h,
                   const std::vector<uint32_t>& pixels)
{
    ResourceNode* tex = root.AddChild(name, Orbwright::kResourceKindTexture);
    tex->data = RawTextureNodeData(w, h);
    ResourceNode* level = tex->AddChild("0", Orbwright::kResourceKindLevel);
    // Four bytes per pixel, so a 32 × 32 sprite takes 4096. The caller must pass exactly w * h
    // pixels, as nothing here compares them.
    level->data.resize(pixels.size() * 4);
    std::memcpy(level->data.data(), pixels.data(), level->data.size());
}

std::vector<uint8_t> Write(const ResourceNode& root)
{
    // Large enough for the stored tree.
    size_t bytes = 64;
    // Counts two levels below the root, the depth AddRawTexture builds, with 64 spare bytes per
    // node. Sprite "1" adds 81 bytes for its texture and 4161 for its level. A deeper tree would
    // need a deeper count.
    for (const auto& t : root.children) {
        bytes += 64 + t->name.size() + t->data.size();
        for (const auto& l : t->children)
            bytes += 64 + l->name.size() + l->data.size();
    }
    Orbwright::Blob* blob = Orbwright::Blob::Allocate(bytes);
    Orbwright::MemoryStream* s = Orbwright::MemoryStream::OverBlob(blob);
    std::vector<uint8_t> out;
    if (Orbwright::WriteResourceFile(s, root, 8, false)) {
        // The blob is larger than the file, so only the bytes up to the stream's position are
        // copied, before the blob is released.
        const uint64_t used = s->Tell();
        out.assign(blob->Data(), blob->Data() + used);
    }
    s->Release();
    blob->Release();
    return out;
}

std::vector<uint32_t> TitlePicture()
{
    const int n = 512;
    // Only the top left 384 × 384 pixels are painted below; the rest of the texture stays opaque
    // black.
    std::vector<uint32_t> px(size_t(n) * n, 0xFF000000u);
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 384; ++x) {
            uint32_t c;
            if (y < 192) {
                // The title half: a dusk gradient with a band where the name would go.
                const uint32_t b = uint32_t(90 + y / 2), g = uint32_t(30 + y / 4);
                // Blue peaks at 185 and green at 77 in row 191, so neither spills into the next
                // channel.
                c = 0xFF000000u | (20u << 16) | (g << 8) | b;
                if (y >= 70 && y < 110 && x >= 40 && x < 344)
                    c = ((x / 8 + y / 8) % 2) ? 0xFFE0C040u : 0xFFC0A020u;
            } else {
                c = 0xFF1C2030u;  // the legend half: labels go right of each sprite
                // Splits the lower half into 4 × 4 cells of 96 × 48 pixels, each with one label
                // bar.
                const int col = x % 96, row = (y - 192) % 48;
                if (col >= 30 && col < 90 && row >= 8 && row < 16)
                    c = 0xFF8090A0u;
            }
            px[size_t(y) * n + x] = c;
        }
    return px;
}

}  // namespace

std::vector<uint8_t> PlaceholderOpeningPackage()
{
    ResourceNode root;
    root.version = 8;
    const std::vector<uint32_t> title = TitlePicture();
    AddRawTexture(root, "Opening", 512, 512, title);
    AddRawTexture(root, "OpeningPC", 512, 512, title);
    return Write(root);
}

std::vector<uint8_t> PlaceholderSpritePackage()
{
    ResourceNode root;
    root.version = 8;
    // The plain decimal number is the texture's name, without leading zeros.
    for (int n = 1; n <= 57; ++n)
        AddRawTexture(root, std::to_string(n), 32, 32, PlaceholderSprite(n));
    return Write(root);
}
