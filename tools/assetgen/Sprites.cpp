/*
 * Turns a sprite number into a finished picture by passing it to the matching drawing function,
 * with direction and animation frame worked out from its place in a run of numbers. The sheet is
 * built from the same call, so single sprites and sheet cells agree.
 */
#include "Sprites.h"

#include "SpriteKit.h"

namespace AssetGen {

bool IsTransparentSprite(int n)
{
    // These ranges must follow the numbering in DrawSprite: tanks, anti-tank guns, the movable
    // block and the fixed mirrors.
    return (n >= 2 && n <= 5) || n == 12 || n == 14 || (n >= 16 && n <= 18) ||
           (n >= 20 && n <= 23) || (n >= 36 && n <= 44) || (n >= 52 && n <= 54);
}

Canvas DrawSprite(int n, int size)
{
    // Runs hold three frames per direction: 31 is a mover with direction 7 / 3 + 1 = 3 and frame
    // 1. A number outside 1 to 57 leaves the tile clear.
    Canvas tile = NewTile(size);
    if (n == 1)
        DrawGround(tile);
    else if (n >= 2 && n <= 5)
        DrawTank(tile, n - 1);
    else if (n >= 6 && n <= 8)
        DrawFlag(tile, n - 6);
    else if (n >= 9 && n <= 11)
        DrawWater(tile, n - 9);
    else if (n == 12)
        DrawDestroyedAntiTank(tile, 3);
    else if (n == 13)
        DrawSolidBlock(tile);
    else if (n == 14)
        DrawMovableBlock(tile);
    else if (n == 15)
        DrawBricks(tile);
    else if (n >= 16 && n <= 18)
        DrawAntiTank(tile, 1, n - 16);
    else if (n == 19)
        DrawBridge(tile);
    else if (n >= 20 && n <= 23)
        DrawMirror(tile, n - 20);
    else if (n >= 24 && n <= 35)
        DrawTankMover(tile, (n - 24) / 3 + 1, (n - 24) % 3);
    else if (n >= 36 && n <= 44)
        DrawAntiTank(tile, (n - 36) / 3 + 2, (n - 36) % 3);
    else if (n == 45)
        DrawCrystal(tile, CrystalLight::None);
    else if (n == 46)
        DrawCrystal(tile, CrystalLight::Tank);
    else if (n >= 47 && n <= 50)
        DrawRotaryMirror(tile, n - 47);
    else if (n == 51)
        DrawCrystal(tile, CrystalLight::AntiTank);
    else if (n == 52)
        DrawDestroyedAntiTank(tile, 2);
    else if (n == 53)
        DrawDestroyedAntiTank(tile, 4);
    else if (n == 54)
        DrawDestroyedAntiTank(tile, 1);
    else if (n == 55)
        DrawTunnel(tile);
    else if (n == 56)
        DrawIce(tile, false);
    else if (n == 57)
        DrawIce(tile, true);
    return tile;
}

Canvas DrawSpriteSheet()
{
    Canvas sheet(kSheetColumns * 32, kSheetRows * 32);
    // Sprite 11 lands at (0, 32), and the last three cells stay clear.
    for (int n = 1; n <= kSpriteCount; ++n)
        Compose(sheet, DrawSprite(n), (n - 1) % kSheetColumns * 32, (n - 1) / kSheetColumns * 32);
    return sheet;
}

}  // namespace AssetGen
