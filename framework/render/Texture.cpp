/*
 * Holds a set of images and answers size and opacity questions about the current one. RegionOpaque
 * builds a table of running counts on first use and then answers each query from four lookups.
 * ReleaseHardware discards that table along with the counterpart, so later queries count the
 * pixels again.
 */
#include "framework/render/Texture.h"

#include <new>

namespace Orbwright {

Texture* Texture::Create(uint64_t imageCount)
{
    // A count of zero still allocates one image, but the constructor receives the zero.
    std::unique_ptr<Image[]> images(new (std::nothrow) Image[imageCount ? imageCount : 1]);
    if (!images)
        return nullptr;
    return new (std::nothrow) Texture(std::move(images), imageCount);
}

Texture::~Texture()
{
    // The counterpart reads the images while it goes.
    ReleaseHardware();
}

Image* Texture::GetImage(uint64_t index)
{
    return index < count_ ? &images_[index] : nullptr;
}

const Image* Texture::GetImage(uint64_t index) const
{
    return index < count_ ? &images_[index] : nullptr;
}

uint64_t Texture::GetWidth() const
{
    const Image* image = CurrentImage();
    return image ? image->GetWidth() : 0;
}

uint64_t Texture::GetHeight() const
{
    const Image* image = CurrentImage();
    return image ? image->GetHeight() : 0;
}

bool Texture::HasAlpha() const
{
    const Image* image = CurrentImage();
    return image && image->HasAlpha();
}

void Texture::ReleaseHardware()
{
    translucentSums_.clear();
    // Clearing alone would keep the table's memory allocated.
    translucentSums_.shrink_to_fit();
    sumsBuilt_ = false;
    Resource::ReleaseHardware();
}

bool Texture::RegionOpaque(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const
{
    const Image* image = CurrentImage();
    if (!image || !image->GetPixels())
        return false;
    const int64_t w = int64_t(image->GetWidth()), h = int64_t(image->GetHeight());
    // Both corners are inclusive, so x1 may be at most w - 1, and x0 equal to x1 means one column.
    if (x0 < 0 || y0 < 0 || x1 >= w || y1 >= h || x0 > x1 || y0 > y1)
        return false;
    if (!image->HasAlpha())
        return true;
    // Larger pictures are not worth the table; they count as translucent.
    constexpr int64_t kMaxTablePixels = int64_t{1} << 22;
    if (w * h > kMaxTablePixels)
        return false;
    // One extra column and row of zeros spare regions at the left or top edge a special case.
    const size_t stride = size_t(w) + 1;
    if (!sumsBuilt_) {
        sumsBuilt_ = true;
        translucentSums_.assign(stride * size_t(h + 1), 0);
        const uint32_t* pixels = image->GetPixels();
        for (int64_t y = 0; y < h; ++y) {
            uint32_t row = 0;
            for (int64_t x = 0; x < w; ++x) {
                // Counts a pixel as translucent when its alpha is below 255.
                row += (pixels[y * w + x] >> 24) < 255u ? 1u : 0u;
                // Each entry holds the translucent pixels above and to the left of it: the total
                // from the row above plus this row so far.
                translucentSums_[size_t(y + 1) * stride + size_t(x + 1)] =
                    translucentSums_[size_t(y) * stride + size_t(x + 1)] + row;
            }
        }
    }
    const auto at = [&](int64_t x, int64_t y) {
        return translucentSums_[size_t(y) * stride + size_t(x)];
    };
    // The corner added back was subtracted twice. For the single pixel (2, 3) this is at(3, 4) -
    // at(2, 4) - at(3, 3) + at(2, 3), which leaves 1 if it is translucent and 0 if not.
    return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0) == 0;
}

}  // namespace Orbwright
