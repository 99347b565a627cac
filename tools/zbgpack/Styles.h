// The looks our own graphics sets give the built-in sprite sheet. A style
// only recolours or restyles opaque pixels; transparency becomes the mask.
#pragma once

#include "SheetPicture.h"

#include <string>

namespace ZbgPack {

// "plain" (unchanged), "moonlight" (cool night colours with a glow on the
// brightest parts) or "woodcut" (four warm ink tones with dark outlines).
// False for an unknown style.
bool ApplyStyle(const std::string& style, SheetPicture& sheet);

// White where the sheet is transparent (alpha below 128), black elsewhere.
SheetPicture MaskOf(const SheetPicture& sheet);

// Transparent pixels take a dark backdrop colour, so the sheet bitmap holds
// no stray colours under the mask.
void FlattenTransparency(SheetPicture& sheet);

}  // namespace ZbgPack
