// The design audit of one level: explores every position the level can
// reach, proves the best score by the game's order (fewest moves, then
// fewest shots), measures how hard the level is and finds the pieces that
// play no part: those whose replacement by floor, or by wall, leaves the
// proven best score as it was.
//
// Headless and self-contained: it plays the game's own rules on a private
// game object and needs no window, sound or settings. It may run on any
// thread; two audits may run at once. The piece check runs its searches on
// up to four threads of its own, which end before AuditLevel returns. Typical use from a background
// thread:
//
//     Audit::AuditOptions options;
//     options.memoryCapBytes = 256u << 20;
//     std::atomic<bool> cancel{false};
//     Audit::AuditReport report = Audit::AuditLevel(record, options,
//         [](const Audit::AuditProgress& p) { /* called on the audit's thread */ },
//         &cancel);
//
// Setting `cancel` from another thread ends the audit soon after; the report
// then says AuditStatus::Cancelled and holds what was found so far. Setting
// options.stopPieces ends only the piece check: the report keeps the proven
// score and measure and says which pieces were checked.
//
// Stages, as the progress reports them: exploring every position, scoring
// (the best score; when the exploration reached the cap, a search of its
// own that proves the best score within the cap), and checking the pieces.
// From the end of scoring on, every progress report carries the answer.
//
// Positions. The search works on positions at rest (no beam, nothing
// sliding). The tank's free walking counts as one step: a position is a
// board layout together with the region of cells the tank can walk between
// without changing anything or being shot (turning is free too). Walking
// still counts its moves in the score. A tank that starts in a gun's line
// has no free turn: the gun fires after its first key, whatever it is, so
// there each key is a position of its own (a step out of the line, or a
// shot that clears it, may still save it). Positions are stored as their
// difference from the start board, and the search stops when its memory
// reaches the cap rather than after a number of positions. The cap counts
// what the audit holds on the heap, containers' room and the allocator's
// overhead included, and only one search is held at a time.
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
    // Also check which pieces play a part (up to two searches per piece).
    bool checkPieces = true;
    // Set from another thread, ends the piece check alone.
    const std::atomic<bool>* stopPieces = nullptr;
    // The cells (CellIndex) the level's idea rests on: each must play a part
    // when replaced by floor.
    std::vector<uint8_t> keyCells;
    // A shipped solution (letters U R D L F, anything else ignored) to
    // measure against the best score; empty for none.
    std::string shippedKeys;
};

enum class AuditPhase { Exploring, Scoring, Pieces };
// "exploring", "scoring", "checking pieces".
const char* PhaseWord(AuditPhase phase);

struct AuditProgress {
    AuditPhase phase = AuditPhase::Exploring;
    uint64_t positions = 0;  // positions of the running search so far
    uint64_t bytesUsed = 0;  // memory held by the audit
    uint64_t bytesCap = 0;
    int elementsChecked = 0;  // pieces stage
    int elementsTotal = 0;
    // A win was reached: the level can be won (known while exploring).
    bool winSeen = false;
    // From the end of scoring on: the answer, and whether it is proven. When
    // the exploration reached the cap, the best line found so far comes
    // first (proven false), then the answer of the search of its own.
    bool scored = false;
    bool proven = false;
    bool solvable = false;
    bool bestFound = false;  // solvable, with a best score (a win may be seen first)
    uint16_t bestMoves = 0, bestShots = 0;
};
using ProgressFn = std::function<void(const AuditProgress&)>;

enum class AuditStatus {
    Complete,      // every reachable position was explored
    MemoryCapped,  // the cap was reached: counts are lower bounds and the
                   // best score is the best found, not a proven one
    Cancelled,
};

// A piece that plays no part: replaced by floor, or by wall, it leaves the
// level's proven best score (and its solvability) as it was. A piece is one
// mirror, rotary mirror, block or crystal, the cells of one tunnel colour,
// or the connected cells of one field of water, ice, thin ice or tank
// movers. Bricks and anti-tanks are obstacles the player only has to get
// past (without them a level can only get easier): the measure judges
// them, not this check. Water out of everything's way (the same best score
// as floor and as wall, and nothing ever sinks into it) is scenery, listed
// apart.
struct Decoration {
    int x = 0, y = 0;        // its first cell (column, row)
    uint8_t code = 0;        // the object code there on the start board
    uint8_t replacedBy = 0;  // the replacement that left the best score (floor first)
    int cells = 1;           // how many cells the element covers
};

// How one replacement of a piece left the best score.
enum class PieceVerdict : uint8_t { NotTried, Same, Changed };

// Every piece checked, in board order, with both answers.
struct PieceResult {
    int x = 0, y = 0;  // its first cell
    uint8_t code = 0;
    int cells = 1;
    PieceVerdict asFloor = PieceVerdict::NotTried, asWall = PieceVerdict::NotTried;
};

// A key piece, as the level names it, checked by floor.
struct KeyPiece {
    int x = 0, y = 0;
    uint8_t code = 0;
    bool needed = false;  // replaced by floor, the best score changes
    bool sure = false;    // the check ran to its answer (not capped or stopped)
};

struct ShippedCheck {
    bool present = false;
    bool wins = false;
    uint16_t moves = 0, shots = 0;
};

struct AuditReport {
    AuditStatus status = AuditStatus::Complete;

    bool solvable = false;
    // A best score was found (bestMoves, bestShots, bestKeys): false when the
    // cap stopped the searches after a win was seen but before it was scored.
    bool bestFound = false;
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

    // The best score is proven: every position was explored, or the
    // search of its own ran to its end within the cap.
    bool bestProven = false;

    std::vector<Decoration> decorations;
    std::vector<Decoration> scenery;  // water out of the way
    std::vector<KeyPiece> keyPieces;
    std::vector<PieceResult> pieces;
    // Complete: every piece checked. MemoryCapped: a check reached the cap
    // and the check ended there. Cancelled: stopped (stopPieces or cancel).
    // Pieces not reached are neither listed nor cleared.
    bool piecesRun = false;
    AuditStatus piecesStatus = AuditStatus::Complete;
    int piecesChecked = 0, piecesTotal = 0;

    ShippedCheck shipped;
    uint64_t bytesUsed = 0;  // the most the audit held at once
};

// Audits one level record (its board; name, hint and author are not read).
// `progress` may be empty; `cancel` may be null.
AuditReport AuditLevel(const LevelRecord& level, const AuditOptions& options,
                       const ProgressFn& progress = {}, const std::atomic<bool>* cancel = nullptr);

// The best line of a level alone, by the audit's compact search: positions
// are built only as the search reaches them, so only those no dearer than
// the answer are ever made. For a solver that needs no measure.
struct SolveLimits {
    size_t memoryCapBytes = size_t{1} << 30;
    uint64_t maxPositions = 0;  // 0: no limit
};
struct SolveResult {
    AuditStatus status = AuditStatus::Complete;  // MemoryCapped: a limit was reached
    bool found = false;
    uint16_t moves = 0, shots = 0;
    std::string keys;
    uint64_t positions = 0;  // positions built
    uint64_t bytesUsed = 0;
};
SolveResult SolveLevel(const LevelRecord& level, const SolveLimits& limits,
                       const std::atomic<bool>* cancel = nullptr);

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
