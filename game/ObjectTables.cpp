/*
 * Answers what a cell code allows and which sprite or colour stands for it, from constant arrays
 * and switches without any shared state. Entering and the starting sprite test for tunnels before
 * they index by code, because tunnel codes are handled apart from the ordinary codes 0..25.
 */
#include "game/ObjectTables.h"

namespace ZbGame {

namespace {

constexpr uint8_t kEnterable[26] = {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1};

constexpr uint8_t kStartSprite[27] = {1,  2,  6,  9,  13, 14, 15, 16, 36, 39, 42, 20, 21, 22,
                                      23, 24, 27, 30, 33, 45, 47, 48, 49, 50, 56, 57, 55};

constexpr uint32_t kTunnelColours[8] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF00FFFFu,
                                        0xFFFFFF00u, 0xFFFF00FFu, 0xFFFFFFFFu, 0xFF808080u};

}  // namespace

bool IsEnterableCode(uint8_t code)
{
    if (IsTunnel(code))
        return true;
    return code < 26 && kEnterable[code] != 0;
}

uint8_t StartingSprite(uint8_t code)
{
    if (IsTunnel(code) || code > 25)
        return kTunnelSprite;
    return kStartSprite[code];
}

bool IsTransparentSprite(int s)
{
    return (s >= 2 && s <= 5) || s == 12 || s == 14 || (s >= 16 && s <= 18) ||
           (s >= 20 && s <= 23) || (s >= 36 && s <= 44) || (s >= 52 && s <= 54);
}

uint8_t FirstAnimationFrame(uint8_t code, bool floorLayer)
{
    switch (code) {
    case ObjFlag: return 6;
    case ObjMoverUp: return 24;
    case ObjMoverRight: return 27;
    case ObjMoverDown: return 30;
    case ObjMoverLeft: return 33;
    default: break;
    }
    // Water and anti-tanks animate only in the object layer, so they are cut off here when the
    // code lies under something.
    if (floorLayer)
        return 0;
    switch (code) {
    case ObjWater: return 9;
    case ObjAntiUp: return 16;
    case ObjAntiRight: return 36;
    case ObjAntiDown: return 39;
    case ObjAntiLeft: return 42;
    default: return 0;
    }
}

uint32_t TunnelColour(int id)
{
    // The mask keeps the index within the eight colours: id 9 gives colour 1.
    return kTunnelColours[id & 7];
}

}  // namespace ZbGame
