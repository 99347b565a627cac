// BMP pictures (language pictures, graphics-set sheets and masks).
#include "FuzzStream.h"

#include "framework/render/image/BitmapReader.h"
#include "framework/render/image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzStream stream(data, size);
    Orbwright::Image image;
    Orbwright::ReadBitmap(stream.get(), &image);
    return 0;
}
