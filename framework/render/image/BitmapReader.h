// Windows bitmap (BMP) reader: 1, 4, 8, 24 and 32 bits per pixel,
// uncompressed or run-length encoded (4 and 8 bits), bottom-up or top-down.
// The result is opaque: alpha 255, HasAlpha false.
//
// Refused (false): OS/2 headers, bit-field and other compressions, other
// bit counts, sizes the file cannot hold, short reads, run-length data
// without its end marker. Run-length data that leaves the picture is
// clipped, and palette indices past the palette read as black.
#pragma once

namespace Orbwright {

class Image;
class Stream;

bool ReadBitmap(Stream* stream, Image* image);

}  // namespace Orbwright
