// PNG pictures (texture levels), read from the start and after a signature
// the caller already consumed.
#include "FuzzStream.h"

#include "framework/render/image/Image.h"
#include "framework/render/image/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        FuzzStream stream(data, size);
        Orbwright::Image image;
        Orbwright::DecodePng(stream.get(), &image);
    }
    if (size >= 8) {
        FuzzStream stream(data, size);
        unsigned char signature[8];
        stream->Read(signature, sizeof signature);
        Orbwright::Image image;
        Orbwright::DecodePng(stream.get(), &image, sizeof signature);
    }
    return 0;
}
