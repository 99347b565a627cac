// The 57 board sprites and the sheet that holds them.
//
// Sprite n (1..57) is designed on a 32 x 32 grid and can be drawn at any
// size. Sprites with the transparent flag leave everything around the object
// clear, so the cell's floor shows; all others cover their tile, except the
// tunnel's round window, which shows the tunnel colour painted under it.
#pragma once

#include "Canvas.h"

namespace AssetGen {

constexpr int kSpriteCount = 57;
constexpr int kSheetColumns = 10;
constexpr int kSheetRows = 6;

bool IsTransparentSprite(int n);
Canvas DrawSprite(int n, int size = 32);
// 320 x 192: sprite n at column (n - 1) % 10, row (n - 1) / 10.
Canvas DrawSpriteSheet();

}  // namespace AssetGen
