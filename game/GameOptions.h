// GameOptions — the player's choices that steer the game, as the Options
// and Graphics menus and the level picker set them.
//
// All but quickHelp are settings: StartGame reads them from the settings
// store and the shell writes them back when the player changes them.
// quickHelp is chosen anew each session (command 907, F1, the Graphics
// box's opening-screen check); while it is shown the board neither moves
// nor takes keys.
#pragma once

#include <cstdint>

namespace ZbGame {

struct GameOptions {
    bool animation = true;
    bool sound = true;
    bool rememberLastLevel = true;
    bool skipSolved = false;
    bool autoRecord = false;
    bool warningsOff = false;
    bool tunnelMarks = true;  // pips on tunnels, for players who cannot tell their colours apart
    // Difficulty bits of the levels that are loaded (0 reads as all five).
    uint32_t difficultyMask = 0;
    bool quickHelp = false;
};

}  // namespace ZbGame
