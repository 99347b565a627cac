// Floors and backgrounds: ground, water, ice, tank movers, bridge, tunnel, flag.
#include "SpriteKit.h"

#include <array>
#include <numbers>

namespace AssetGen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Light from the top left: a lighter rim above and left, darker below and right.
Rgba Bevel(Rgba c, float x, float y, float width, float light, float dark)
{
    // The top-right and bottom-left corners lie on a lit and a shaded edge at once and keep the
    // plain colour: with width 2, the point (31, 1) comes back unchanged.
    if (y < width || x < width) {
        if (x > 32 - width || y > 32 - width)
            return c;
        return Lighter(c, light);
    }
    if (x > 32 - width || y > 32 - width)
        return Darker(c, dark);
    return c;
}

}  // namespace

void DrawGround(Canvas& tile)
{
    const Rgba base = Hex(0x8e8a79);
    Fill(tile, Box(0, 0, 32, 32), [&](float x, float y) {
        // Speckle in 2-unit cells so it survives scaling down.
        float n = Noise(int(x / 2), int(y / 2), 7) - 0.5f;
        Rgba c = n > 0 ? Lighter(base, n * 0.10f) : Darker(base, -n * 0.12f);
        c = Bevel(c, x, y, 1.5f, 0.10f, 0.16f);
        // The last unit at the right and bottom is darkened again after the bevel, which leaves a
        // thin joint between neighbouring floor tiles.
        if (x > 31 || y > 31)
            c = Darker(c, 0.22f);
        return c;
    });
    // A few flat pebbles.
    struct Pebble {
        float x, y, rx, ry;
    };
    for (Pebble p :
         {Pebble{8, 22, 2.4f, 1.6f}, Pebble{23, 9, 2.0f, 1.4f}, Pebble{21, 25, 1.6f, 1.2f}}) {
        Fill(tile, Ellipse(p.x + 0.6f, p.y + 0.6f, p.rx, p.ry), Darker(base, 0.25f));
        Fill(tile, Ellipse(p.x, p.y, p.rx, p.ry), Lighter(base, 0.14f));
    }
}

void DrawWater(Canvas& tile, int frame)
{
    Fill(tile, Box(0, 0, 32, 32), VerticalGradient(Hex(0x2c70bd), 0, Hex(0x1a4c8e), 32));
    // Three frames make one full turn, so the cycle closes after frame 2. The minus sign moves the
    // crests right by 16 / 3 units per frame.
    const float phase = -2 * kPi * frame / 3.0f;
    // Three rows of crests, one wavelength every 16 units so tiles join up.
    for (int row = 0; row < 3; ++row) {
        const float y0 = 5.5f + row * 32.0f / 3.0f;
        const float rowPhase = phase + row * 2.1f;
        auto crest = [=](float x) { return y0 + 1.7f * std::sin(2 * kPi * x / 16 + rowPhase); };
        // Shadow under the crest, then the crest itself.
        Fill(
            tile, [=](float x, float y) { return std::abs(y - crest(x) - 2.0f) - 1.1f; },
            Hex(0x153f78, 150));
        Fill(
            tile,
            [=](float x, float y) {
                float d = std::abs(y - crest(x)) - 1.0f;
                // Crests are brightest where the wave rises.
                float rising = std::cos(2 * kPi * x / 16 + rowPhase);
                // Distances are negative inside a shape, so raising d to at least 0.6 takes the
                // line out where the cosine falls below -0.45 and leaves separate strokes.
                return rising < -0.45f ? std::max(d, 0.6f) : d;
            },
            Hex(0x8cc8f2, 220));
    }
    // Glints travel with the waves.
    for (int k = 0; k < 3; ++k) {
        // The step per frame equals that of the crests and wraps at the tile edge: k = 2 in frame
        // 2 gives 28 + 10.67 = 38.67, so the glint lands at 6.67.
        float gx = std::fmod(6 + k * 11 + frame * 16.0f / 3.0f, 32.0f);
        float gy = 10.5f + k * 9.0f;
        Fill(tile, Box(gx, gy, gx + 2, gy + 1.6f), Hex(0xe8f6ff, 200));
    }
}

