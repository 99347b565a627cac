/*
 * Loads a TrueType font into memory and measures or draws UTF-8 text with it. Load must succeed
 * before the other calls, which read the font data it sets up. Measure and Draw decode the text
 * and advance the pen by the same rule, so a measured width matches the distance Draw moves.
 */
#include "Text.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <imgui/imstb_truetype.h>
#pragma GCC diagnostic pop

#include <cmath>
#include <cstdio>
#include <vector>

namespace AssetGen {

namespace {

// Decodes UTF-8; a malformed byte stands for itself (Latin-1).
std::vector<int> Codepoints(std::string_view s)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // A lone continuation byte, or a lead byte whose sequence would run past the end, is kept
        // as a single value, so s[i + k] below stays in range.
        if (extra == 0 || i + extra >= s.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07. For C3 A9 this
        // gives 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
        int cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

}  // namespace

struct Font::Impl {
    // stbtt_fontinfo points into these bytes and does not copy them, so they must stay unchanged
    // in place while info is in use.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

bool Font::Load(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot open font %s\n", path.c_str());
        return false;
    }
    unsigned char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        impl_->data.insert(impl_->data.end(), buffer, buffer + n);
    std::fclose(f);
    if (!stbtt_InitFont(&impl_->info, impl_->data.data(),
                        stbtt_GetFontOffsetForIndex(impl_->data.data(), 0))) {
        std::fprintf(stderr, "assetgen: %s is not a TrueType font\n", path.c_str());
        return false;
    }
    return true;
}

float Font::Ascent(float pixelHeight) const
{
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    return ascent * stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
}

float Font::Measure(std::string_view utf8, float pixelHeight) const
{
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
    std::vector<int> cps = Codepoints(utf8);
    float x = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, cps[i], &advance, &bearing);
        x += advance * scale;
        // Kerning applies between a pair, so the last character adds none.
        if (i + 1 < cps.size())
            x += scale * stbtt_GetCodepointKernAdvance(&impl_->info, cps[i], cps[i + 1]);
    }
    return x;
}

void Font::Draw(Canvas& canvas, float x, float baseline, float pixelHeight, Rgba colour,
                std::string_view utf8) const
{
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
    std::vector<int> cps = Codepoints(utf8);
    // The position is split into a whole pixel and a fraction for the rasteriser: 20.25 becomes 20
    // and 0.25. Floor keeps the fraction from 0 up to 1 for negative positions too.
    const float by = std::floor(baseline);
    const float shiftY = baseline - by;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const float bx = std::floor(x);
        const float shiftX = x - bx;
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBoxSubpixel(&impl_->info, cps[i], scale, scale, shiftX, shiftY, &x0,
                                            &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still advances below.
        if (w > 0 && h > 0) {
            std::vector<unsigned char> bitmap(std::size_t(w) * h);
            stbtt_MakeCodepointBitmapSubpixel(&impl_->info, bitmap.data(), w, h, w, scale, scale,
                                              shiftX, shiftY, cps[i]);
            // The box is relative to the pen on the baseline, so y0 is usually negative. Each byte
            // is coverage, scaled from 0..255 to 0..1 for blending.
            for (int yy = 0; yy < h; ++yy)
                for (int xx = 0; xx < w; ++xx)
                    canvas.Blend(int(bx) + x0 + xx, int(by) + y0 + yy, colour,
                                 bitmap[std::size_t(yy) * w + xx] / 255.0f);
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, cps[i], &advance, &bearing);
        x += advance * scale;
        if (i + 1 < cps.size())
            x += scale * stbtt_GetCodepointKernAdvance(&impl_->info, cps[i], cps[i + 1]);
    }
}

}  // namespace AssetGen
