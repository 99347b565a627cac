// Constant per-code and per-sprite tables of the board.
#pragma once

#include <cstdint>

#include "game/GameTypes.h"

namespace ZbGame {

// Whether the tank, a pushed object or an anti-tank's look may enter a cell
// holding `code`. Tunnel codes are always enterable.
bool IsEnterableCode(uint8_t code);
// The sprite a freshly prepared board shows for `code` (tunnels: 55).
uint8_t StartingSprite(uint8_t code);
// Whether sprite n has transparent parts (drawn over the floor sprite).
bool IsTransparentSprite(int sprite);
// First of the three animation frames of `code`, or 0 when it does not
// animate. With floorLayer the code lies under an object (flag and tank
// movers only).
uint8_t FirstAnimationFrame(uint8_t code, bool floorLayer);

inline constexpr uint8_t kTunnelSprite = 55;
inline constexpr uint8_t kGroundSprite = 1;
inline constexpr uint8_t kBridgeSprite = 19;
inline constexpr uint8_t kWaterSprite = 9;
inline constexpr int kSpriteCount = 58;
// A destroyed anti-tank, by the way it faced: a solid block with its look.
inline constexpr uint8_t kDeadAntiUpSprite = 54;
inline constexpr uint8_t kDeadAntiRightSprite = 52;
inline constexpr uint8_t kDeadAntiDownSprite = 12;
inline constexpr uint8_t kDeadAntiLeftSprite = 53;

// Tunnel colour (0xAARRGGBB) by tunnel id 0..7.
uint32_t TunnelColour(int id);

}  // namespace ZbGame
