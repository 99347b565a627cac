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

// True when every chunk from the stream's position (after the signature)
// to IEND declares no more bytes than the stream still holds. libpng sets
// aside and clears a chunk's declared length before it reads it, so a tiny
// file declaring 2 GiB would cost 2 GiB; DecodePng refuses such files
// before libpng sees them. The stream position is left where it was.
bool PngChunksFitStream(Stream* stream, size_t signatureBytesRead);

}  // namespace Orbwright
