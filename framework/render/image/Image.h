// Image: a block of 32-bit pixels, 0xAARRGGBB (in memory blue, green, red,
// alpha), rows top first. Owned by whoever holds it (a texture); the
// pixels belong to the image unless they were attached from outside.
#pragma once

#include <cstdint>

namespace Orbwright {

class Image {
public:
    Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    virtual ~Image();

    // Largest picture the framework makes (256 MiB of pixels).
    static constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

    // Replaces the pixels with a new zeroed block of width x height. Null
    // (and an empty image) when either is 0 or the picture is too large.
    virtual uint32_t* Allocate(uint64_t width, uint64_t height);
    virtual uint64_t GetWidth() const { return width_; }
    virtual uint64_t GetHeight() const { return height_; }
    // False: the alpha bytes carry nothing and are to be ignored.
    virtual bool HasAlpha() const { return hasAlpha_; }
    virtual void SetHasAlpha(bool hasAlpha) { hasAlpha_ = hasAlpha; }
    virtual uint32_t* GetPixels() { return pixels_; }
    virtual const uint32_t* GetPixels() const { return pixels_; }
    // Copies count pixels from (x, y) on in row order; false when (x, y) is
    // outside or the span would run past the last pixel.
    virtual bool WriteSpan(uint64_t x, uint64_t y, uint64_t count, const uint32_t* src);
    virtual bool GetPixel(uint64_t x, uint64_t y, uint32_t* out) const;
    virtual bool SetPixel(uint64_t x, uint64_t y, const uint32_t* value);

    // Uses a block that stays the caller's (it is not freed with the image).
    void AttachExternal(uint32_t* pixels, uint64_t width, uint64_t height);
    bool IsEmpty() const { return pixels_ == nullptr; }
    void Free();

private:
    bool external_ = false;
    uint64_t width_ = 0;
    uint64_t height_ = 0;
    bool hasAlpha_ = false;
    uint32_t* pixels_ = nullptr;
};

}  // namespace Orbwright
