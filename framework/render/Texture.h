// Texture: a drawable resource holding one or more images (levels or
// frames). The device counterpart is made at the first draw from the
// current image; changing pixels afterwards needs ReleaseHardware, which
// also forgets the opacity table below.
#pragma once

#include "framework/render/Resource.h"
#include "framework/render/image/Image.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orbwright {

class Texture : public Resource {
public:
    // A texture with `imageCount` empty images; null when memory runs out.
    static Texture* Create(uint64_t imageCount);

    uint64_t GetWidth() const;
    uint64_t GetHeight() const;
    bool HasAlpha() const;
    uint64_t ImageCount() const { return count_; }
    // Null outside 0..ImageCount()-1.
    Image* GetImage(uint64_t index);
    const Image* GetImage(uint64_t index) const;
    Image* CurrentImage() { return GetImage(current_); }
    const Image* CurrentImage() const { return GetImage(current_); }

    // True when every texel of the current image in columns x0..x1 and rows
    // y0..y1 (inclusive) is fully opaque: always for an image without alpha,
    // never for an empty one or a rectangle reaching outside the image. The
    // table behind it is built from the pixels at the first question.
    bool RegionOpaque(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const;

    void ReleaseHardware() override;

protected:
    ~Texture() override;

private:
    Texture(std::unique_ptr<Image[]> images, uint64_t count)
        : images_(std::move(images)), count_(count)
    {
    }
    std::unique_ptr<Image[]> images_;
    uint64_t count_;
    uint64_t current_ = 0;
    // Summed-area table of the texels with alpha below 255, (w + 1) × (h + 1).
    mutable std::vector<uint32_t> translucentSums_;
    mutable bool sumsBuilt_ = false;
};

}  // namespace Orbwright
