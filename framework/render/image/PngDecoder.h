// PNG decoder on libpng: every colour type and bit depth, interlaced or
// not, becomes 8-bit BGRA. Palette and transparency chunks expand to
// alpha; HasAlpha is true for pictures that carry alpha after expansion.
// Samples are taken as stored (no gamma correction).
#pragma once

#include <cstddef>

namespace Orbwright {

class Image;
class Stream;

// signatureBytesRead: how many bytes of the PNG signature the caller has
// already taken from the stream (0 to 8).
bool DecodePng(Stream* stream, Image* image, size_t signatureBytesRead = 0);

}  // namespace Orbwright
