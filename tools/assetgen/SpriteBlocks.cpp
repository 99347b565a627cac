// Blocks, bricks, mirrors, rotary mirrors and crystal blocks.
#include "SpriteKit.h"

#include <array>

namespace AssetGen {

namespace {

// The reflecting strip of a mirror whose face looks up and left along the
// line x + y = 32: a silver band on the back side of that line.
void DrawMirrorStrip(Canvas& layer, const Shape& clip, float thickness)
{
    const float s2 = std::sqrt(2.0f);
    Shape band = [=](float x, float y) {
        // Dividing by the square root of 2 turns x + y into a distance at right angles to the
        // line: (20, 20) lies 8 / 1.414, about 5.7 units, behind it.
        float d = (x + y - 32) / s2;  // 0 at the face, positive behind it
        // The larger of the two distances is negative only between the face and the given
        // thickness. With thickness 5, d = 2 gives max(-2, -3) = -2, inside.
        return std::max(-d, d - thickness);
    };
    Fill(layer, Intersect(clip, band), [=](float x, float y) {
        // Here d is a fraction, 0 at the face and 1 at the back of the band. Squaring it keeps the
        // bright part wide: halfway through, the mix is 0.25 + 0.15 = 0.4.
        float d = (x + y - 32) / s2 / thickness;
        return Mix(Hex(0xffffff), Hex(0x6aa6c8), d * d + 0.15f);
    });
    // A dark line closes the band at the back. It reaches from 0.2 before the band's end to 1.0
    // behind it, and the overlap prevents a gap between the two.
    Fill(layer,
         Intersect(clip,
                   [=](float x, float y) {
                       float d = (x + y - 32) / s2;
                       return std::abs(d - thickness - 0.4f) - 0.6f;
                   }),
         Hex(0x1c2530));
}

// One palette per lighting state of the crystal; a halo with alpha 0 means that no glow is drawn.
struct CrystalColours {
    Rgba top, left, right, bottom, tableLit, tableDeep, edge, halo;
};

}  // namespace

// Four trapezoids, bright at the top and left and dark at the right and bottom, make a bevel 4
// units wide around the face. The block covers the whole tile, so it needs no ground and no
// separate layer.
void DrawSolidBlock(Canvas& tile)
{
    Fill(tile, Box(0, 0, 32, 32), Hex(0x5d636b));
    Fill(tile, Polygon({{0, 0}, {32, 0}, {28, 4}, {4, 4}}), Hex(0xd2d6db));
    Fill(tile, Polygon({{0, 0}, {4, 4}, {4, 28}, {0, 32}}), Hex(0xb0b6bd));
    Fill(tile, Polygon({{32, 0}, {32, 32}, {28, 28}, {28, 4}}), Hex(0x646a72));
    Fill(tile, Polygon({{0, 32}, {4, 28}, {28, 28}, {32, 32}}), Hex(0x474c53));
    Fill(tile, Box(4, 4, 28, 28), [](float x, float y) {
        // The blend runs from 0 at the corner (4, 4) to 1 at (28, 28).
        Rgba c = Mix(Hex(0x9ea5ad), Hex(0x7b8189), (x + y - 8) / 48);
        // Halving the coordinates gives each cell of 2 by 2 units one noise value, so the grain
        // keeps its size in units at any scale.
        float n = Noise(int(x / 2), int(y / 2), 31) - 0.5f;
        return n > 0 ? Lighter(c, n * 0.06f) : Darker(c, -n * 0.08f);
    });
    for (auto [rx, ry] : {std::pair{8.5f, 8.5f}, {23.5f, 8.5f}, {8.5f, 23.5f}, {23.5f, 23.5f}}) {
        Fill(tile, Circle(rx + 0.5f, ry + 0.5f, 2.0f), Hex(0x41464c));
        Fill(tile, Circle(rx, ry, 1.8f), Hex(0xc9ced4));
    }
}

// The crate is built on a layer of its own and composed last, so whatever the tile already holds
// stays visible around it.
void DrawMovableBlock(Canvas& tile)
{
    Canvas crate = NewTile(tile.Width());
    Fill(crate, RoundBox(3, 3, 28, 28, 1.5f), Hex(0x8a5526));
    Fill(crate, Box(6.5f, 6.5f, 24.5f, 24.5f), [](float x, float) {
        // The 18 units hold four planks of 4.5. At x = 13 the plank is 1 and the offset within it
        // 2.0; offsets below 0.9 form the dark joint.
        int plank = int((x - 6.5f) / 4.5f);
        Rgba wood = Mix(Hex(0xd0954f), Hex(0xb57b3c), Noise(plank, 1, 3));
        float within = std::fmod(x - 6.5f, 4.5f);
        return within < 0.9f ? Darker(wood, 0.3f) : wood;
    });
    Fill(crate, Segment(7.5f, 23.5f, 23.5f, 7.5f, 3.6f), Hex(0x9c622c));
    Fill(crate, Segment(7.5f, 22.5f, 22.5f, 7.5f, 1.0f), Hex(0xe0ad6c));
    // Frame highlights and corner nails.
    Fill(crate, Box(3.8f, 3.8f, 27.2f, 5.2f), Hex(0xb77a3d));
    for (auto [nx, ny] : {std::pair{5, 5}, {26, 5}, {5, 26}, {26, 26}})
        Fill(crate, Circle(nx, ny, 1.2f), Hex(0x3b2410));
    Compose(tile, FinishObject(crate));
}

void DrawBricks(Canvas& tile)
{
    Fill(tile, Box(0, 0, 32, 32), Hex(0x7c7468));
    for (int row = 0; row < 4; ++row) {
        const float y0 = row * 8.0f;
        // Odd rows are shifted by half a brick, so they need one that starts left of the tile: k =
        // -1 gives x0 = -8 and a brick from -7 to 7, cut by the tile edge. Bricks fill 14 by 6
        // units of a 16 by 8 cell, which leaves joints 2 units wide.
        for (int k = -1; k < 3; ++k) {
            const float x0 = k * 16.0f + (row % 2 ? 8.0f : 0.0f);
            Rgba brick = Mix(Hex(0xb24a33), Hex(0x8f3826), Noise(k + 4, row, 17));
            Fill(tile, RoundBox(x0 + 1, y0 + 1, x0 + 15, y0 + 7, 0.8f), brick);
            Fill(tile, Box(x0 + 1.5f, y0 + 1, x0 + 14.5f, y0 + 2.6f), Lighter(brick, 0.25f));
            Fill(tile, Box(x0 + 1.5f, y0 + 5.6f, x0 + 14.5f, y0 + 7), Darker(brick, 0.25f));
        }
    }
}

void DrawMirror(Canvas& tile, int orientation)
{
    // Orientation 0: the solid back fills the lower right, the mirror faces up-left.
    Canvas mirror = NewTile(tile.Width());
    // The long side lies on x + y = 30.5, about one unit in front of the reflecting line, so a
    // thin rim of the back colour stays visible before the silver band.
    Shape back = Polygon({{28, 2.5f}, {28, 28}, {2.5f, 28}});
    Fill(mirror, back, DiagonalGradient(Hex(0x56647a), Hex(0x2a313c), 32));
    Fill(mirror, Polygon({{25, 13}, {25, 25}, {13, 25}}),
         DiagonalGradient(Hex(0x7a88a0), Hex(0x445064), 32));
    Fill(mirror, Circle(22, 22, 1.6f), Hex(0xc0c8d4));
    DrawMirrorStrip(mirror, back, 5.0f);
    // The finish is applied after the turn, so its effect does not rotate with the mirror.
    Compose(tile, FinishObject(Rotated(mirror, orientation)));
}

void DrawRotaryMirror(Canvas& tile, int orientation)
{
    // The round table leaves the corners of the tile free, so the ground has to be there first.
    DrawGround(tile);
    Canvas table = NewTile(tile.Width());
    const float c = 16;
    Fill(table, Circle(c, c, 14.5f), Hex(0x1d2128));
    Fill(table, Circle(c, c, 13.6f), DiagonalGradient(Hex(0x5a6272), Hex(0x2c313a), 32));
    // The brass ring says "turnable".
    Fill(table, Ring(c, c, 11.6f, 2.6f), DiagonalGradient(Hex(0xf2cf72), Hex(0x96701f), 32));
    // Four equal marks at right angles look the same after any quarter turn.
    for (auto [dx, dy] : {std::pair{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}})
        Fill(table, Segment(c + dx * 10.4f, c + dy * 10.4f, c + dx * 12.8f, c + dy * 12.8f, 1.6f),
             Hex(0x4a360e));
    // The reflecting half is bright and the back half nearly black, so the
    // side that bounces a beam reads at a glance at every size; the silver
    // face sits on the diameter between them.
    Shape disc = Circle(c, c, 10.2f);
    Fill(table, disc, DiagonalGradient(Hex(0xf4f8fc), Hex(0xb4c4d6), 32));
    // With the normal pointing up and left, the inside is where x + y exceeds 32, the lower right
    // half. This agrees with the side on which DrawMirrorStrip lays its band.
    Shape back = Intersect(disc, HalfPlane(c, c, -1, -1));
    Fill(table, back, DiagonalGradient(Hex(0x23272f), Hex(0x0c0e12), 32));
    // The line at distance k is widened by 0.5 to each side: k = 8 gives a rib from 7.5 to 8.5
    // behind the face, clipped to the back half.
    for (float k : {4.0f, 8.0f})  // ribs on the back, so it never looks like glass
        Fill(table,
             Intersect(back,
                       [=](float x, float y) {
                           return std::abs((x + y - 32) / std::sqrt(2.0f) - k) - 0.5f;
                       }),
             Hex(0x3a404a));
    DrawMirrorStrip(table, disc, 3.6f);
    // Pivot.
    Fill(table, Circle(c, c, 3.4f), Hex(0x4a360e));
    Fill(table, Circle(c, c, 2.6f), DiagonalGradient(Hex(0xfbe39a), Hex(0xb0862c), 32));
    Compose(tile, FinishObject(Rotated(table, orientation), 0.3f));
}

// The light only selects a palette; the shape is the same in all three cases. Ground and glow go
// straight onto the tile, while the gem gets its own layer so that shadow and outline can be
// derived from its silhouette.
void DrawCrystal(Canvas& tile, CrystalLight light)
{
    static const CrystalColours kPlain{Hex(0xeef9ff), Hex(0xbfe2f4),   Hex(0x84b6d8),
                                       Hex(0x6494bd), Hex(0xd6efff),   Hex(0x98c8e8),
                                       Hex(0x2c4a66), Hex(0x000000, 0)};
    static const CrystalColours kGreen{Hex(0xe2ffe6), Hex(0x92f2a4),     Hex(0x3fc45e),
                                       Hex(0x279a44), Hex(0xd0ffd8),     Hex(0x5ff07c),
                                       Hex(0x145c24), Hex(0x5cff74, 150)};
    static const CrystalColours kRed{Hex(0xffe6e2), Hex(0xff9a8e),     Hex(0xe24a3a),
                                     Hex(0xb0281c), Hex(0xffd6d0),     Hex(0xff6a58),
                                     Hex(0x5c140c), Hex(0xff5a46, 150)};
    const CrystalColours& k = light == CrystalLight::Tank       ? kGreen
                              : light == CrystalLight::AntiTank ? kRed
                                                                : kPlain;
    DrawGround(tile);
    if (k.halo.a) {
        Fill(tile, Circle(16, 16, 16), [&](float x, float y) {
            float r = std::hypot(x - 16, y - 16) / 16;
            // The glow fades with the square of the distance: 8 units from the centre r is 0.5 and
            // the strength 0.75, and at 16 units it reaches 0, so no rim shows.
            return WithAlpha(k.halo, 1 - r * r);
        });
    }
    Canvas gem = NewTile(tile.Width());
    // The outer edges are a and b, ch is the cut at the corners, and t0 and t1 bound the flat
    // table. Both pairs are centred on 16.
    const float a = 3.5f, b = 28.5f, ch = 4.5f, t0 = 10.5f, t1 = 21.5f;
    // The full octagon is laid down in the colour of the right facet. The facets painted next
    // leave that side uncovered, and no ground can show through the seams between them.
    Fill(gem,
         Polygon({{a + ch, a},
                  {b - ch, a},
                  {b, a + ch},
                  {b, b - ch},
                  {b - ch, b},
                  {a + ch, b},
                  {a, b - ch},
                  {a, a + ch}}),
         k.right);
    Fill(gem, Polygon({{a + ch, a}, {b - ch, a}, {b, a + ch}, {t1, t0}, {t0, t0}, {a, a + ch}}),
         k.top);
    Fill(gem, Polygon({{a, a + ch}, {t0, t0}, {t0, t1}, {a, b - ch}}), k.left);
    Fill(gem, Polygon({{a, b - ch}, {t0, t1}, {t1, t1}, {b, b - ch}, {b - ch, b}, {a + ch, b}}),
         k.bottom);
    Fill(gem, Box(t0, t0, t1, t1), DiagonalGradient(k.tableLit, k.tableDeep, 32));
    // Facet edges and a sparkle.
    for (auto [x0, y0, x1, y1] : {std::array<float, 4>{a, a + ch, t0, t0},
                                  {b, a + ch, t1, t0},
                                  {a, b - ch, t0, t1},
                                  {b, b - ch, t1, t1}})
        Fill(gem, Segment(x0, y0, x1, y1, 1.0f), WithAlpha(k.edge, 0.45f));
    Fill(gem, Segment(11.5f, 14, 14, 11.5f, 2.0f), Hex(0xffffff, 230));
    Fill(gem, Circle(19, 18, 1.1f), Hex(0xffffff, 160));
    Canvas finished = gem;
    // The outline grows with the scale but never drops below one pixel: 3 gives 3, while 0.4 would
    // round to 0 and is raised to 1.
    AddOutline(finished, k.edge, std::max(1, int(std::lround(tile.Scale()))));
    // The shadow is cast from the gem without its outline, which is why the outline was added to a
    // copy, and it must be composed before the gem that covers it.
    Compose(tile, ShadowOf(gem, int(std::lround(2 * tile.Scale())),
                           int(std::lround(2 * tile.Scale())), 0.3f));
    Compose(tile, finished);
}

}  // namespace AssetGen