void DrawIce(Canvas& tile, bool thin)
{
    const Rgba light = thin ? Hex(0xbfe1f1) : Hex(0xe2f4fb);
    const Rgba deep = thin ? Hex(0x80b6d6) : Hex(0xaed7ec);
    Fill(tile, Box(0, 0, 32, 32), [&](float x, float y) {
        Rgba c = Mix(light, deep, (x + y) / 64.0f);
        return Bevel(c, x, y, 2.0f, 0.45f, 0.18f);
    });
    if (thin) {
        // Dark water shows through the thin places.
        Fill(tile, Ellipse(22, 22, 6, 4), Hex(0x3f7fb3, 80));
        Fill(tile, Ellipse(8, 10, 4, 3), Hex(0x3f7fb3, 70));
        const Rgba crack = Hex(0x2f6590, 235);
        struct Line {
            float ax, ay, bx, by;
        };
        // Strokes meet at shared end points such as (11, 13) and (23, 18); move such a point in
        // each segment that uses it, or the crack comes apart.
        for (Line l : {Line{3, 7, 11, 13}, Line{11, 13, 17, 11}, Line{17, 11, 23, 18},
                       Line{23, 18, 29, 16}, Line{11, 13, 9, 21}, Line{9, 21, 14, 28},
                       Line{23, 18, 24, 27}, Line{17, 11, 19, 4}}) {
            Fill(tile, Segment(l.ax + 0.9f, l.ay + 0.9f, l.bx + 0.9f, l.by + 0.9f, 1.2f),
                 Hex(0xf4fbff, 170));
            Fill(tile, Segment(l.ax, l.ay, l.bx, l.by, 1.7f), crack);
        }
    } else {
        for (auto [ax, ay, bx, by, w] : {std::array<float, 5>{5, 21, 13, 13, 2.6f},
                                         {11, 27, 24, 14, 1.8f},
                                         {20, 10, 25, 5, 2.2f}}) {
            Fill(tile, Segment(ax, ay, bx, by, w), Hex(0xffffff, 190));
        }
    }
}

void DrawTankMover(Canvas& tile, int direction, int frame)
{
    // The mover is drawn facing up on its own layer and turned at the end, so one drawing serves
    // the four directions.
    Canvas up = NewTile(tile.Width());
    Fill(up, Box(0, 0, 32, 32), VerticalGradient(Hex(0x4c525b), 0, Hex(0x353940), 32));
    // Side rails with rivets.
    for (float x0 : {0.0f, 27.0f}) {
        Fill(up, Box(x0, 0, x0 + 5, 32), Hex(0x737a83));
        Fill(up, Box(x0 + 0.5f, 0, x0 + 1.8f, 32), Hex(0x9aa1a9));
        for (float y : {4.0f, 12.0f, 20.0f, 28.0f}) {
            Fill(up, Circle(x0 + 2.8f, y + 0.5f, 1.5f), Hex(0x2f3338));
            Fill(up, Circle(x0 + 2.5f, y, 1.2f), Hex(0xb4bac1));
        }
    }
    // The belt and its slats run with the chevrons.
    const float shift = frame * 16.0f / 3.0f;
    // The shift is 0, 5.33 or 10.67. The next step would be 16, which is four slat gaps and one
    // chevron gap, so the animation loops without a jump.
    Shape belt = Box(5, 0, 27, 32);
    Fill(up, belt, Hex(0x25282c));
    for (int k = -1; k <= 8; ++k) {
        float y = k * 4.0f - std::fmod(shift, 4.0f);
        Fill(up, Intersect(belt, Box(5, y, 27, y + 1.5f)), Hex(0x3a3e44));
    }
    // Chevrons pointing up, travelling up.
    for (int k = -1; k <= 2; ++k) {
        // The range of k reaches past the tile because chevrons enter and leave it: in frame 2, k
        // = 2 gives y0 = 32.33, and its tip at 30.83 already shows.
        float y0 = 11.0f + k * 16.0f - shift;
        Shape chevron = Union(Segment(8.5f, y0 + 6, 16, y0 - 1.5f, 4.0f),
                              Segment(16, y0 - 1.5f, 23.5f, y0 + 6, 4.0f));
        Fill(up, Intersect(belt, [=](float x, float y) { return chevron(x, y) - 1.0f; }),
             Hex(0x5a4410));
        Fill(up, Intersect(belt, chevron),
             VerticalGradient(Hex(0xffd95a), y0 - 2, Hex(0xe0a323), y0 + 7));
    }
    Compose(tile, Rotated(up, direction - 1));
}

void DrawBridge(Canvas& tile)
{
    DrawWater(tile, 0);
    Fill(tile, RoundBox(3.5f, 3.5f, 30.5f, 30.5f, 2), Hex(0x10305a, 140));  // shadow on the water
    Fill(tile, RoundBox(2, 2, 30, 30, 2), Hex(0x4a2e12));
    for (int plank = 0; plank < 4; ++plank) {
        float y0 = 3 + plank * 6.5f;
        Rgba wood = Mix(Hex(0xb98246), Hex(0x9c6a35), Noise(plank, 3, 11));
        Fill(tile, Box(3, y0, 29, y0 + 5.5f),
             VerticalGradient(Lighter(wood, 0.15f), y0, wood, y0 + 5.5f));
        // The product is taken before the remainder, so the offsets are 0, 6, 3 and 0 and the
        // grain starts at x = 3, 9, 6 and 3.
        Fill(tile, Box(3 + 6 * plank % 9, y0 + 2.5f, 14 + 6 * plank % 9, y0 + 3.3f),
             Darker(wood, 0.18f));
        for (float x : {6.0f, 26.0f})
            Fill(tile, Circle(x, y0 + 2.75f, 1.2f), Hex(0x3a2410));
    }
}

