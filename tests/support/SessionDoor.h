// SessionDoor — the tests' way to set up a play session directly (a level
// number, a key log, playback flags) or a text as a language file would,
// where going through the game's operations would only repeat what other
// tests already cover. The program reads the session through
// CZbox::Session() and the texts through CZbox::Messages(), and cannot
// include this.
#pragma once

#include "game/CZbox.h"

namespace ZbGame {

struct SessionDoor {
    static PlaySession& Of(CZbox& game) { return game; }
    static MessageTable& MessagesOf(CZbox& game) { return game.messages; }
};

}  // namespace ZbGame

// The game's session, to write in a test: SessionOf(game).levelNumber = 3.
inline ZbGame::PlaySession& SessionOf(ZbGame::CZbox& game)
{
    return ZbGame::SessionDoor::Of(game);
}

// The game's texts, to set one in a test: MessagesOf(game).Set(52, u" REC").
inline ZbGame::MessageTable& MessagesOf(ZbGame::CZbox& game)
{
    return ZbGame::SessionDoor::MessagesOf(game);
}
