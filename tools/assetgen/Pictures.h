// The pictures built from the sprites: title picture, control panel, icon,
// preview boards, and the step that writes every file.
#pragma once

#include "Canvas.h"
#include "Text.h"
#include "game/draw/TitleLayout.h"

#include <array>
#include <string>

namespace AssetGen {

struct Options {
    std::string outDir;
    std::string fontDir;
    bool preview = false;
};

struct Fonts {
    Font sans, bold, condensed, condensedBold;
    bool Load(const std::string& dir);
};

struct KeyLine {
    const char* cap;     // what is printed on the key
    const char* action;  // what it does
};

// Every text the pictures show, in one language (UTF-8).
struct PictureTexts {
    const char* folder;  // "US" or "Fr"
    const char* subtitle;
    const char* startHint;
    std::array<const char*, 16> legend;  // in the legend order of the title
    std::array<KeyLine, 10> keys;
    const char* panelFooter;
};

const PictureTexts& EnglishTexts();
const PictureTexts& FrenchTexts();

// 384 x 384; the legend places hold their sprites and labels when asked.
Canvas DrawTitlePicture(const Fonts& fonts, const PictureTexts& texts, bool withLegend);
// 180 x 245.
Canvas DrawControlPanel(const Fonts& fonts, const PictureTexts& texts);
Canvas DrawAppIcon(int size);
// The whole game window at a tile size: board (or title with legend) and panel.
Canvas DrawMockWindow(int tile, const Canvas& panel);
Canvas DrawTitleWindow(int tile, const Canvas& title, const Canvas& panel);

// The 16 legend sprites, row by row.
using ZbGame::TitleLayout::kLegendSprites;

// Helpers shared by the pictures.
// Text drawn on a clear layer just big enough for it plus `pad` on each side.
Canvas TextLayer(const Font& font, const char* utf8, float pixelHeight, Rgba colour, int pad);
// A sprite as the game shows it on a tile: drawn at 32, resampled to `tile`,
// over the ground when it has transparent parts.
Canvas TileSprite(int n, int tile);

bool WriteAllAssets(const Options& options);

}  // namespace AssetGen
