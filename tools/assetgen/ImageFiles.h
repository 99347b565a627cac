// Writing pictures: RGBA PNG through libpng, 24-bit Windows bitmaps by hand.
#pragma once

#include "Canvas.h"

#include <string>

namespace AssetGen {

bool WritePng(const std::string& path, const Canvas& canvas);
// Bottom-up 24-bit BMP with padded rows; alpha is dropped.
bool WriteBmp(const std::string& path, const Canvas& canvas);

}  // namespace AssetGen
