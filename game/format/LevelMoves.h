// Where the levels of an earlier shipped level set went in this one: for
// each earlier level, its level in the new set and whether a player's
// result on it still stands there. The launcher moves the player's score
// records and the remembered level by it when it brings an earlier set up
// to date; the table itself is made from the level texts, where each level
// names the earlier level it descends from (levels/FORMAT.md, "was:").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/GameTypes.h"

namespace ZbGame {

enum class LevelFate : uint8_t {
    Kept,      // the same best score: a result on it moves with it
    Rescored,  // edited, and its best score changed: a result on it may no
               // longer be reachable, so it stays in the backup only
    Cut,       // no longer in the set; `level` is the nearest one left
};

struct LevelMove {
    uint16_t level;  // 1-based, in the new set
    LevelFate fate;
};

// descent[j] is the earlier level (1-based) that new level j + 1 descends
// from, 0 for a new level. A par is the best score of a level (the global
// score file's record); an earlier level whose par differs from its new
// level's, or either of them missing, is Rescored. Two new levels may not
// descend from one earlier level. A cut level goes to the level left
// nearest to it in the earlier order (the later one of two as near).
bool MakeLevelMoves(size_t earlierLevels, const std::vector<ScoreRecord>& earlierPars,
                    const std::vector<ScoreRecord>& newPars, const std::vector<unsigned>& descent,
                    std::vector<LevelMove>& moves, std::string& error);

}  // namespace ZbGame
