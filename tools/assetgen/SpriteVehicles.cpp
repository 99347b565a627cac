// The player's tank and the anti-tank guns, drawn facing up and turned.
#include "SpriteKit.h"

namespace AssetGen {

namespace {

// Steel barrel from the turret to the tile edge, lit from the left.
void DrawBarrel(Canvas& layer, float x0, float x1, float top, float bottom, Rgba lit, Rgba shaded)
{
    Fill(layer, Box(x0, top, x1, bottom),
         [=](float x, float) { return Mix(lit, shaded, (x - x0) / (x1 - x0)); });
}

// Anti-tank base: an octagonal emplacement.
Shape Octagon(float inset, float chamfer)
{
    const float a = inset, b = 32 - inset;
    return Polygon({{a + chamfer, a},
                    {b - chamfer, a},
                    {b, a + chamfer},
                    {b, b - chamfer},
                    {b - chamfer, b},
                    {a + chamfer, b},
                    {a, b - chamfer},
                    {a, a + chamfer}});
}

}  // namespace

void DrawTank(Canvas& tile, int direction)
{
    Canvas up = NewTile(tile.Width());
    // Tracks.
    for (float x0 : {3.0f, 22.0f}) {
        Fill(up, RoundBox(x0, 3, x0 + 7, 29, 2.5f), Hex(0x2a2d31));
        for (float y = 4.5f; y < 27.5f; y += 4)
            Fill(up, Box(x0 + 1, y, x0 + 6, y + 2), Hex(0x565c64));
    }
    // Hull.
    Fill(up, RoundBox(8, 6, 24, 27, 3), VerticalGradient(Hex(0x6aa3ee), 6, Hex(0x2c5cae), 27));
    Fill(up, Box(10, 7.5f, 22, 9.5f), Hex(0xa9cbf6, 200));
    Fill(up, Box(11, 23, 21, 25), Hex(0x1d3c70));
    // Turret with a hatch, set back so the barrel shows long.
    Fill(up, Circle(16, 19.5f, 6.6f), Hex(0x1b3a6e));
    Fill(up, Circle(16, 19.5f, 5.7f), DiagonalGradient(Hex(0x8ab8f4), Hex(0x2b5aa8), 32));
    Fill(up, Circle(17.3f, 21.3f, 2.0f), Hex(0x1f4582));
    // The barrel is what tells the facing: long, white, outlined in black
    // against the blue hull and any floor, with a dark muzzle at the edge.
    Fill(up, Box(12.2f, 0.6f, 19.8f, 14.5f), Hex(0x0e1014));
    DrawBarrel(up, 13.4f, 18.6f, 1.8f, 13.6f, Hex(0xffffff), Hex(0xc3cad2));
    Fill(up, Box(13.4f, 1.8f, 18.6f, 3.6f), Hex(0x3a4048));
    Compose(tile, FinishObject(Rotated(up, direction - 1)));
}

void DrawAntiTank(Canvas& tile, int direction, int frame)
{
    static constexpr float kGlow[3] = {0.2f, 0.6f, 1.0f};
    const float glow = kGlow[((frame % 3) + 3) % 3];
    Canvas up = NewTile(tile.Width());
    Fill(up, Octagon(3, 6), Hex(0x5a1710));
    Fill(up, Octagon(5, 5.2f), VerticalGradient(Hex(0xd0503f), 5, Hex(0x85251b), 27));
    for (auto [bx, by] : {std::pair{9.0f, 9.0f}, {23.0f, 9.0f}, {9.0f, 23.0f}, {23.0f, 23.0f}}) {
        Fill(up, Circle(bx + 0.4f, by + 0.4f, 1.7f), Hex(0x3a0c08));
        Fill(up, Circle(bx, by, 1.4f), Hex(0xf0a090));
    }
    // Turret.
    Fill(up, Circle(16, 17.5f, 8.2f), Hex(0x202326));
    Fill(up, Circle(16, 17.5f, 7.2f), DiagonalGradient(Hex(0x8a9099), Hex(0x3a3e44), 32));
    // Heavy barrel with a glowing emitter at the muzzle.
    DrawBarrel(up, 12.5f, 19.5f, 1.5f, 12, Hex(0xd9dde2), Hex(0x6a7079));
    DrawBarrel(up, 11.5f, 20.5f, 1.5f, 5.5f, Hex(0xc2c7ce), Hex(0x4e535a));
    const Rgba hot = Mix(Hex(0x8a140c), Hex(0xffe08a), glow);
    Fill(up, Box(13.5f, 1.5f, 18.5f, 3.8f), hot);
    // The charging core hums: dim, brighter, brightest.
    Fill(up, Circle(16, 17.5f, 5.6f), WithAlpha(Hex(0xff5a3a), 0.15f + 0.35f * glow));
    Fill(up, Circle(16, 17.5f, 3.6f), Mix(Hex(0x5a0d08), Hex(0xff6a3e), glow));
    Fill(up, Circle(15.2f, 16.7f, 1.4f), WithAlpha(Hex(0xffe7b0), 0.3f + 0.7f * glow));
    Compose(tile, FinishObject(Rotated(up, direction - 1)));
}

void DrawDestroyedAntiTank(Canvas& tile, int direction)
{
    Canvas up = NewTile(tile.Width());
    Fill(up, Octagon(3, 6), Hex(0x241c1a));
    Fill(up, Octagon(5, 5.2f), [](float x, float y) {
        Rgba c = Mix(Hex(0x8a746a), Hex(0x56463f), y / 32);
        return Noise(int(x / 3), int(y / 3), 5) > 0.62f ? Darker(c, 0.35f) : c;
    });
    // Soot blown out from the hit.
    Fill(up, Ellipse(12, 23, 5, 3.5f), Hex(0x0c0a0a, 90));
    Fill(up, Ellipse(23, 12, 3.5f, 4), Hex(0x0c0a0a, 80));
    // A cracked turret and a torn-off barrel stub that still shows the facing.
    Fill(up, Circle(16, 17.5f, 7.6f), Hex(0x151618));
    Fill(up, Circle(16, 17.5f, 6.6f), DiagonalGradient(Hex(0x7a7f87), Hex(0x3a3d42), 32));
    Fill(up,
         Polygon({{12.5f, 13},
                  {12.5f, 6.5f},
                  {14.6f, 3.8f},
                  {16.4f, 6.8f},
                  {18.4f, 3.2f},
                  {19.5f, 6},
                  {19.5f, 13}}),
         [](float x, float) { return Mix(Hex(0xa9aeb5), Hex(0x4a4e55), (x - 12.5f) / 7); });
    Fill(up, Box(12.5f, 9, 19.5f, 10.5f), Hex(0x1a1a1c, 160));
    Fill(up, Segment(12, 15, 16.5f, 19, 1.3f), Hex(0x0e0e10));
    Fill(up, Segment(16.5f, 19, 15, 23.5f, 1.3f), Hex(0x0e0e10));
    Fill(up, Circle(16.6f, 19.2f, 1.3f), Hex(0xff8a3a, 210));
    Compose(tile, FinishObject(Rotated(up, direction - 1)));
}

}  // namespace AssetGen
