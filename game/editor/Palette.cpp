/*
 * Answers the palette's questions from one table, kFamilies: which codes exist, in what order, and
 * what each turns into. kCodes is the same table flattened at compile time. A board byte should
 * pass through CanonicalCode before a lookup, because FamilyOf finds a tunnel only by its
 * canonical code.
 */
#include "game/editor/Palette.h"

#include <array>

#include "game/ObjectTables.h"

namespace ZbGame::Editor {

namespace {

// Row order is palette order, and FamilyOf returns the row number. Codes a row does not list are
// zero, so loops must stop at count.
constexpr PaletteFamily kFamilies[] = {
    {Legend::Tank, {ObjTankStart}, 1},
    {Legend::Flag, {ObjFlag}, 1},
    {Legend::Ground, {ObjGround}, 1},
    {Legend::Water, {ObjWater}, 1},
    {Legend::SolidBlock, {ObjSolid}, 1},
    {Legend::MovableBlock, {ObjBlock}, 1},
    {Legend::Bricks, {ObjBricks}, 1},
    {Legend::AntiTank, {ObjAntiUp, ObjAntiRight, ObjAntiDown, ObjAntiLeft}, 4},
    {Legend::Mirror, {11, 12, 13, 14}, 4},
    {Legend::RotaryMirror, {20, 21, 22, 23}, 4},
    {Legend::CrystalBlock, {ObjCrystal}, 1},
    {Legend::Ice, {ObjIce}, 1},
    {Legend::ThinIce, {ObjThinIce}, 1},
    {Legend::TankMover, {ObjMoverUp, ObjMoverRight, ObjMoverDown, ObjMoverLeft}, 4},
    {Legend::Tunnel, {TunnelCode(0)}, 1},
    {Legend::Tunnel, {TunnelCode(1)}, 1},
    {Legend::Tunnel, {TunnelCode(2)}, 1},
    {Legend::Tunnel, {TunnelCode(3)}, 1},
    {Legend::Tunnel, {TunnelCode(4)}, 1},
    {Legend::Tunnel, {TunnelCode(5)}, 1},
    {Legend::Tunnel, {TunnelCode(6)}, 1},
    {Legend::Tunnel, {TunnelCode(7)}, 1},
};

constexpr auto kCodes = [] {
    // 34 is 18 single codes plus 4 families of 4. A larger table would not compile; a smaller one
    // would leave zeros at the end.
    std::array<uint8_t, 34> codes{};
    size_t n = 0;
    for (const PaletteFamily& f : kFamilies)
        for (int i = 0; i < f.count; ++i)
            codes[n++] = f.codes[i];
    return codes;
}();

}  // namespace

std::span<const PaletteFamily> Families()
{
    return kFamilies;
}
std::span<const uint8_t> PaletteCodes()
{
    return kCodes;
}

int FamilyOf(uint8_t code)
{
    for (size_t f = 0; f < std::size(kFamilies); ++f)
        for (int i = 0; i < kFamilies[f].count; ++i)
            if (kFamilies[f].codes[i] == code)
                return int(f);
    return -1;
}

bool IsPlaceable(uint8_t code)
{
    return FamilyOf(code) >= 0;
}

uint8_t TurnedCode(uint8_t code)
{
    const int f = FamilyOf(code);
    if (f < 0)
        return code;
    const PaletteFamily& family = kFamilies[f];
    // Code 23 is at index 3 of its family, so (3 + 1) % 4 wraps round to 20. With a count of 1 the
    // remainder is 0 and the code yields itself.
    for (int i = 0; i < family.count; ++i)
        if (family.codes[i] == code)
            return family.codes[(i + 1) % family.count];
    return code;
}

uint8_t CanonicalCode(uint8_t stored)
{
    // A stored 69 has the tunnel id (69 >> 1) & 7 = 2 and becomes 64 + 2 * 2 = 68.
    return stored > ObjThinIce ? TunnelCode(TunnelId(stored)) : stored;
}

uint8_t PaletteSprite(uint8_t code)
{
    if (code == ObjTankStart)
        return 2;  // the tank facing up (sprite 1 + direction)
    if (IsTunnel(code) || code > ObjThinIce)
        return kTunnelSprite;
    if (const uint8_t first = FirstAnimationFrame(code, false))
        return first;
    return StartingSprite(code);
}

}  // namespace ZbGame::Editor
