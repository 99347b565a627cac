// TickClock: when the game ticks. Ticks come every 0.05 s of frame time, at
// most one a frame (the remainder is dropped, not carried over). A world
// that was settled after its last tick (CZbox::Settled: at rest, every
// logged key done, no click waiting) and now has a key or a click to carry
// out ticks at once, in the first frame after the input, and the clock
// counts its 0.05 s from that tick: a key at rest shows within a frame
// instead of waiting up to a tick. Only one key a tick still: a key that
// comes within 0.05 s of the last tick that carried one out waits for the
// clock, so held keys and bursts keep their pace.
//
// Why the rules do not see it: a tick of a settled world changes no rule
// state (the drawing's crosshair and animation counters aside), so moving
// the tick that carries out the key earlier only moves every later tick by
// the same time; the states a key log goes through stay the same, as do
// recordings, undo and the shipped solutions. A playback keeps its own pace.
#pragma once

#include "game/CZbox.h"

#include <algorithm>

namespace ZbGame {

class TickClock {
public:
    static constexpr double kTickSeconds = 0.05;

    // A frame: `delta` seconds since the last one. True when the game ticks
    // in this frame; call Ticked after GameTick.
    bool Due(double delta, const CZbox& game)
    {
        seconds_ += delta;
        sinceWork_ += delta;
        const bool due = seconds_ > kTickSeconds || AtOnce(game);
        working_ = due && !game.Settled();
        return due;
    }
    void Ticked(const CZbox& game)
    {
        seconds_ = 0.0;
        if (working_)
            sinceWork_ = 0.0;
        rested_ = game.Settled();
    }
    // Seconds until a frame can bring a tick (0: the next frame ticks).
    double DueIn(const CZbox& game) const
    {
        if (InputAtRest(game))
            return std::max(0.0, std::min(kTickSeconds - sinceWork_, kTickSeconds - seconds_));
        return kTickSeconds - seconds_;
    }

private:
    bool InputAtRest(const CZbox& game) const
    {
        return rested_ && !game.Session().playback && game.Session().running && !game.Settled();
    }
    // Keys come no faster than one a tick, as before: a held key's repeats
    // or a typed burst keep the pace of 20 a second.
    bool AtOnce(const CZbox& game) const { return InputAtRest(game) && sinceWork_ >= kTickSeconds; }

    double seconds_ = 0.0;
    double sinceWork_ = kTickSeconds;  // since the last tick that had work to do
    bool rested_ = false;              // the world was settled after the last tick
    bool working_ = false;             // the tick due now has work to do
};

}  // namespace ZbGame
