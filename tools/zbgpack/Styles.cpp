#include "Styles.h"

#include <algorithm>
#include <cmath>

namespace ZbgPack {

namespace {

constexpr int kCell = 32;

uint8_t Clamp(double v)
{
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
double Luma(const Rgba& p)
{
    return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
}
bool Opaque(const Rgba& p)
{
    return p.a >= 128;
}
// 0 for grey, 1 for a pure colour: strongly coloured parts (lit crystals,
// beams of light on guns) keep more of their hue so they still tell apart.
double Saturation(const Rgba& p)
{
    const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
    return hi == 0 ? 0.0 : static_cast<double>(hi - lo) / hi;
}

void Moonlight(SheetPicture& sheet)
{
    for (Rgba& p : sheet.pixels) {
        if (!Opaque(p))
            continue;
        const double l = Luma(p);
        // Night tint: blue-violet shadows, silver highlights, and a fifth of
        // the original hue kept so that flags and guns still read by colour.
        const double t = l / 255.0;
        const double nr = 18 + 150 * t * t + 50 * t;
        const double ng = 24 + 170 * t * t + 40 * t;
        const double nb = 60 + 160 * t;
        const double keep = 0.2 + 0.45 * Saturation(p);
        p.r = Clamp((1 - keep) * nr + keep * p.r);
        p.g = Clamp((1 - keep) * ng + keep * p.g);
        p.b = Clamp((1 - keep) * nb + keep * p.b);
    }
}

void Woodcut(SheetPicture& sheet)
{
    static const Rgba kInk[4] = {
        {42, 26, 16, 255}, {112, 72, 40, 255}, {186, 142, 90, 255}, {242, 224, 184, 255}};
    const SheetPicture source = sheet;
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            const Rgba& s = source.At(x, y);
            if (!Opaque(s))
                continue;
            // An outline where the picture ends or changes sharply, looking
            // only inside the pixel's own cell so that cells stay separate.
            bool edge = false;
            const double l = Luma(s);
            const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
            for (int i = 0; i < 4 && !edge; ++i) {
                const int nx = x + dx[i], ny = y + dy[i];
                if (nx < 0 || ny < 0 || nx >= sheet.width || ny >= sheet.height ||
                    nx / kCell != x / kCell || ny / kCell != y / kCell)
                    continue;
                const Rgba& n = source.At(nx, ny);
                edge = !Opaque(n) || std::fabs(Luma(n) - l) > 70;
            }
            const int tone = edge ? 0 : std::clamp(static_cast<int>(l / 64.0), 0, 3);
            Rgba& p = sheet.At(x, y);
            const Rgba& ink = kInk[tone];
            const double keep = edge ? 0.1 : 0.15 + 0.4 * Saturation(s);
            p.r = Clamp((1 - keep) * ink.r + keep * s.r);
            p.g = Clamp((1 - keep) * ink.g + keep * s.g);
            p.b = Clamp((1 - keep) * ink.b + keep * s.b);
        }
    }
}

}  // namespace

bool ApplyStyle(const std::string& style, SheetPicture& sheet)
{
    if (style == "plain")
        return true;
    if (style == "moonlight") {
        Moonlight(sheet);
        return true;
    }
    if (style == "woodcut") {
        Woodcut(sheet);
        return true;
    }
    return false;
}

SheetPicture MaskOf(const SheetPicture& sheet)
{
    SheetPicture mask = sheet;
    for (Rgba& p : mask.pixels)
        p = Opaque(p) ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
    return mask;
}

void FlattenTransparency(SheetPicture& sheet)
{
    for (Rgba& p : sheet.pixels) {
        if (!Opaque(p))
            p = Rgba{16, 16, 16, 255};
        p.a = 255;
    }
}

}  // namespace ZbgPack
