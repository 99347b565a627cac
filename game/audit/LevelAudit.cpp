/*
 * Explores a level's positions as a graph, takes the best score from it and rates the difficulty
 * from the search figures. AuditLevel runs the stages in order, each filling the report that the
 * next one reads: exploration, dead ends, best solution, rating, shipped keys, decorations. The
 * decoration stage replaces one element at a time and repeats the replay and the search on the
 * changed board. The cancel flag is checked between stages, and what was found by then stays in
 * the report.
 */
#include "game/audit/LevelAudit.h"

#include <cmath>
#include <vector>

#include "game/audit/RestingPlay.h"
#include "game/audit/StateGraph.h"

namespace ZbGame::Audit {
namespace {

// What an element is turned into to see whether the best solution needs it;
// 0xFF for elements that are not checked (ground, walls, water, the flag).
uint8_t ReplacementFor(uint8_t code)
{
    if (code >= ObjAntiUp && code <= ObjAntiLeft)
        return ObjSolid;
    if (code >= ObjMirror1 && code <= ObjMirror4)
        return ObjSolid;
    if (code >= ObjRotary1 && code <= ObjRotary4)
        return ObjSolid;
    if (code >= ObjMoverUp && code <= ObjMoverLeft)
        return ObjGround;
    if (IsTunnel(code) || code > ObjThinIce)
        return ObjSolid;
    switch (code) {
    case ObjBlock:
    case ObjBricks:
    case ObjCrystal: return ObjSolid;
    case ObjIce: return ObjGround;
    case ObjThinIce: return ObjIce;
    default: return 0xFF;
    }
}

// Cells that make one element: a field of ice, a patch of thin ice, a wall
// of bricks or crystal, a conveyor, a tunnel pair. Guns, mirrors and blocks
// stand alone.
int KindOf(uint8_t code)
{
    // The four directions share one kind, so a conveyor that turns a corner is still one element.
    if (code >= ObjMoverUp && code <= ObjMoverLeft)
        return 1000;
    // Dropping the lowest bit gives both codes of a pair the same kind: low bits 010 and 011 both
    // yield 2001.
    if (IsTunnel(code) || code > ObjThinIce)
        return 2000 + ((code >> 1) & 7);
    if (code == ObjIce || code == ObjThinIce || code == ObjBricks || code == ObjCrystal)
        return code;
    return -1;
}

// Splits the board into elements, each cell in at most one. Scanning in index order makes the
// first cell of each element its lowest index, which is the cell a Decoration reports.
std::vector<std::vector<int>> ElementsOf(const LevelRecord& level)
{
    std::vector<std::vector<int>> elements;
    bool taken[kCellCount] = {};
    for (int i = 0; i < kCellCount; ++i) {
        if (taken[i] || ReplacementFor(level.board[i]) == 0xFF)
            continue;
        std::vector<int> cells{i};
        taken[i] = true;
        const int kind = KindOf(level.board[i]);
        if (kind >= 2000) {
            // Tunnel ends need not touch, so the rest of the board is searched. Earlier cells of
            // the kind would already have taken this one.
            for (int j = i + 1; j < kCellCount; ++j)
                if (!taken[j] && KindOf(level.board[j]) == kind) {
                    taken[j] = true;
                    cells.push_back(j);
                }
        } else if (kind >= 0) {
            // The list is also the queue of the flood fill: it grows while it is walked, so it is
            // read by index, which stays valid when push_back moves the storage.
            for (size_t k = 0; k < cells.size(); ++k) {
                // Cells are numbered column by column: with a board size of 16, cell 35 is column
                // 2, row 3.
                const int x = cells[k] / kBoardSize, y = cells[k] % kBoardSize;
                for (int d = DirUp; d <= DirLeft; ++d) {
                    const int nx = x + DirDx(d), ny = y + DirDy(d);
                    if (!OnBoard(nx, ny))
                        continue;
                    const int j = CellIndex(nx, ny);
                    if (!taken[j] && KindOf(level.board[j]) == kind) {
                        // Marked when queued, not when visited, so a cell with two neighbours in
                        // the element is added once.
                        taken[j] = true;
                        cells.push_back(j);
                    }
                }
            }
        }
        elements.push_back(std::move(cells));
    }
    return elements;
}

// The best score of a changed board, when its whole space fits the cap.
bool ProvenBest(RestingPlay& play, const LevelRecord& level, size_t memoryCap,
                const std::atomic<bool>* cancel, uint16_t& moves, uint16_t& shots)
{
    // The cap counts for this graph alone, while the graph in AuditLevel is still alive, so the
    // decoration stage can hold more than one cap's worth of memory.
    StateGraph graph(play, play.StartOf(level));
    StateGraph::Limits limits{memoryCap, cancel, nullptr};
    // A search stopped by the cap or by cancel proves nothing, so the caller does not report the
    // element.
    if (graph.Explore(limits) != AuditStatus::Complete)
        return false;
    const StateGraph::Best best = graph.FindBest(limits);
    if (!best.found)
        return false;
    moves = best.moves;
    shots = best.shots;
    return true;
}

// Tests each element against the best score already in the report, so bestKeys, bestMoves and
// bestShots must be filled in first. Elements it could not prove idle are left out without a note.
void FindDecorations(RestingPlay& play, const LevelRecord& level, size_t memoryCap,
                     AuditReport& report, const ProgressFn& progress,
                     const std::atomic<bool>* cancel)
{
    const std::vector<std::vector<int>> elements = ElementsOf(level);
    AuditProgress p;
    p.phase = AuditPhase::Decorations;
    p.elementsTotal = static_cast<int>(elements.size());
    for (const std::vector<int>& cells : elements) {
        // Crystal is tried as a wall (does its window matter?) and as ground
        // (does its blocking the tank matter?).
        const uint8_t first = level.board[cells.front()];
        const int tries = first == ObjCrystal ? 2 : 1;
        for (int attempt = 0; attempt < tries; ++attempt) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                return;
            const uint8_t replacement = attempt == 0 ? ReplacementFor(first) : uint8_t{ObjGround};
            LevelRecord changed = level;
            // The first attempt gives each cell its own replacement; the second, for crystal only,
            // turns the whole element into ground.
            for (int i : cells)
                changed.board[i] = attempt == 0 ? ReplacementFor(level.board[i]) : replacement;
            const PlayResult r = play.PlayLetters(changed, report.bestKeys);
            // The same keys still win alike; and without the element no better
            // score opens up (an element that only blocks a shortcut plays a part).
            uint16_t moves = 0, shots = 0;
            // The cheap replay is tested first, so the full search runs only for boards the old
            // keys still win with the same score.
            if (r.outcome == PlayOutcome::Won && r.moves == report.bestMoves &&
                r.shots == report.bestShots &&
                ProvenBest(play, changed, memoryCap, cancel, moves, shots) &&
                moves == report.bestMoves && shots == report.bestShots) {
                const int i = cells.front();
                report.decorations.push_back({i / kBoardSize, i % kBoardSize, level.board[i],
                                              replacement, static_cast<int>(cells.size())});
                // One entry per element: crystal that passes as a wall is not tried as ground.
                break;
            }
        }
        ++p.elementsChecked;
        if (progress)
            progress(p);
    }
}

}  // namespace

