/*
 * Paints soft-edged shapes onto RGBA pixel grids, then stacks, turns, outlines, shadows and
 * resizes the results. Shapes and paints are functions of a position in design units; Fill asks
 * both at each pixel's centre and hands colour and coverage to Canvas::Blend, which Compose and
 * AddOutline also use for their source-over mixing. Get and Set check the bounds themselves, so
 * loops may step past an edge without tests of their own. Pixels are stored with plain,
 * unpremultiplied colour; the smooth resamplers convert to premultiplied floats for averaging and
 * convert back when writing.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace AssetGen {

namespace {

std::uint8_t ToByte(float v)
{
    // Rounding comes before clamping, so 254.6 becomes 255 and -3.2 becomes 0 instead of wrapping
    // round in the byte.
    return std::uint8_t(std::clamp(std::lround(v), 0l, 255l));
}

// Premultiplied float pixel used by the resamplers.
struct PremulPixel {
    float r = 0, g = 0, b = 0, a = 0;
};

PremulPixel Premultiply(Rgba c)
{
    // Colours are weighted by alpha so that transparent pixels add no colour to an average. Alpha
    // itself stays on the 0 to 255 scale: red 200 at alpha 128 is stored as about 100.4.
    float a = c.a / 255.0f;
    return {c.r * a, c.g * a, c.b * a, float(c.a)};
}

Rgba Unpremultiply(PremulPixel p)
{
    // With almost no alpha the division below would blow up, and the colour could not be seen
    // anyway.
    if (p.a <= 0.001f)
        return {};
    float a = p.a / 255.0f;
    return {ToByte(p.r / a), ToByte(p.g / a), ToByte(p.b / a), ToByte(p.a)};
}

}  // namespace

// --- colours -------------------------------------------------------------
Rgba Mix(Rgba a, Rgba b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // The bytes are subtracted as int, so falling values work: from 200 to 100 at t = 0.25 gives
    // 175.
    auto mix = [t](std::uint8_t x, std::uint8_t y) { return ToByte(x + (y - x) * t); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

Rgba Lighter(Rgba c, float amount)
{
    // White takes over c's alpha, so the mix changes the colour but not the opacity.
    Rgba white{255, 255, 255, c.a};
    return Mix(c, white, amount);
}

Rgba Darker(Rgba c, float amount)
{
    Rgba black{0, 0, 0, c.a};
    return Mix(c, black, amount);
}

Rgba WithAlpha(Rgba c, float alpha)
{
    c.a = ToByte(c.a * std::clamp(alpha, 0.0f, 1.0f));
    return c;
}

float Noise(int x, int y, int seed)
{
    // The arithmetic is unsigned because its overflow wraps in a defined way, which also makes
    // negative coordinates usable.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u +
                      std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly, and their largest value, 16777215 / 16777216, stays
    // below 1.
    return (h & 0xFFFFFF) / float(0x1000000);
}

// --- canvas --------------------------------------------------------------
Canvas::Canvas(int width, int height, Rgba fill, float scale)
    : width_(width), height_(height), scale_(scale),
      pixels_(std::size_t(width) * std::size_t(height), fill)
{
}

Rgba Canvas::Get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    return pixels_[std::size_t(y) * width_ + x];
}

void Canvas::Set(int x, int y, Rgba c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[std::size_t(y) * width_ + x] = c;
}

void Canvas::Blend(int x, int y, Rgba c, float coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    float sa = c.a / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
    // Past this point sa is positive, so oa is too and the division by it is defined.
    if (sa <= 0.0f)
        return;
    Rgba& d = pixels_[std::size_t(y) * width_ + x];
    float da = d.a / 255.0f;
    float oa = sa + da * (1.0f - sa);
    auto channel = [&](std::uint8_t s, std::uint8_t dst) {
        // Half-covered white on opaque black has sa = 0.5 and oa = 1, giving 128. On a transparent
        // pixel da is 0 and the source colour comes through unchanged, with only its alpha
        // reduced.
        return ToByte((s * sa + dst * da * (1.0f - sa)) / oa);
    };
    d = {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), ToByte(oa * 255.0f)};
}

// --- painting ------------------------------------------------------------
void Fill(Canvas& canvas, const Shape& shape, const Paint& paint)
{
    const float s = canvas.Scale();
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            float ux = (x + 0.5f) / s, uy = (y + 0.5f) / s;
            // Multiplying by the scale turns the distance into pixels. A centre on the edge gets
            // 0.5, half a pixel inside gets 1 and half a pixel outside gets 0, which makes a soft
            // edge one pixel wide at any scale.
            float coverage = std::clamp(0.5f - shape(ux, uy) * s, 0.0f, 1.0f);
            if (coverage > 0.0f)
                canvas.Blend(x, y, paint(ux, uy), coverage);
        }
    }
}

void Fill(Canvas& canvas, const Shape& shape, Rgba colour)
{
    Fill(canvas, shape, [colour](float, float) { return colour; });
}

Paint VerticalGradient(Rgba top, float y0, Rgba bottom, float y1)
{
    // Mix clamps, so the end colours continue above y0 and below y1. The two must differ, as their
    // difference is the divisor.
    return [=](float, float y) { return Mix(top, bottom, (y - y0) / (y1 - y0)); };
}

Paint DiagonalGradient(Rgba topLeft, Rgba bottomRight, float size)
{
    // With size 32, the point (0, 0) gives 0, (16, 16) gives 0.5 and (32, 32) gives 1.
    return [=](float x, float y) { return Mix(topLeft, bottomRight, (x + y) / (2 * size)); };
}

// --- layers --------------------------------------------------------------
void Compose(Canvas& below, const Canvas& above, int ox, int oy)
{
    // Offsets count pixels, not design units, and whatever falls outside the lower canvas is
    // dropped by Blend.
    for (int y = 0; y < above.Height(); ++y)
        for (int x = 0; x < above.Width(); ++x)
            below.Blend(x + ox, y + oy, above.Get(x, y));
}

Canvas Rotated(const Canvas& src, int quarterTurns)
{
    // Brings negative turns into 0 to 3: -1 becomes 3, one turn anticlockwise.
    quarterTurns = ((quarterTurns % 4) + 4) % 4;
    Canvas out = src;
    for (int t = 0; t < quarterTurns; ++t) {
        // Width and height swap on each turn. In a 32 x 32 picture the pixel at (0, 0) moves to
        // (31, 0).
        Canvas next(out.Height(), out.Width(), {}, out.Scale());
        // Clockwise: the left column becomes the top row.
        for (int y = 0; y < out.Height(); ++y)
            for (int x = 0; x < out.Width(); ++x)
                next.Set(out.Height() - 1 - y, x, out.Get(x, y));
        out = next;
    }
    return out;
}

void AddOutline(Canvas& layer, Rgba colour, int thickness)
{
    for (int pass = 0; pass < thickness; ++pass) {
        // Each pass reads from a copy. Reading the layer itself would let fresh ring pixels count
        // as shape and spread the ring further within the same pass.
        Canvas before = layer;
        for (int y = 0; y < layer.Height(); ++y) {
            for (int x = 0; x < layer.Width(); ++x) {
                if (before.Get(x, y).a >= 128)
                    continue;
                int strongest = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (dx || dy)
                            strongest = std::max<int>(strongest, before.Get(x + dx, y + dy).a);
                if (strongest < 128)
                    continue;
                // Put the ring under whatever soft edge is already there.
                Rgba edge = before.Get(x, y);
                // A one-pixel canvas borrows Blend to lay the old soft edge over the ring colour.
                Canvas one(1, 1, colour);
                one.Blend(0, 0, edge);
                layer.Set(x, y, one.Get(0, 0));
            }
        }
    }
}

Canvas ShadowOf(const Canvas& layer, int dx, int dy, float opacity)
{
    Canvas out(layer.Width(), layer.Height(), {}, layer.Scale());
    for (int y = 0; y < layer.Height(); ++y) {
        for (int x = 0; x < layer.Width(); ++x) {
            // Reading at (x - dx, y - dy) moves the silhouette by (dx, dy); positions from outside
            // the layer count as transparent.
            float a = layer.Get(x - dx, y - dy).a / 255.0f;
            // A little softening from the neighbours of the shifted silhouette.
            float soft =
                (layer.Get(x - dx - 1, y - dy).a + layer.Get(x - dx, y - dy - 1).a) / 510.0f;
            // The mean of the two neighbours counts half. Beside an edge with one opaque
            // neighbour, soft is 0.5 and v is 0.25 times the opacity.
            float v = std::max(a, soft * 0.5f) * opacity;
            if (v > 0)
                out.Set(x, y, Rgba{0, 0, 0, ToByte(v * 255.0f)});
        }
    }
    return out;
}

void Tint(Canvas& layer, const Paint& paint)
{
    const float s = layer.Scale();
    for (int y = 0; y < layer.Height(); ++y) {
        for (int x = 0; x < layer.Width(); ++x) {
            Rgba c = layer.Get(x, y);
            if (!c.a)
                continue;
            Rgba p = paint((x + 0.5f) / s, (y + 0.5f) / s);
            // A translucent paint thins the layer as well: alpha 200 under a paint of alpha 128
            // becomes 100.
            layer.Set(x, y, WithAlpha(Rgba{p.r, p.g, p.b, c.a}, p.a / 255.0f));
        }
    }
}

// --- scaling -------------------------------------------------------------
Canvas ScaledNearest(const Canvas& src, int factor)
{
    // The scale grows with the picture, so its size in design units stays the same.
    Canvas out(src.Width() * factor, src.Height() * factor, {}, src.Scale() * factor);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            out.Set(x, y, src.Get(x / factor, y / factor));
    return out;
}

Canvas ScaledSmooth(const Canvas& src, int width, int height)
{
    Canvas out(width, height, {}, src.Scale() * width / float(src.Width()));
    const float sx = src.Width() / float(width), sy = src.Height() / float(height);
    // Clamping repeats the border pixels, so blending at the rim doesn't fade into transparency.
    auto sample = [&](int x, int y) {
        x = std::clamp(x, 0, src.Width() - 1);
        y = std::clamp(y, 0, src.Height() - 1);
        return Premultiply(src.Get(x, y));
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            PremulPixel sum;
            // Shrinking along either axis selects averaging for both. From width 5 to 2, sx is
            // 2.5: output 0 covers columns 0 and 1, and output 1 covers 2 to 4. The max calls keep
            // at least one pixel per block, so n is never zero.
            if (sx > 1.0f || sy > 1.0f) {
                // Shrinking: average the covered source block.
                int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
                int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
                int n = 0;
                for (int yy = y0; yy < y1; ++yy)
                    for (int xx = x0; xx < x1; ++xx, ++n) {
                        PremulPixel p = sample(xx, yy);
                        sum.r += p.r;
                        sum.g += p.g;
                        sum.b += p.b;
                        sum.a += p.a;
                    }
                sum.r /= n;
                sum.g /= n;
                sum.b /= n;
                sum.a /= n;
            } else {
                // Maps pixel centres onto each other. When doubling, output 0 lands at -0.25;
                // floor gives -1 and a weight of 0.75, where a plain cast would give 0 and a
                // negative weight.
                float fx = (x + 0.5f) * sx - 0.5f, fy = (y + 0.5f) * sy - 0.5f;
                int ix = int(std::floor(fx)), iy = int(std::floor(fy));
                float tx = fx - ix, ty = fy - iy;
                PremulPixel p00 = sample(ix, iy), p10 = sample(ix + 1, iy);
                PremulPixel p01 = sample(ix, iy + 1), p11 = sample(ix + 1, iy + 1);
                auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
                auto bil = [&](float PremulPixel::*c) {
                    return lerp(lerp(p00.*c, p10.*c, tx), lerp(p01.*c, p11.*c, tx), ty);
                };
                sum = {bil(&PremulPixel::r), bil(&PremulPixel::g), bil(&PremulPixel::b),
                       bil(&PremulPixel::a)};
            }
            out.Set(x, y, Unpremultiply(sum));
        }
    }
    return out;
}

Canvas HalvedBox(const Canvas& src)
{
    Canvas out(std::max(1, src.Width() / 2), std::max(1, src.Height() / 2), {}, src.Scale() / 2);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            PremulPixel sum;
            for (int k = 0; k < 4; ++k) {
                // The two bits of k step through the 2 x 2 block. With an odd size the last source
                // column or row is not read: width 5 gives 2, made from columns 0 to 3.
                PremulPixel p = Premultiply(src.Get(2 * x + (k & 1), 2 * y + (k >> 1)));
                sum.r += p.r / 4;
                sum.g += p.g / 4;
                sum.b += p.b / 4;
                sum.a += p.a / 4;
            }
            out.Set(x, y, Unpremultiply(sum));
        }
    }
    return out;
}

Canvas PaddedToSquare(const Canvas& src, int size)
{
    Canvas out(size, size, {}, src.Scale());
    // With a 20 x 10 source, the output pixel (25, 5) repeats (19, 5). A source larger than size
    // is cut off at the right and bottom.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            out.Set(x, y, src.Get(std::min(x, src.Width() - 1), std::min(y, src.Height() - 1)));
    return out;
}

}  // namespace AssetGen
