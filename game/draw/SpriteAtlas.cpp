/*
 * Packs equally sized sprites into one texture and works out where each lies in it. Build checks
 * all its input before it allocates and keeps the texture only once the copying is done, so a
 * failure at any step leaves the atlas empty.
 */
#include "game/draw/SpriteAtlas.h"

#include "framework/render/Texture.h"

namespace ZbGame {

using Orbwright::Image;
using Orbwright::Texture;

SpriteAtlas::~SpriteAtlas()
{
    Clear();
}

void SpriteAtlas::Clear()
{
    texture_.reset();
    count_ = 0;
}

bool SpriteAtlas::Build(const Orbwright::Ref<Texture>* sprites, int count)
{
    Clear();
    // The white block takes cell 0, so count sprites need count + 1 cells, rounded up to whole
    // rows: 57 sprites give 58 cells, 4 rows and 136 of the 256 pixels.
    if (count <= 0 || (count + 1 + kColumns - 1) / kColumns * kCell > kHeight)
        return false;
    bool anyAlpha = false;
    for (int n = 1; n <= count; ++n) {
        const Image* image = sprites[n] ? sprites[n]->CurrentImage() : nullptr;
        if (!image || !image->GetPixels() || image->GetWidth() != uint64_t(kSprite) ||
            image->GetHeight() != uint64_t(kSprite))
            return false;
        // One sprite with alpha marks the whole atlas, which is why the copy below must force the
        // alpha of the others.
        anyAlpha = anyAlpha || image->HasAlpha();
    }
    Orbwright::Ref<Texture> atlas(Texture::Create(1));
    if (!atlas)
        return false;
    Image* out = atlas->GetImage(0);
    uint32_t* pixels = out->Allocate(kWidth, kHeight);
    if (!pixels)
        return false;
    out->SetHasAlpha(anyAlpha);
    atlas->SetName("SpriteAtlas");

    auto cellOrigin = [](int cell, int& x, int& y) {
        x = (cell % kColumns) * kCell;
        y = (cell / kColumns) * kCell;
    };
    int wx, wy;
    cellOrigin(kWhiteCell, wx, wy);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            pixels[(wy + y) * kWidth + wx + x] = 0xFFFFFFFFu;

    for (int n = 1; n <= count; ++n) {
        const Image* image = sprites[n]->CurrentImage();
        const uint32_t* src = image->GetPixels();
        // An image without alpha is opaque whatever its alpha bytes hold.
        const uint32_t forceOpaque = image->HasAlpha() ? 0u : 0xFF000000u;
        int cx, cy;
        cellOrigin(n, cx, cy);
        for (int y = -1; y <= kSprite; ++y)
            for (int x = -1; x <= kSprite; ++x) {
                // Adding kSprite keeps the remainder positive: x = -1 reads column 31 and x = 32
                // reads column 0.
                const int sx = (x + kSprite) % kSprite, sy = (y + kSprite) % kSprite;
                pixels[(cy + 1 + y) * kWidth + cx + 1 + x] = src[sy * kSprite + sx] | forceOpaque;
            }
    }
    texture_ = std::move(atlas);
    count_ = count;
    return true;
}

void SpriteAtlas::SpriteUv(int n, float uvPos[2], float uvSize[2]) const
{
    // The + 1 skips the border: sprite 16 is in column 1, row 1, so it starts at (35, 35).
    const int cx = (n % kColumns) * kCell + 1, cy = (n / kColumns) * kCell + 1;
    uvPos[0] = float(cx) / kWidth;
    uvPos[1] = float(cy) / kHeight;
    uvSize[0] = float(kSprite) / kWidth;
    uvSize[1] = float(kSprite) / kHeight;
}

void SpriteAtlas::WhiteUv(float uvPos[2], float uvSize[2]) const
{
    const int cx = (kWhiteCell % kColumns) * kCell, cy = (kWhiteCell / kColumns) * kCell;
    uvPos[0] = (float(cx) + kCell / 2.0f) / kWidth;
    uvPos[1] = (float(cy) + kCell / 2.0f) / kHeight;
    uvSize[0] = uvSize[1] = 0.0f;
}

}  // namespace ZbGame
