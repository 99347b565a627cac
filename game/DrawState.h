// DrawState — what the board shows that changes from tick to tick but is
// no rule: the animation's frame and its tick counter, and the countdown
// before the crosshair shows again after a move. Undo restores none of it.
#pragma once

#include <cstdint>

namespace ZbGame {

struct DrawState {
    int32_t crosshairCountdown = 0;
    int32_t animationFrame = 0;    // 0..2
    int32_t animationCounter = 0;  // ticks since the last frame, up to 4
};

}  // namespace ZbGame
