// The 384 x 384 title picture: name, a small scene, and the object legend.
//
// The board area shows this picture 16 tiles wide, so one tile is 24 picture
// pixels. The game draws the 16 legend sprites over it at (3 + 96 c,
// 192 + 48 r); the picture puts a framed place and a label at each.
#include "Pictures.h"
#include "Shapes.h"
#include "Sprites.h"

#include <cmath>
#include <string>

using namespace ZbGame;

namespace AssetGen {

namespace {

constexpr int kSize = TitleLayout::kSize;

void DrawBackground(Canvas& pic)
{
    Fill(pic, Box(0, 0, kSize, kSize), VerticalGradient(Hex(0x101b30), 0, Hex(0x1d3152), kSize));
    // A faint board grid, one line per tile.
    for (int i = 24; i < kSize; i += 24) {
        Fill(pic, Box(float(i), 0, i + 1.0f, kSize), Hex(0xffffff, 12));
        Fill(pic, Box(0, float(i), kSize, i + 1.0f), Hex(0xffffff, 12));
    }
}

void DrawName(Canvas& pic, const Fonts& fonts)
{
    const float height = 62;
    Canvas name = TextLayer(fonts.bold, "ZENTROBOX", height, Hex(0xffffff), 6);
    const float top = 6, bottom = 6 + height;
    Tint(name, [=](float, float y) {
        float t = (y - top) / (bottom - top);
        return t < 0.5f ? Mix(Hex(0xfff1b0), Hex(0xf6b232), t * 2)
                        : Mix(Hex(0xf6b232), Hex(0xc0601a), (t - 0.5f) * 2);
    });
    AddOutline(name, Hex(0x2a1506), 2);
    const int x = (kSize - name.Width()) / 2, y = 10;
    Compose(pic, ShadowOf(name, 3, 4, 0.6f), x, y);
    Compose(pic, name, x, y);
}

void DrawCentredText(Canvas& pic, const Font& font, const char* text, float height, Rgba colour,
                     int top)
{
    // A text wider than the picture (less a margin) is drawn smaller, whole.
    constexpr float kRoom = kSize - 12;
    while (height > 8 && font.Measure(text, height) > kRoom)
        height -= 0.25f;
    Canvas layer = TextLayer(font, text, height, colour, 2);
    Compose(pic, ShadowOf(layer, 1, 1, 0.7f), (kSize - layer.Width()) / 2, top);
    Compose(pic, layer, (kSize - layer.Width()) / 2, top);
}

// A strip of the board: the tank's beam passes a crystal and hits an anti-tank.
void DrawScene(Canvas& pic)
{
    const int tile = 32, left = 0, top = 108;
    const int sprites[12] = {9, 3, 1, 1, 46, 1, 1, 42, 1, 14, 6, 10};
    for (int i = 0; i < 12; ++i)
        Compose(pic, TileSprite(sprites[i], tile), left + i * tile, top);
    // The beam as the game draws it: a bar with a black rim.
    const int inset = 13;
    const int x0 = left + 2 * tile - 4, x1 = left + 7 * tile + 8;
    Fill(pic, Box(float(x0), float(top + inset), float(x1), float(top + tile - inset)),
         Hex(0x000000));
    Fill(pic, Box(x0 + 1.0f, top + inset + 1.0f, x1 - 1.0f, top + tile - inset - 1.0f),
         Hex(0x00ff00));
    Compose(pic, TileSprite(46, tile), left + 4 * tile, top);
    Fill(pic,
         Box(left + 4 * tile + 0.0f, float(top + inset), left + 5 * tile + 0.0f,
             float(top + tile - inset)),
         Hex(0x00ff00, 110));
    // A spark where the beam meets the gun.
    const float sx = left + 7 * tile + 8, sy = top + tile / 2.0f;
    Fill(pic, Circle(sx, sy, 6), Hex(0xfff6a0, 150));
    Fill(pic, Circle(sx, sy, 3), Hex(0xffffff, 230));
    Fill(pic, Box(float(left), float(top) - 1, float(kSize), float(top)), Hex(0x000000, 160));
    Fill(pic, Box(float(left), float(top + tile), float(kSize), float(top + tile) + 1),
         Hex(0x000000, 160));
}

void DrawLegend(Canvas& pic, const Fonts& fonts, const PictureTexts& texts)
{
    Fill(pic, RoundBox(-4, 184, kSize + 4, 384, 0), Hex(0x070d18, 150));
    Fill(pic, Box(0, 184, kSize, 185), Hex(0x3d5f92));
    for (int i = 0; i < 16; ++i) {
        const int col = i % 4, row = i / 4;
        const float x = 3.0f + 96 * col, y = 192.0f + 48 * row;
        Fill(pic, RoundBox(x - 2.5f, y - 2.5f, x + 26.5f, y + 26.5f, 3), Hex(0x5c7fb4));
        Fill(pic, Box(x - 1, y - 1, x + 25, y + 25), Hex(0x000000));
        // The tunnel sprite has a window: show a tunnel colour through it.
        if (kLegendSprites[i] == 55)
            Fill(pic, Box(x, y, x + 24, y + 24), Hex(0xffff00));
        Compose(pic, TileSprite(kLegendSprites[i], 24), int(x), int(y));

        // Label: one line if it fits, else two lines split at a space.
        const char* label = texts.legend[i];
        const float room = 60, lx = 32.0f + 96 * col, mid = y + 12;
        const Font& font = fonts.condensed;
        float h = 12;
        std::string text = label;
        if (font.Measure(text, h) <= room) {
            font.Draw(pic, lx, mid + 4.5f, h, Hex(0xe9f0fa), text);
            continue;
        }
        std::size_t split = text.rfind(' ');
        while (split != std::string::npos && font.Measure(text.substr(0, split), 11) > room)
            split = text.rfind(' ', split - 1);
        if (split == std::string::npos) {
            while (h > 8 && font.Measure(text, h) > room)
                h -= 0.5f;
            font.Draw(pic, lx, mid + 4, h, Hex(0xe9f0fa), text);
            continue;
        }
        h = 11;
        font.Draw(pic, lx, mid - 1.5f, h, Hex(0xe9f0fa), text.substr(0, split));
        font.Draw(pic, lx, mid + 9.5f, h, Hex(0xe9f0fa), text.substr(split + 1));
    }
}

}  // namespace

Canvas DrawTitlePicture(const Fonts& fonts, const PictureTexts& texts, bool withLegend)
{
    Canvas pic(kSize, kSize);
    DrawBackground(pic);
    DrawName(pic, fonts);
    DrawCentredText(pic, fonts.sans, texts.subtitle, 16, Hex(0xbcd2ee), 78);
    DrawScene(pic);
    DrawCentredText(pic, fonts.sans, texts.startHint, 13, Hex(0xf2f6fc),
                    TitleLayout::kStartLineText);
    if (withLegend)
        DrawLegend(pic, fonts, texts);
    return pic;
}

}  // namespace AssetGen
