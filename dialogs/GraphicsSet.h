// Loading a graphics set: the sheet and mask bitmaps of a ".zbg" file, the
// mask turned into transparency of the sheet's masked cells.
#pragma once

#include "game/format/GraphicsSetFile.h"

namespace Orbwright {
class Image;
class Stream;
}  // namespace Orbwright

namespace ZbDialogs {

enum class GraphicsSetResult {
    Loaded,
    ShortHeader,    // fewer than 324 bytes
    BadMaskOffset,  // before the sheet's start or past the end of the file
    BadSheet,       // the sheet window is not a readable bitmap
    BadMask,        // the mask window is not a readable bitmap
};

// Pure white mask pixels (red + green + blue = 765) clear the alpha of the
// sheet pixel at the same place, in the masked cells only, where both images
// have the pixel. Sets the sheet's has-alpha flag.
void ApplyMask(Orbwright::Image& sheet, const Orbwright::Image& mask);

// Reads a whole set from a file stream (sub-streams over the file read the
// two bitmaps). On success `sheet` holds the masked sheet; on any failure it
// is untouched, so the previous sheet stays.
GraphicsSetResult LoadGraphicsSet(Orbwright::Stream& file, Orbwright::Image& sheet);

}  // namespace ZbDialogs