void DrawTunnel(Canvas& tile)
{
    const float cx = 16, cy = 16, window = 10.5f;
    // The window is cut out of the frame so that the colour under the sprite can show there.
    Shape frame = Subtract(Box(0, 0, 32, 32), Circle(cx, cy, window));
    Fill(tile, frame, [](float x, float y) {
        Rgba c = Mix(Hex(0x6a6872), Hex(0x46444c), (x + y) / 64.0f);
        float n = Noise(int(x / 2), int(y / 2), 23) - 0.5f;
        c = n > 0 ? Lighter(c, n * 0.12f) : Darker(c, -n * 0.15f);
        return Bevel(c, x, y, 2.0f, 0.25f, 0.3f);
    });
    // The mouth: a dark rim, a lit lower lip, shading into the window.
    Fill(tile, Ring(cx, cy, window + 1.0f, 2.4f), Hex(0x25242a));
    Fill(tile, Intersect(Ring(cx, cy, window + 2.6f, 1.2f), HalfPlane(0, cy + 3, 0, -1)),
         Hex(0x9c9aa6));
    Fill(tile, Circle(cx, cy, window), [=](float x, float y) {
        // Distance is measured from 2 units above the centre, so the shade is heavier below: alpha
        // reaches 120 at the bottom of the window, about 52 at the top, and 0 in the middle.
        float r = std::hypot(x - cx, y - cy + 2.0f) / window;
        float a = std::clamp((r - 0.55f) / 0.6f, 0.0f, 1.0f);
        return Rgba{0, 0, 0, std::uint8_t(a * 120)};
    });
    for (auto [bx, by] : {std::pair{4.5f, 4.5f}, {27.5f, 4.5f}, {4.5f, 27.5f}, {27.5f, 27.5f}}) {
        Fill(tile, Circle(bx + 0.5f, by + 0.5f, 2.2f), Hex(0x2a2930));
        Fill(tile, Circle(bx, by, 2.0f),
             VerticalGradient(Hex(0xf0d27a), by - 2, Hex(0xa8802e), by + 2));
    }
}

void DrawFlag(Canvas& tile, int frame)
{
    DrawGround(tile);
    const float phase = 2 * kPi * frame / 3.0f;
    // Base plate and the pole's shadow.
    Fill(tile, Ellipse(11, 28.5f, 6.5f, 2.2f), Hex(0x000000, 90));
    Fill(tile, Ellipse(10, 27.5f, 4.5f, 1.8f), Hex(0x55524a));
    // The cloth waves away from the pole; each column is lifted by the wave.
    auto lift = [=](float x) {
        // t is 0 at x = 11 and 1 at x = 27, so the cloth stays still at the pole and swings most
        // near its free end.
        float t = (x - 11) / 16;
        return 2.0f * t * std::sin(2 * kPi * t * 1.1f - phase);
    };
    auto light = [=](float x) {
        float t = (x - 11) / 16;
        // This uses the same angle as lift, so the shading travels with the folds; change both
        // together.
        return std::cos(2 * kPi * t * 1.1f - phase);
    };
    // The cloth gets a clear layer of its own so that the outline and shadow follow its waving
    // edge and not the ground tile.
    Canvas cloth = NewTile(tile.Width());
    Shape clothShape = [=](float x, float y) {
        float l = lift(x);
        // The largest of four edge distances is negative only inside all four edges: y from 5 + l
        // to 17 + l, x from 11 to 28.
        return std::max({5.0f + l - y, y - 17.0f - l, 11.0f - x, x - 28.0f});
    };
    Fill(cloth, clothShape, [=](float x, float y) {
        float v = y - lift(x) - 5.0f;
        float u = x - 11.0f;
        // Taking lift out of v makes the checks ride on the wave. Floor keeps the cells 4 units
        // wide where u or v is just below zero; a plain cast would round towards zero.
        bool red = (int(std::floor(u / 4)) + int(std::floor(v / 4))) % 2 == 0;
        Rgba c = red ? Hex(0xdc3b2c) : Hex(0xf4efe6);
        float l = light(x);
        return l > 0 ? Lighter(c, l * 0.18f) : Darker(c, -l * 0.28f);
    });
    AddOutline(cloth, Hex(0x2a1210, 200), std::max(1, int(std::lround(tile.Scale()))));
    // The offsets are in pixels, so they are multiplied by the scale: a 64-pixel tile gets 4 and
    // 6. The shadow must go down before the cloth.
    Compose(tile, ShadowOf(cloth, int(std::lround(2 * tile.Scale())),
                           int(std::lround(3 * tile.Scale())), 0.25f));
    // The pole is drawn after this, so it covers the cloth's left edge.
    Compose(tile, cloth);
    // Pole with a gilded knob.
    Fill(tile, Box(8, 3.5f, 11.5f, 28),
         [](float x, float) { return Mix(Hex(0xf2f2f2), Hex(0x8c8c8c), (x - 8) / 3.5f); });
    Fill(tile, Circle(9.75f, 3.5f, 2.3f), Hex(0x5a4215));
    Fill(tile, Circle(9.5f, 3.2f, 1.9f), Hex(0xf3cf62));
}

}  // namespace AssetGen
