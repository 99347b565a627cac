// LevelFilter — which levels the level picker lists after the filter box's
// OK: a text in the level name or the author, a set of difficulties, and
// unsolved levels only. The game keeps it for the session (the filter box
// sets it, the picker reads it).
#pragma once

#include <cstdint>
#include <string>

namespace ZbGame {

struct LevelFilter {
    std::string pattern;  // upper-cased; empty matches everything
    int field = 1;        // 1 level name, 2 author
    uint16_t difficultyMask = 255;
    bool unsolvedOnly = false;
};

}  // namespace ZbGame
