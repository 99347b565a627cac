// FrameTiming: the time a frame covers, as the window's frame clock measures
// it and the per-frame updates (the camera, the game's ticks) read it.
#pragma once

#include <cstdint>

namespace Orbwright {

struct FrameTiming {
    uint32_t steps = 0;
    double stepLength = 1.0 / 60.0;
    double delta = 0.0;  // seconds, at most maxDelta × timeScale
    double maxDelta = 0.0625;
    uint32_t maxSteps = 4;  // ceil(0.0625 × 60); not applied by Tick
    double timeScale = 1.0;
};

}  // namespace Orbwright
