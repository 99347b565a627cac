/*
 * Builds the table that maps each earlier level to a level of the new set. A first pass inverts
 * `descent`, fills in the direct successors and compares their pars; a second gives every level
 * without a successor that of its nearest surviving neighbour. On failure `error` is set and
 * `moves` may be partly filled.
 */
#include "game/format/LevelMoves.h"

#include "game/format/ScoreFormat.h"

namespace ZbGame {

namespace {

// An index past the end counts as a missing par; initials are not compared.
bool SamePar(const std::vector<ScoreRecord>& a, size_t i, const std::vector<ScoreRecord>& b,
             size_t j)
{
    return i < a.size() && j < b.size() && IsSolved(a[i]) && IsSolved(b[j]) &&
           a[i].moves == b[j].moves && a[i].shots == b[j].shots;
}

}  // namespace

bool MakeLevelMoves(size_t earlierLevels, const std::vector<ScoreRecord>& earlierPars,
                    const std::vector<ScoreRecord>& newPars, const std::vector<unsigned>& descent,
                    std::vector<LevelMove>& moves, std::string& error)
{
    constexpr uint16_t kNone = 0;
    // Every level starts as Cut; 0 can mark "no successor" because new levels count from 1.
    moves.assign(earlierLevels, LevelMove{kNone, LevelFate::Cut});
    for (size_t j = 0; j < descent.size(); ++j) {
        const unsigned from = descent[j];
        if (from == 0)
            continue;
        if (from > earlierLevels) {
            error = "level " + std::to_string(j + 1) + " descends from level " +
                    std::to_string(from) + ", but the earlier set has " +
                    std::to_string(earlierLevels);
            return false;
        }
        if (j + 1 > 0xFFFF) {
            error = "more levels than a level number holds";
            return false;
        }
        LevelMove& move = moves[from - 1];
        if (move.level != kNone) {
            error = "levels " + std::to_string(move.level) + " and " + std::to_string(j + 1) +
                    " both descend from level " + std::to_string(from);
            return false;
        }
        move.level = uint16_t(j + 1);
        move.fate =
            SamePar(earlierPars, from - 1, newPars, j) ? LevelFate::Kept : LevelFate::Rescored;
    }
    // The search reads this snapshot, so neighbours filled in below don't pass for survivors. With
    // only levels 1 and 5 of five left, level 3 finds both at distance 2 and takes 5's; reading
    // `moves` it would stop at level 2, already filled from 1.
    std::vector<LevelMove> left = moves;
    for (size_t i = 0; i < earlierLevels; ++i) {
        if (left[i].level != kNone)
            continue;
        for (size_t distance = 1; distance < earlierLevels; ++distance) {
            const size_t later = i + distance;
            if (later < earlierLevels && left[later].level != kNone) {
                moves[i].level = left[later].level;
                break;
            }
            if (distance <= i && left[i - distance].level != kNone) {
                moves[i].level = left[i - distance].level;
                break;
            }
        }
        // Reached when no level survived, as the distances cover the whole set.
        if (moves[i].level == kNone) {
            error = "no level of the earlier set is left";
            return false;
        }
    }
    return true;
}

}  // namespace ZbGame
