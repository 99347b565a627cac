// Canvas: an RGBA picture and the small painting toolkit every asset uses.
//
// Sections: colours; the canvas; painting shapes given as signed distances;
// layer operations (compose, rotate, outline, shadow); scaling.
//
// Shapes are described in "design units": a sprite is designed on a 32 x 32
// grid and a canvas maps those units to its pixels with its scale, so the
// same drawing code makes a 32-pixel sprite or a 256-pixel icon.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace AssetGen {

// --- colours -------------------------------------------------------------
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

constexpr Rgba Hex(std::uint32_t rgb, std::uint8_t alpha = 255)
{
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), alpha};
}

Rgba Mix(Rgba a, Rgba b, float t);    // t = 0 gives a, 1 gives b (alpha too)
Rgba Lighter(Rgba c, float amount);   // towards white
Rgba Darker(Rgba c, float amount);    // towards black
Rgba WithAlpha(Rgba c, float alpha);  // alpha scaled by the factor

// Deterministic noise in [0, 1) for speckles and variation.
float Noise(int x, int y, int seed);

// --- canvas --------------------------------------------------------------
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = {}, float scale = 1.0f);

    int Width() const { return width_; }
    int Height() const { return height_; }
    float Scale() const { return scale_; }  // pixels per design unit
    void SetScale(float s) { scale_ = s; }

    Rgba Get(int x, int y) const;    // outside: transparent
    void Set(int x, int y, Rgba c);  // outside: ignored
    // Source-over blend of c at the given coverage (0..1).
    void Blend(int x, int y, Rgba c, float coverage = 1.0f);

    const std::vector<Rgba>& Pixels() const { return pixels_; }
    std::vector<Rgba>& Pixels() { return pixels_; }

private:
    int width_ = 0, height_ = 0;
    float scale_ = 1.0f;
    std::vector<Rgba> pixels_;
};

// --- painting ------------------------------------------------------------
// A shape: signed distance in design units from a point to its edge,
// negative inside.
using Shape = std::function<float(float x, float y)>;
// A paint: the colour at a point in design units.
using Paint = std::function<Rgba(float x, float y)>;

// Paints the shape; each pixel is covered by how far its centre lies inside.
void Fill(Canvas& canvas, const Shape& shape, const Paint& paint);
void Fill(Canvas& canvas, const Shape& shape, Rgba colour);
// Vertical gradient from top colour at y0 to bottom colour at y1.
Paint VerticalGradient(Rgba top, float y0, Rgba bottom, float y1);
Paint DiagonalGradient(Rgba topLeft, Rgba bottomRight, float size);

// --- layers --------------------------------------------------------------
void Compose(Canvas& below, const Canvas& above, int x = 0, int y = 0);
// Quarter turns clockwise, exact for square pictures.
Canvas Rotated(const Canvas& src, int quarterTurns);
// Adds a ring of the colour around everything at least half opaque.
void AddOutline(Canvas& layer, Rgba colour, int thickness = 1);
// The layer's silhouette in translucent black, offset down-right.
Canvas ShadowOf(const Canvas& layer, int dx, int dy, float opacity);
// Replaces the colour of every pixel by the paint, keeping its alpha.
void Tint(Canvas& layer, const Paint& paint);

// --- scaling -------------------------------------------------------------
Canvas ScaledNearest(const Canvas& src, int factor);
// Premultiplied bilinear resampling to any size.
Canvas ScaledSmooth(const Canvas& src, int width, int height);
// Half size, every output pixel the premultiplied mean of four.
Canvas HalvedBox(const Canvas& src);
// A size x size picture with src at the top-left and its last row and
// column repeated outwards, so filtered sampling at the edge stays clean.
Canvas PaddedToSquare(const Canvas& src, int size);

}  // namespace AssetGen
