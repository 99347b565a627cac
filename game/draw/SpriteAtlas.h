// SpriteAtlas: the 57 per-sprite images packed into one texture, so a whole
// board is drawn from one texture in a handful of draws.
//
// Every 32 × 32 sprite sits in a 34 × 34 cell whose one-pixel border repeats
// the opposite edge of the sprite: with repeat wrapping and linear filtering
// the edge texels then sample exactly as they do in the sprite's own
// texture. One extra cell is solid white; colour fills sample its centre,
// so fills and sprites share the texture. The atlas is 512 × 256, a power
// of two in both directions, so texture coordinates scale exactly.
#pragma once

#include "framework/core/Ref.h"

#include <cstdint>

namespace Orbwright {
class Texture;
}

namespace ZbGame {

class SpriteAtlas {
public:
    static constexpr int kSprite = 32;
    static constexpr int kCell = kSprite + 2;
    static constexpr int kColumns = 15;
    static constexpr int kWidth = 512, kHeight = 256;
    static constexpr int kWhiteCell = 0;  // cell 0 is the white block; sprite n is cell n

    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Packs sprites[1..count]; false (and no atlas) unless every one of them
    // is a 32 × 32 image with pixels.
    bool Build(const Orbwright::Ref<Orbwright::Texture>* sprites, int count);
    void Clear();
    bool IsReady() const { return bool(texture_); }
    Orbwright::Texture* GetTexture() const { return texture_.get(); }

    // Texture coordinates of sprite n (1..count), whole sprite.
    void SpriteUv(int n, float uvPos[2], float uvSize[2]) const;
    // A point inside the white cell, for solid fills.
    void WhiteUv(float uvPos[2], float uvSize[2]) const;

private:
    Orbwright::Ref<Orbwright::Texture> texture_;
    int count_ = 0;
};

}  // namespace ZbGame
