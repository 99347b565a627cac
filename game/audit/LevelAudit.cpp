#include "game/audit/LevelAudit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/audit/PieceCheck.h"
#include "game/audit/RestingPlay.h"
#include "game/audit/StateGraph.h"

namespace ZbGame::Audit {
namespace {

// What the searches may count: the cap less a margin for what the count
// sees only afterwards or not at all: one node's expansion between two
// checks, the allocator's free lists after one search's tables are released
// for the next, a table's old room while it grows. A sixteenth of the cap,
// and at least 2 MiB (a quarter of a small cap).
size_t SearchCap(const AuditOptions& options)
{
    const size_t cap = options.memoryCapBytes;
    const size_t margin = std::max(cap / 16, std::min(cap / 4, size_t{2} << 20));
    return cap - margin;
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

SolveResult SolveLevel(const LevelRecord& level, const SolveLimits& limits,
                       const std::atomic<bool>* cancel)
{
    RestingPlay play;
    StateGraph graph(play, play.StartOf(level));
    StateGraph::Limits searchLimits{limits.memoryCapBytes, cancel, nullptr};
    searchLimits.maxNodes = limits.maxPositions;
    StateGraph::SearchOptions search;
    search.expandOnDemand = true;
    const StateGraph::Best best = graph.FindBest(searchLimits, search);
    SolveResult r;
    r.status = best.status;
    r.found = best.found;
    r.moves = best.moves;
    r.shots = best.shots;
    r.keys = best.keys;
    r.positions = graph.NodeCount();
    r.bytesUsed = graph.PeakBytes();
    return r;
}

const char* PhaseWord(AuditPhase phase)
{
    switch (phase) {
    case AuditPhase::Exploring: return "exploring";
    case AuditPhase::Scoring: return "scoring";
    default: return "checking pieces";
    }
}

AuditReport AuditLevel(const LevelRecord& level, const AuditOptions& options,
                       const ProgressFn& progress, const std::atomic<bool>* cancel)
{
    AuditReport report;
    RestingPlay play;
    const auto cancelled = [&] { return cancel && cancel->load(std::memory_order_relaxed); };
    bool changedCells[kCellCount] = {};
    {
        // The whole graph lives only as long as this block: the piece check
        // below holds one search at a time, each within the whole cap.
        auto graph = std::make_unique<StateGraph>(play, play.StartOf(level));
        // The exploration leaves a quarter of the cap for the search that
        // scores it.
        // The searches see a smaller cap than the caller gave (SearchCap);
        // the progress shows the caller's.
        // Once the answer is known, every later report carries it.
        AuditProgress answer;
        const ProgressFn forward = [&](const AuditProgress& inner) {
            AuditProgress p = inner;
            p.bytesCap = options.memoryCapBytes;
            if (inner.scored)
                answer = inner;
            if (answer.scored) {
                p.scored = true;
                p.proven = answer.proven;
                p.solvable = answer.solvable;
                p.bestFound = answer.bestFound;
                p.bestMoves = answer.bestMoves;
                p.bestShots = answer.bestShots;
            }
            p.winSeen = inner.winSeen || answer.winSeen;
            if (progress)
                progress(p);
        };
        StateGraph::Limits limits{SearchCap(options), cancel, &forward};
        StateGraph::Limits exploring = limits;
        exploring.memoryCapBytes = limits.memoryCapBytes / 4 * 3;
        report.status = graph->Explore(exploring);
        report.positions = graph->NodeCount();
        report.tankCanDie = graph->TankCanDie();
        report.positionsToFirstWin = graph->NodesToFirstWin();
        report.bytesUsed = graph->BytesUsed();
        if (report.status == AuditStatus::Cancelled)
            return report;
        if (report.status == AuditStatus::Complete) {
            report.deadEnds = graph->CountDeadEnds();
            report.deadEndShare =
                report.positions ? double(report.deadEnds) / double(report.positions) : 0;
            graph->ChangedCells(changedCells);
        }
        AuditProgress p;
        p.phase = AuditPhase::Scoring;
        p.positions = report.positions;
        p.bytesUsed = graph->BytesUsed();
        p.winSeen = graph->AnyWin();
        if (progress)
            forward(p);
        StateGraph::Best best = graph->FindBest(limits);
        report.bytesUsed = std::max<uint64_t>(report.bytesUsed, graph->PeakBytes());
        if (best.status == AuditStatus::Cancelled || cancelled()) {
            report.status = AuditStatus::Cancelled;
            return report;
        }
        // Every explored position is reachable: a win seen is a win.
        const bool winSeen = graph->AnyWin();
        report.bestProven =
            report.status == AuditStatus::Complete && best.status == AuditStatus::Complete;
        if (!report.bestProven) {
            // What is known so far, before the longer search below.
            p.scored = true;
            p.winSeen = winSeen;
            p.solvable = best.found || winSeen;
            p.bestFound = best.found;
            p.bestMoves = best.moves;
            p.bestShots = best.shots;
            if (progress)
                forward(p);
            // The exploration did not fit: prove the best score by a search
            // that builds only the positions no dearer than the answer (and
            // no dearer than the best line found so far).
            graph.reset();
            StateGraph own(play, play.StartOf(level));
            StateGraph::SearchOptions search;
            search.expandOnDemand = true;
            search.hasBound = best.found;
            search.boundMoves = best.moves;
            search.boundShots = best.shots;
            const StateGraph::Best proof = own.FindBest(limits, search);
            report.bytesUsed = std::max<uint64_t>(report.bytesUsed, own.PeakBytes());
            if (proof.status == AuditStatus::Cancelled) {
                report.status = AuditStatus::Cancelled;
                return report;
            }
            if (proof.status == AuditStatus::Complete) {
                report.bestProven = true;
                best = proof;
            }
        }
        report.solvable = best.found || winSeen;
        report.bestFound = best.found;
        if (best.found) {
            report.bestMoves = best.moves;
            report.bestShots = best.shots;
            report.bestKeys = best.keys;
            report.layoutsBeforeWin = best.layouts;
        }
        p.scored = true;
        p.winSeen = winSeen;
        p.proven = report.bestProven;
        p.solvable = report.solvable;
        p.bestFound = report.bestFound;
        p.bestMoves = report.bestMoves;
        p.bestShots = report.bestShots;
        if (progress)
            forward(p);
    }
    report.difficulty = DifficultyOf(report);
    report.suggestedBand = report.solvable ? BandOfDifficulty(report.difficulty) : 0;

    if (!options.shippedKeys.empty()) {
        const PlayResult r = play.PlayLetters(level, options.shippedKeys);
        report.shipped.present = true;
        report.shipped.wins = r.outcome == PlayOutcome::Won;
        report.shipped.moves = r.moves;
        report.shipped.shots = r.shots;
    }
    // Without a proven score there is nothing to compare a changed board with.
    if (options.checkPieces && report.bestFound && report.bestProven)
        CheckPieces(level, options, SearchCap(options), changedCells,
                    report.status == AuditStatus::Complete, report, progress, cancel);
    if (cancelled())
        report.status = AuditStatus::Cancelled;
    return report;
}

}  // namespace ZbGame::Audit
