#include "framework/render/Texture.h"

#include <new>

namespace Orbwright {

Texture* Texture::Create(uint64_t imageCount)
{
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

Image* Texture::GetImage(uint64_t index) { return index < count_ ? &images_[index] : nullptr; }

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

}  // namespace Orbwright
