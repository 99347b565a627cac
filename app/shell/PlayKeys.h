// PlayKeys: what a key does on the board, the one key-to-action table of
// play. The keyboard goes through it in play and in the editor's test play;
// a gamepad's buttons arrive as the same keys (framework/window/Gamepad), so
// they take it too.
#pragma once

#include <cstdint>

namespace ZbApp {

struct PlayKeyAction {
    uint8_t logKey = 0;  // a key for the game's key log (arrows, fire), or 0
    int command = 0;     // else a menu command, or 0 for none
};

// The action of window key `code` (framework/core/KeyCodes.h) with or
// without the left Ctrl key held.
PlayKeyAction PlayKeyActionFor(int code, bool leftCtrl);

}  // namespace ZbApp