// Only a single band value matches; a mix such as kids plus easy, 3, gives -1.
int BandIndex(uint16_t difficulty)
{
    switch (difficulty) {
    case kBandKids: return 0;
    case kBandEasy: return 1;
    case kBandMedium: return 2;
    case kBandHard: return 3;
    case kBandDeadly: return 4;
    default: return -1;
    }
}

uint16_t BandOfIndex(int index)
{
    static constexpr uint16_t kBands[] = {kBandKids, kBandEasy, kBandMedium, kBandHard,
                                          kBandDeadly};
    // An index outside 0 to 4 gives 0, which BandWord shows as unrated.
    return index >= 0 && index < 5 ? kBands[index] : 0;
}

const char* BandWord(uint16_t difficulty)
{
    switch (BandIndex(difficulty)) {
    case 0: return "kids";
    case 1: return "easy";
    case 2: return "medium";
    case 3: return "hard";
    case 4: return "deadly";
    default: return "unrated";
    }
}

double DifficultyOf(const AuditReport& r)
{
    if (!r.solvable)
        return 0;
    // The logarithm makes each doubling of the search count alike, and adding 1 keeps zero
    // positions at 0.
    const double search = std::log2(1.0 + static_cast<double>(r.positionsToFirstWin));
    // With 255 positions, a dead-end share of 0.25 and 10 layouts this is 4.8 + 1.0 + 1.5 = 7.3,
    // which BandOfDifficulty calls deadly.
    return 0.6 * search + 4.0 * r.deadEndShare + 0.15 * r.layoutsBeforeWin;
}

