/*
 * Manages one block of pixels and gives bounds-checked access to it. The external_ flag decides
 * whether Free deletes the block or merely forgets it. Allocate, AttachExternal and move
 * assignment from another image call Free first, so pointers obtained earlier from an owned block
 * become invalid. Whenever there are no pixels, width and height are 0.
 */
#include "framework/render/image/Image.h"

#include <cstring>
#include <new>
#include <utility>

namespace Orbwright {

Image::Image(Image&& other) noexcept
    : external_(other.external_), width_(other.width_), height_(other.height_),
      hasAlpha_(other.hasAlpha_), pixels_(other.pixels_)
{
    // Emptying the source keeps its destructor from deleting the block that now belongs here.
    other.external_ = false;
    other.width_ = other.height_ = 0;
    other.pixels_ = nullptr;
}

Image& Image::operator=(Image&& other) noexcept
{
    // Without this test, a self-move would free the very pixels it is about to take.
    if (this != &other) {
        Free();
        external_ = std::exchange(other.external_, false);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        hasAlpha_ = other.hasAlpha_;
        pixels_ = std::exchange(other.pixels_, nullptr);
    }
    return *this;
}

Image::~Image()
{
    Free();
}

// Leaves hasAlpha_ as it was, so it carries over to the next block unless SetHasAlpha is called.
void Image::Free()
{
    if (!external_)
        delete[] pixels_;
    pixels_ = nullptr;
    external_ = false;
    width_ = height_ = 0;
}

uint32_t* Image::Allocate(uint64_t width, uint64_t height)
{
    Free();
    if (width == 0 || height == 0 || width > kMaxPixels || height > kMaxPixels / width)
        return nullptr;
    pixels_ = new (std::nothrow) uint32_t[width * height]();
    if (pixels_) {
        width_ = width;
        height_ = height;
    }
    return pixels_;
}

void Image::AttachExternal(uint32_t* pixels, uint64_t width, uint64_t height)
{
    Free();
    pixels_ = pixels;
    external_ = true;
    width_ = pixels ? width : 0;
    height_ = pixels ? height : 0;
}

bool Image::WriteSpan(uint64_t x, uint64_t y, uint64_t count, const uint32_t* src)
{
    if (!pixels_ || x >= width_ || y >= height_ || !src)
        return false;
    const uint64_t start = y * width_ + x;
    // A span may continue into later rows: in a 4 x 2 image, 5 pixels from (3, 0) just fit and 6
    // are refused.
    if (count > width_ * height_ - start)
        return false;
    std::memcpy(pixels_ + start, src, count * sizeof(uint32_t));
    return true;
}

bool Image::GetPixel(uint64_t x, uint64_t y, uint32_t* out) const
{
    if (!pixels_ || x >= width_ || y >= height_ || !out)
        return false;
    *out = pixels_[y * width_ + x];
    return true;
}

bool Image::SetPixel(uint64_t x, uint64_t y, const uint32_t* value)
{
    if (!pixels_ || x >= width_ || y >= height_ || !value)
        return false;
    pixels_[y * width_ + x] = *value;
    return true;
}

}  // namespace Orbwright
