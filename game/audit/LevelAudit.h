// The design audit of one level: explores every position the level can
// reach, proves the best score by the game's order (fewest moves, then
// fewest shots), measures how hard the level is and finds the elements
// that play no part in the best solution.
//
// Headless and self-contained: it plays the game's own rules on a private
// game object and needs no window, sound or settings. It may run on any
// thread; two audits may run at once. Typical use from a background thread:
//
//     Audit::AuditOptions options;
//     options.memoryCapBytes = 256u << 20;
//     std::atomic<bool> cancel{false};
//     Audit::AuditReport report = Audit::AuditLevel(record, options,
//         [](const Audit::AuditProgress& p) { /* called on the audit's thread */ },
//         &cancel);
//
// Setting `cancel` from another thread ends the audit soon after; the report
// then says AuditStatus::Cancelled and holds what was found so far.
//
// Positions. The search works on positions at rest (no beam, nothing
// sliding). The tank's free walking counts as one step: a position is a
// board layout together with the region of cells the tank can walk between
// without changing anything or being shot (turning is free too). Walking
// still counts its moves in the score. Positions are stored as their
// difference from the start board, and the search stops when its memory
// reaches the cap rather than after a number of positions.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/GameTypes.h"

namespace ZbGame::Audit {

// Difficulty bands, as the level record stores them.
inline constexpr uint16_t kBandKids = 1, kBandEasy = 2, kBandMedium = 4, kBandHard = 8,
                          kBandDeadly = 16;
// 0 for kids .. 4 for deadly; -1 for any other value (unrated, a mix).
int BandIndex(uint16_t difficulty);
uint16_t BandOfIndex(int index);
// "kids", "easy", "medium", "hard", "deadly" or "unrated".
const char* BandWord(uint16_t difficulty);

struct AuditOptions {
    // The search stops exploring when its tables reach this many bytes.
    size_t memoryCapBytes = size_t{1} << 30;
    // Also look for decorations (each costs one replay of the best keys).
    bool findDecorations = true;
    // A shipped solution (letters U R D L F, anything else ignored) to
    // measure against the best score; empty for none.
    std::string shippedKeys;
};

enum class AuditPhase { Exploring, Scoring, Decorations };

struct AuditProgress {
    AuditPhase phase = AuditPhase::Exploring;
    uint64_t positions = 0;  // positions found so far
    uint64_t bytesUsed = 0;  // memory held by the search tables
    uint64_t bytesCap = 0;
    int elementsChecked = 0;  // decorations phase
    int elementsTotal = 0;
};
using ProgressFn = std::function<void(const AuditProgress&)>;

enum class AuditStatus {
    Complete,      // every reachable position was explored
    MemoryCapped,  // the cap was reached: counts are lower bounds and the
                   // best score is the best found, not a proven one
    Cancelled,
};

// An element whose replacement leaves the best keys winning with the same
// score, while the changed board has no better score either: it plays no
// part in the best solution. An element is one gun,
// mirror or block, or the connected cells of one field of ice, thin ice,
// bricks, crystal or tank movers, or both ends of a tunnel pair; guns,
// mirrors, blocks, bricks, crystal and tunnels are tried as walls, ice and
// movers as ground, thin ice as plain ice.
struct Decoration {
    int x = 0, y = 0;        // its first cell (column, row)
    uint8_t code = 0;        // the object code there on the start board
    uint8_t replacedBy = 0;  // what it was turned into for the check
    int cells = 1;           // how many cells the element covers
};

struct ShippedCheck {
    bool present = false;
    bool wins = false;
    uint16_t moves = 0, shots = 0;
};

struct AuditReport {
    AuditStatus status = AuditStatus::Complete;

    bool solvable = false;
    uint16_t bestMoves = 0, bestShots = 0;
    std::string bestKeys;  // letters that reach the best score

    uint64_t positions = 0;            // reachable positions (see above)
    uint64_t deadEnds = 0;             // positions from which no win is left
    double deadEndShare = 0;           // deadEnds / positions
    bool tankCanDie = false;           // some key from some position kills it
    uint64_t positionsToFirstWin = 0;  // found before the first win, breadth first
    int layoutsBeforeWin = 0;          // board layouts the best solution passes

    double difficulty = 0;       // see DifficultyOf
    uint16_t suggestedBand = 0;  // kBandKids .. kBandDeadly

    std::vector<Decoration> decorations;
    ShippedCheck shipped;
    uint64_t bytesUsed = 0;
};

// Audits one level record (its board; name, hint and author are not read).
// `progress` may be empty; `cancel` may be null.
AuditReport AuditLevel(const LevelRecord& level, const AuditOptions& options,
                       const ProgressFn& progress = {}, const std::atomic<bool>* cancel = nullptr);

// The difficulty measure: grows with the search needed to find the first
// win, the share of dead ends and the board layouts before the win; about
// under 1.5 for a walk to the flag (kids), 7 and more for deadly levels.
double DifficultyOf(const AuditReport& report);
// The band a difficulty suggests.
uint16_t BandOfDifficulty(double difficulty);

// Whether a score (moves, shots) is better than another by the game's order.
inline bool BetterScore(uint16_t moves, uint16_t shots, uint16_t thanMoves, uint16_t thanShots)
{
    return moves < thanMoves || (moves == thanMoves && shots < thanShots);
}

}  // namespace ZbGame::Audit
