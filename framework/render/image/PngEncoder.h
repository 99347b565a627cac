// Writing pictures as PNG: 8-bit RGBA rows, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orbwright {

// The PNG file of a width × height picture; false (and `out` empty) when
// libpng fails or the size is empty.
bool EncodePng(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out);

}  // namespace Orbwright
