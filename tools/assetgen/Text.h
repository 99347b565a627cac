// Text in pictures: TrueType outlines rasterised with stb_truetype.
#pragma once

#include "Canvas.h"

#include <memory>
#include <string>
#include <string_view>

namespace AssetGen {

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool Load(const std::string& path);

    // Width in pixels of UTF-8 text at a pixel height (ascent to descent).
    float Measure(std::string_view utf8, float pixelHeight) const;
    // Draws UTF-8 text with its baseline at y, starting at x, in pixels.
    void Draw(Canvas& canvas, float x, float baseline, float pixelHeight, Rgba colour,
              std::string_view utf8) const;
    // Ascent in pixels above the baseline at that height.
    float Ascent(float pixelHeight) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace AssetGen
