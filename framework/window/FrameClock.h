// FrameClock: turns the time between frames into a FrameTiming.
#pragma once

#include "framework/core/FrameTiming.h"

#include <cstdint>

namespace Orbwright {

class FrameClock {
public:
    // Reads the counter frequency and the first counter value.
    void Start();
    // The timing of the frame that ends now.
    const FrameTiming& Tick();
    // Same, for a frame that took `elapsed` seconds.
    const FrameTiming& Advance(double elapsed);

    // The counter value Start or the last Tick read.
    uint64_t LastCounter() const { return last_; }

private:
    double accumulator_ = 0.0;
    uint64_t frequency_ = 1;
    uint64_t last_ = 0;
    FrameTiming timing_;
};

}  // namespace Orbwright
