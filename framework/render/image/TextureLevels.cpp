/*
 * Decodes the children of a texture node into one image per child, as PNG files or raw pixels
 * according to the header in the node's own data. The vector overload sizes the array and hands
 * over to the pointer overload, which reads the header and picks a decoder for each level. A level
 * that fails does not stop the others or change the result.
 */
#include "framework/render/image/TextureLevels.h"

#include "framework/core/Log.h"
#include "framework/core/Ref.h"
#include "framework/io/MemoryStream.h"
#include "framework/io/ResourceFile.h"
#include "framework/render/image/PngDecoder.h"

#include <cstring>

namespace Orbwright {

namespace {

uint32_t U32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void DecodePngLevel(const std::vector<uint8_t>& data, Image* image)
{
    const Ref<MemoryStream> stream(new MemoryStream(data.data(), data.size()));
    uint8_t signature[4];
    // The four bytes tested here are consumed, so DecodePng is told that 4 of the 8 signature
    // bytes are gone.
    if (stream->Read(signature, 4) == 4 && signature[0] == 0x89 && signature[1] == 'P' &&
        signature[2] == 'N' && signature[3] == 'G')
        DecodePng(stream.get(), image, 4);
}

// A level whose data is shorter than its pixels stays empty.
void CopyRawLevel(const std::vector<uint8_t>& data, uint64_t width, uint64_t height, Image* image)
{
    // Dividing the limit by width avoids multiplying unchecked sizes. The product is formed last,
    // once it is known to be within kMaxPixels.
    if (width == 0 || height == 0 || width > Image::kMaxPixels ||
        height > Image::kMaxPixels / width || data.size() / 4 < width * height)
        return;
    if (uint32_t* pixels = image->Allocate(width, height)) {
        image->SetHasAlpha(true);
        std::memcpy(pixels, data.data(), width * height * 4);
    }
}

}  // namespace

bool DecodeTextureNode(const ResourceNode& node, std::vector<Image>* images)
{
    if (!images || node.children.empty())
        return false;
    images->clear();
    images->resize(node.children.size());
    return DecodeTextureNode(node, images->data(), images->size());
}

bool DecodeTextureNode(const ResourceNode& node, Image* images, size_t count)
{
    if (!images || node.children.empty() || count != node.children.size())
        return false;

    uint16_t format = kTextureLevelPng;
    uint64_t width = 0, height = 0;
    if (!node.data.empty()) {
        // Data of 2 to 11 bytes supplies a format but leaves the size at zero, so raw levels are
        // then skipped. PNG levels carry their own size.
        if (node.data.size() >= 2)
            format = static_cast<uint16_t>(node.data[0] | node.data[1] << 8);
        if (node.data.size() >= 12) {
            width = U32(&node.data[4]);
            height = U32(&node.data[8]);
        }
    }

    for (size_t i = 0; i < node.children.size(); ++i) {
        const std::vector<uint8_t>& data = node.children[i]->data;
        Image* image = &images[i];
        switch (format) {
        case kTextureLevelPng: DecodePngLevel(data, image); break;
        case kTextureLevelRaw: CopyRawLevel(data, width, height, image); break;
        default:
            LogPrintf(GetLog(), LogError, "Unknown texture format %d in texture %s!", format,
                      node.name.c_str());
            break;
        }
        width /= 2;
        height /= 2;
    }
    return true;
}

}  // namespace Orbwright
