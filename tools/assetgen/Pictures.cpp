// Picture texts in both languages, and writing every generated file.
#include "Pictures.h"

#include "ImageFiles.h"
#include "Sprites.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

using namespace ZbGame;

namespace AssetGen {

// Loading stops at the first font that fails, which leaves the later ones unloaded, so after false
// none of the set should be used. WriteAllAssets gives up in that case before it draws anything.
bool Fonts::Load(const std::string& dir)
{
    return sans.Load(dir + "/DejaVuSans.ttf") && bold.Load(dir + "/DejaVuSans-Bold.ttf") &&
           condensed.Load(dir + "/DejaVuSansCondensed.ttf") &&
           condensedBold.Load(dir + "/DejaVuSansCondensed-Bold.ttf");
}

// The table is built on the first call and lives until the program ends, so callers may keep its
// address, as the language loop in WriteAllAssets does.
const PictureTexts& EnglishTexts()
{
    // Entries are matched by position: legend labels must follow the order of kLegendSprites, and
    // a missing entry compiles but leaves a null pointer at the end. The first key spells out
    // KeyLine because a bare brace there would be taken for the array's own.
    static const PictureTexts texts{
        "US",
        "A laser logic puzzle",
        // A click goes on at the remembered level, F2 starts the one after.
        "Click the board to go on where you were \xE2\x80\x94 F2 starts the next level",
        {"Tank", "Flag", "Ground", "Water", "Ice", "Thin ice", "Tank mover", "Bridge", "Anti-tank",
         "Solid block", "Movable block", "Crystal block", "Bricks", "Tunnel", "Mirror",
         "Rotary mirror"},
        {KeyLine{"\xE2\x86\x90\xE2\x86\x91\xE2\x86\x92\xE2\x86\x93", "Move / turn"},
         {"Space", "Fire laser"},
         {"U", "Undo"},
         {"R", "Restart level"},
         {"H", "Hint"},
         {"L", "Load level"},
         {"S", "Skip level"},
         {"F1", "Quick help"},
         {"F2", "New game"},
         {"F5", "Record game"}},
        "Reach the flag!",
    };
    return texts;
}

const PictureTexts& FrenchTexts()
{
    // A \x escape swallows every hex digit after it, so when a letter a to f or a digit follows an
    // accented character, the literal must be split there. The folder must also be one of the
    // Languages directories WriteAllAssets creates.
    static const PictureTexts texts{
        "Fr",
        "Un casse-t\xC3\xAAte au laser",
        "Cliquez le plateau pour reprendre o\xC3\xB9 vous \xC3\xA9tiez \xE2\x80\x94 F2 : "
        "niveau suivant",
        {"Char", "Drapeau", "Sol", "Eau", "Glace", "Glace fine", "Tapis roulant", "Pont",
         "Anti-char", "Bloc fixe", "Bloc mobile", "Bloc de cristal", "Briques", "Tunnel", "Miroir",
         "Miroir rotatif"},
        {KeyLine{"\xE2\x86\x90\xE2\x86\x91\xE2\x86\x92\xE2\x86\x93", "Avancer / tourner"},
         {"Espace", "Tirer"},
         {"U", "Annuler"},
         {"R", "Recommencer"},
         {"H", "Indice"},
         {"L", "Choisir un niveau"},
         {"S", "Passer le niveau"},
         {"F1", "Aide rapide"},
         {"F2", "Nouvelle partie"},
         {"F5", "Enregistrer"}},
        "Atteignez le drapeau\xC2\xA0!",
    };
    return texts;
}

Canvas TextLayer(const Font& font, const char* utf8, float pixelHeight, Rgba colour, int pad)
{
    // With a measured width of 40.3 and pad 3 this gives 41 + 6 + 2 = 49 pixels; the extra 2 leave
    // room beyond the measured width.
    const int w = int(std::ceil(font.Measure(utf8, pixelHeight))) + 2 * pad + 2;
    // A quarter is added to the nominal height for the parts below the baseline: height 12 and pad
    // 3 give 15 + 6 = 21.
    const int h = int(std::ceil(pixelHeight * 1.25f)) + 2 * pad;
    Canvas layer(w, h);
    font.Draw(layer, float(pad), pad + font.Ascent(pixelHeight), pixelHeight, colour, utf8);
    return layer;
}

Canvas TileSprite(int n, int tile)
{
    Canvas out(tile, tile);
    // The ground must go down first, since Compose lays the sprite over what is already there.
    if (IsTransparentSprite(n))
        Compose(out, ScaledSmooth(DrawSprite(1), tile, tile));
    // At 32 the sprite already has the right size, so it skips the resampling.
    Compose(out, tile == 32 ? DrawSprite(n) : ScaledSmooth(DrawSprite(n), tile, tile));
    return out;
}

namespace {

// Writes four files, 512, 256, 128 and 64 pixels wide, and stops at the first that fails. A
// 384-pixel picture fills three quarters of each side at every level.
bool WriteTextureLevels(const std::string& stem, const Canvas& picture)
{
    Canvas level = PaddedToSquare(picture, 512);
    for (int size = 512; size >= 64; size /= 2) {
        if (!WritePng(stem + "_" + std::to_string(size) + ".png", level))
            return false;
        // Must halve in step with size, because the file name comes from size and not from the
        // picture.
        level = HalvedBox(level);
    }
    return true;
}

}  // namespace

// A missing directory or font ends the run at once, while a failed picture only turns the result
// false and the rest are still written.
bool WriteAllAssets(const Options& options)
{
    namespace fs = std::filesystem;
    const std::string out = options.outDir;
    std::error_code ec;
    for (const char* sub : {"sprites", "Languages/US", "Languages/Fr", "preview"}) {
        if (std::string(sub) == "preview" && !options.preview)
            continue;
        // The error code is checked, not the return value, which is also false when the directory
        // already exists.
        fs::create_directories(out + "/" + sub, ec);
        if (ec) {
            std::fprintf(stderr, "zb-assetgen: cannot create %s/%s\n", out.c_str(), sub);
            return false;
        }
    }
    Fonts fonts;
    if (!fonts.Load(options.fontDir))
        return false;

    // Each write stands to the left of && so that it still runs after an earlier failure.
    bool ok = true;
    for (int n = 1; n <= kSpriteCount; ++n)
        ok = WritePng(out + "/sprites/" + std::to_string(n) + ".png", DrawSprite(n)) && ok;
    const Canvas sheet = DrawSpriteSheet();
    ok = WritePng(out + "/Sprites.png", sheet) && ok;

    // The built-in title texture is the English picture; the plain "Opening"
    // texture is the same art without the legend.
    ok =
        WriteTextureLevels(out + "/OpeningPC", DrawTitlePicture(fonts, EnglishTexts(), true)) && ok;
    ok = WriteTextureLevels(out + "/Opening", DrawTitlePicture(fonts, EnglishTexts(), false)) && ok;

    for (const PictureTexts* texts : {&EnglishTexts(), &FrenchTexts()}) {
        const std::string dir = out + "/Languages/" + texts->folder;
        const Canvas title = DrawTitlePicture(fonts, *texts, true);
        const Canvas panel = DrawControlPanel(fonts, *texts);
        ok = WriteBmp(dir + "/Opening.bmp", title) && ok;
        ok = WriteBmp(dir + "/Control.bmp", panel) && ok;
        if (options.preview) {
            const std::string tag = texts->folder;
            ok = WritePng(out + "/preview/title_" + tag + ".png", ScaledNearest(title, 2)) && ok;
            ok = WritePng(out + "/preview/panel_" + tag + ".png", ScaledNearest(panel, 2)) && ok;
            for (int tile : {24, 32, 40}) {
                ok = WritePng(out + "/preview/board_" + tag + "_" + std::to_string(tile) + ".png",
                              DrawMockWindow(tile, panel)) &&
                     ok;
                ok = WritePng(out + "/preview/titlewindow_" + tag + "_" + std::to_string(tile) +
                                  ".png",
                              DrawTitleWindow(tile, title, panel)) &&
                     ok;
            }
        }
    }

    // Each icon is drawn afresh at its own size, not scaled from a larger one.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        ok = WritePng(out + "/icon_" + std::to_string(size) + ".png", DrawAppIcon(size)) && ok;
    if (options.preview) {
        ok = WritePng(out + "/preview/sheet_x3.png", ScaledNearest(sheet, 3)) && ok;
        Canvas big(57 * 0 + 10 * 100, 6 * 100, Hex(0x404040));
        // Cells are 100 pixels wide with the 96-pixel sprite 2 in from the corner, so sprite 13
        // lands at (202, 102). Ten columns by six rows hold 60 sprites.
        for (int n = 1; n <= kSpriteCount; ++n)
            Compose(big, DrawSprite(n, 96), (n - 1) % 10 * 100 + 2, (n - 1) / 10 * 100 + 2);
        ok = WritePng(out + "/preview/sheet_vector_96.png", big) && ok;
    }
    return ok;
}

}  // namespace AssetGen
