// The pieces an author can put on the board: every object and floor code of
// the game, grouped into families. A family with a direction (anti-tanks,
// mirrors, rotary mirrors, tank movers) holds its four codes in turning
// order; the eight tunnel colours are families of their own.
#pragma once

#include <cstdint>
#include <span>

#include "game/GameTypes.h"

namespace ZbGame::Editor {

// The legend entry (of the title picture's legend) that names a piece.
enum class Legend : uint8_t {
    Tank,
    Flag,
    Ground,
    Water,
    Ice,
    ThinIce,
    TankMover,
    Bridge,
    AntiTank,
    SolidBlock,
    MovableBlock,
    CrystalBlock,
    Bricks,
    Tunnel,
    Mirror,
    RotaryMirror,
};

struct PaletteFamily {
    Legend legend;
    uint8_t codes[4];
    uint8_t count;  // 1, or 4 for a family with a direction
};

// Every family in palette order.
std::span<const PaletteFamily> Families();
// Every placeable code in palette order (34 of them).
std::span<const uint8_t> PaletteCodes();

inline constexpr uint8_t TunnelCode(int id)
{
    return uint8_t(ObjTunnelBase + 2 * (id & 7));
}
inline constexpr int TunnelId(uint8_t code)
{
    return (code >> 1) & 7;
}

// Whether `code` is one of the palette's codes (tunnels only as 64 + 2 × id).
bool IsPlaceable(uint8_t code);
// The family holding `code` (-1 when none).
int FamilyOf(uint8_t code);
// The next code of the same family in turning order (itself for pieces
// without a direction).
uint8_t TurnedCode(uint8_t code);
// The code a stored board byte stands for on the palette: stored tunnel
// variants (odd codes, 26..255) are read as the tunnel the game makes of them.
uint8_t CanonicalCode(uint8_t stored);
// The sprite that shows `code` on the palette (the first frame for
// animated ones, the tunnel sprite for tunnels).
uint8_t PaletteSprite(uint8_t code);

}  // namespace ZbGame::Editor