uint16_t BandOfDifficulty(double d)
{
    static constexpr double kUpper[] = {1.5, 2.5, 4.0, 7.0};
    int band = 0;
    // A value on a bound belongs to the harder band: 2.5 passes two bounds and gives medium.
    // Testing band first keeps the read inside the four bounds.
    while (band < 4 && d >= kUpper[band])
        ++band;
    return BandOfIndex(band);
}

AuditReport AuditLevel(const LevelRecord& level, const AuditOptions& options,
                       const ProgressFn& progress, const std::atomic<bool>* cancel)
{
    AuditReport report;
    RestingPlay play;
    StateGraph graph(play, play.StartOf(level));
    StateGraph::Limits limits{options.memoryCapBytes, cancel, &progress};

    report.status = graph.Explore(limits);
    report.positions = graph.NodeCount();
    report.tankCanDie = graph.TankCanDie();
    report.positionsToFirstWin = graph.NodesToFirstWin();
    // Leaves before scoring, so the report carries the counts but solvable stays false, which here
    // does not mean the level has no solution.
    if (report.status == AuditStatus::Cancelled) {
        report.bytesUsed = graph.BytesUsed();
        return report;
    }
    // In a capped graph a position may look dead only because its way out was not explored, so
    // dead ends are counted for complete ones. Otherwise the share stays 0 and adds nothing to the
    // difficulty.
    if (report.status == AuditStatus::Complete) {
        report.deadEnds = graph.CountDeadEnds();
        report.deadEndShare =
            report.positions ? double(report.deadEnds) / double(report.positions) : 0;
    }

    if (progress) {
        AuditProgress p;
        p.phase = AuditPhase::Scoring;
        p.positions = report.positions;
        p.bytesUsed = graph.BytesUsed();
        p.bytesCap = options.memoryCapBytes;
        progress(p);
    }
    // Also runs after a capped exploration, where it can still find a win among the positions that
    // were reached.
    const StateGraph::Best best = graph.FindBest(limits);
    report.bytesUsed = graph.BytesUsed();
    // FindBest's result does not say whether it was cancelled, so the flag is read again before a
    // missing win is taken as unsolvable.
    if (cancel && cancel->load(std::memory_order_relaxed)) {
        report.status = AuditStatus::Cancelled;
        return report;
    }
    report.solvable = best.found;
    if (best.found) {
        report.bestMoves = best.moves;
        report.bestShots = best.shots;
        report.bestKeys = best.keys;
        report.layoutsBeforeWin = best.layouts;
    }
    // Must follow the solvable flag, the dead-end share and the layout count, which it reads from
    // the report.
    report.difficulty = DifficultyOf(report);
    report.suggestedBand = report.solvable ? BandOfDifficulty(report.difficulty) : 0;

    if (!options.shippedKeys.empty()) {
        // The shipped keys are played even if the search found no win, so under a low cap they can
        // win where solvable is false.
        const PlayResult r = play.PlayLetters(level, options.shippedKeys);
        report.shipped.present = true;
        report.shipped.wins = r.outcome == PlayOutcome::Won;
        report.shipped.moves = r.moves;
        report.shipped.shots = r.shots;
    }
    if (options.findDecorations && report.solvable)
        FindDecorations(play, level, options.memoryCapBytes, report, progress, cancel);
    // FindDecorations just returns early when cancelled, so the status is set here; the
    // decorations found until then are kept.
    if (cancel && cancel->load(std::memory_order_relaxed))
        report.status = AuditStatus::Cancelled;
    return report;
}

}  // namespace ZbGame::Audit
