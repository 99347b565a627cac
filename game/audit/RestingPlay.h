// One key played from a position at rest, on the game's own rules, until
// everything it set in motion has stopped. The audit explores a level with
// it; nothing here draws, sounds or asks the player anything.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "game/GameTypes.h"

namespace ZbGame::Audit {

// What decides the future of a position at rest: the cells and the tank.
// Counters, sprites and the undo ring do not.
struct Position {
    uint8_t objects[kCellCount];
    uint8_t floors[kCellCount];
    uint8_t tankCell;  // CellIndex(x, y)
    uint8_t tankDir;   // DirUp .. DirLeft
    bool waiting;      // the tank waits in a tunnel whose exit is covered
};

bool SameBoard(const Position& a, const Position& b);

enum class PlayOutcome : uint8_t { Rest, Won, Dead, Endless };

struct PlayResult {
    PlayOutcome outcome = PlayOutcome::Rest;
    Position after{};    // valid when outcome is Rest
    uint16_t moves = 0;  // what the key cost by the game's own counters
    uint16_t shots = 0;
};

// The arrow key of a direction.
uint8_t KeyOfDirection(int dir);

class RestingPlay {
public:
    RestingPlay();
    ~RestingPlay();
    RestingPlay(const RestingPlay&) = delete;
    RestingPlay& operator=(const RestingPlay&) = delete;

    // The prepared start position of a level record (tank start cleared,
    // tank facing up), as the game loads it.
    Position StartOf(const LevelRecord& level);

    // Plays one key (KeyUp .. KeyFire) from `from`.
    PlayResult Play(const Position& from, uint8_t key);

    // Plays a whole key string (letters U R D L F) from the level's start,
    // the way a playback does; letters stop at the first win or death.
    // Moves and shots are the game's counters at that moment.
    PlayResult PlayLetters(const LevelRecord& level, std::string_view letters);

private:
    class Game;
    PlayResult Finish(int64_t tickLimit);
    void Load(const Position& from);
    std::unique_ptr<Game> game_;
};

}  // namespace ZbGame::Audit
