// QuietTick: whether a tick left the board's picture as it was. Taken just
// before the tick and asked just after it: true when the game was settled
// and running, with no quick help, no playback and no crosshair to count
// down, both before and after, and the tick changed neither the board
// (objects, floors, their sprites, the tank, the counters) nor the
// animation's frame: it only counted time towards the next animation step.
// A window can then leave out the frame for that tick; the tick itself
// still runs, so the states a key log goes through stay the same.
#pragma once

#include "game/CZbox.h"

#include <cstring>

namespace ZbGame {

class QuietTick {
public:
    explicit QuietTick(const CZbox& game)
        : quiet_(game.TickOnlyAnimates()), board_(game.board),
          animationFrame_(game.Drawing().animationFrame)
    {
    }
    bool LeftPictureAsItWas(const CZbox& game) const
    {
        return quiet_ && game.TickOnlyAnimates() &&
               game.Drawing().animationFrame == animationFrame_ &&
               std::memcmp(&board_, &game.board, sizeof board_) == 0;
    }

private:
    bool quiet_;
    BoardState board_;
    int32_t animationFrame_;
};

}  // namespace ZbGame
