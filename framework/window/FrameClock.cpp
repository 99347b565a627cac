/*
 * Turns elapsed time into whole fixed-length steps, carrying the remainder over; Start sets the
 * base that Tick measures from.
 */
#include "framework/window/FrameClock.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Orbwright {

void FrameClock::Start()
{
    frequency_ = SDL_GetPerformanceFrequency();
    if (frequency_ == 0)
        frequency_ = 1;
    last_ = SDL_GetPerformanceCounter();
    accumulator_ = 0.0;
}

const FrameTiming& FrameClock::Tick()
{
    const uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed = double(now - last_) / double(frequency_);
    last_ = now;
    return Advance(elapsed);
}

const FrameTiming& FrameClock::Advance(double elapsed)
{
    // Negative time counts as zero, and the cap applies before scaling.
    const double delta = std::min(timing_.maxDelta, std::max(0.0, elapsed)) * timing_.timeScale;
    const double total = delta + accumulator_;
    // With stepLength 0.01, a total of 0.025 gives 2 steps and carries 0.005.
    const double steps = std::floor(total / timing_.stepLength);
    accumulator_ = total - steps * timing_.stepLength;
    timing_.steps = uint32_t(steps);
    timing_.delta = delta;
    return timing_;
}

}  // namespace Orbwright
