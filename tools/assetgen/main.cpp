// zb-assetgen OUTDIR FONTDIR [--preview]
//
// Writes into OUTDIR:
//   sprites/1.png .. sprites/57.png   the board sprites, 32 x 32 RGBA
//   Sprites.png                        the 320 x 192 sprite sheet
//   Opening_<size>.png, OpeningPC_<size>.png   texture levels 512..64
//   Languages/US|Fr/Opening.bmp, Control.bmp   the language pictures
//   icon_<size>.png                    the application icon
//   preview/                           enlarged sheet and mock boards (--preview)
#include "Pictures.h"

#include <cstdio>
#include <string>

using namespace ZbGame;

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: zb-assetgen OUTDIR FONTDIR [--preview]\n");
        return 2;
    }
    AssetGen::Options options;
    options.outDir = argv[1];
    options.fontDir = argv[2];
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--preview")
            options.preview = true;
        else {
            std::fprintf(stderr, "zb-assetgen: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    return AssetGen::WriteAllAssets(options) ? 0 : 1;
}
