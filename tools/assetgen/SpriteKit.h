// Shared pieces of the sprite drawings: palette, tile layers, finishing.
#pragma once

#include "Canvas.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace AssetGen {

// A fresh transparent tile of `size` pixels on the 32-unit design grid.
inline Canvas NewTile(int size)
{
    return Canvas(size, size, {}, size / 32.0f);
}

// Outline and drop shadow for a free-standing object drawn on a clear layer.
inline Canvas FinishObject(const Canvas& object, float shadowOpacity = 0.38f)
{
    const int px = std::max(1, int(std::lround(object.Scale())));
    Canvas outlined = object;
    AddOutline(outlined, Hex(0x15171a, 230), px);
    Canvas out = ShadowOf(object, 2 * px, 2 * px, shadowOpacity);
    Compose(out, outlined);
    return out;
}

// Floors and backgrounds (SpriteTerrain.cpp).
void DrawGround(Canvas& tile);
void DrawWater(Canvas& tile, int frame);
void DrawIce(Canvas& tile, bool thin);
void DrawTankMover(Canvas& tile, int direction, int frame);  // 1 up .. 4 left
void DrawBridge(Canvas& tile);
void DrawTunnel(Canvas& tile);
void DrawFlag(Canvas& tile, int frame);

// Vehicles (SpriteVehicles.cpp); direction 1 up, 2 right, 3 down, 4 left.
void DrawTank(Canvas& tile, int direction);
void DrawAntiTank(Canvas& tile, int direction, int frame);
void DrawDestroyedAntiTank(Canvas& tile, int direction);

// Blocks and mirrors (SpriteBlocks.cpp); orientation 0..3 in the order of
// the mirror codes (0: the mirror faces left and up).
void DrawSolidBlock(Canvas& tile);
void DrawMovableBlock(Canvas& tile);
void DrawBricks(Canvas& tile);
void DrawMirror(Canvas& tile, int orientation);
void DrawRotaryMirror(Canvas& tile, int orientation);
enum class CrystalLight { None, Tank, AntiTank };
void DrawCrystal(Canvas& tile, CrystalLight light);

}  // namespace AssetGen
