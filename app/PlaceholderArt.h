// Placeholder art: stand-in texture packages, generated in memory, used
// only while the program carries no embedded art of its own. They have the
// names, sizes and transparency of the real ones, so the game is playable.
#pragma once

#include <cstdint>
#include <vector>

// Resource files (stored, version 8) with raw 0xAARRGGBB levels.
std::vector<uint8_t> PlaceholderOpeningPackage();
std::vector<uint8_t> PlaceholderSpritePackage();
// One 32 × 32 sprite (1..57), 0xAARRGGBB.
std::vector<uint32_t> PlaceholderSprite(int n);
