// SessionDoor — the tests' way to set up a play session directly (a level
// number, a key log, playback flags) where going through the game's
// operations would only repeat what other tests already cover. The program
// reads the session through CZbox::Session() and cannot include this.
#pragma once

#include "game/CZbox.h"

namespace ZbGame {

struct SessionDoor {
    static PlaySession& Of(CZbox& game) { return game; }
};

}  // namespace ZbGame

// The game's session, to write in a test: game.Session().levelNumber = 3.
inline ZbGame::PlaySession& SessionOf(ZbGame::CZbox& game)
{
    return ZbGame::SessionDoor::Of(game);
}
