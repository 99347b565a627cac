// BoardLayout — where the board and its pieces lie in the window and in
// the graphics sheet. The shell sets it when the window size or the
// graphics set changes (SetLayout, SetBoardCorner, SetSheetMode,
// ChooseGraphicsSet); the
// sprite table is built once at start-up. The rules read it only to turn
// a click into a cell and to place the beam's segments in the window.
#pragma once

#include <cstdint>
#include <string>

#include "game/GameTypes.h"

namespace ZbGame {

struct BoardLayout {
    int32_t tileWidth = 32, tileHeight = 32;
    int32_t beamInset = 10;
    int32_t boardLeft = 16, boardTop = 16;
    int32_t panelLeft = 540;
    uint32_t sheetMode = 0;  // 0 internal, 1 user graphics, 2 a graphics-set file
    // The folder graphics sets are looked for in ("." = the working folder),
    // the set file chosen for mode 2 (a file name, no folder), and whether
    // its sheet went into the sheet slot this run.
    std::string graphicsFolder = ".";
    std::string graphicsSet;
    bool graphicsSetLoaded = false;
    SpritePos spriteTable[59] = {};  // 1..58
    bool spriteTableReady = false;
};

}  // namespace ZbGame
