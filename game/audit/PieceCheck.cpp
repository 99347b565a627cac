/*
 * Finds out which pieces of a level matter to its proven best score, by searching the board again
 * with each piece replaced by floor and, where that leaves a question, by wall. CheckPieces groups
 * the cells into pieces and makes a list of jobs for each round; the worker threads of Searches
 * take jobs from it and write their verdicts back under one mutex. Meanwhile the calling thread
 * copies the verdicts out and reports progress. The floor round has to end whole before the wall
 * round, because the floor verdicts choose the wall jobs. The result lists are filled last, on the
 * calling thread.
 */
#include "game/audit/PieceCheck.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "game/audit/RestingPlay.h"
#include "game/audit/StateGraph.h"

namespace ZbGame::Audit {
namespace {

// How the piece check groups and treats a cell's object.
enum class PieceKind {
    None,      // ground, walls, the flag, the tank's start
    Single,    // a mirror, rotary mirror, block or crystal
    Tunnel,    // every cell of one tunnel colour
    Field,     // connected cells of water, ice, thin ice or movers
    Obstacle,  // bricks (a connected wall) and anti-tanks: for key pieces only
};

// The tunnel test comes first and also takes every code above ObjThinIce, so the ranges below see
// only the codes that are left.
PieceKind KindOf(uint8_t code)
{
    if (IsTunnel(code) || code > ObjThinIce)
        return PieceKind::Tunnel;
    if ((code >= ObjMirror1 && code <= ObjMirror4) || (code >= ObjRotary1 && code <= ObjRotary4) ||
        code == ObjBlock || code == ObjCrystal)
        return PieceKind::Single;
    if (code == ObjWater || code == ObjIce || code == ObjThinIce ||
        (code >= ObjMoverUp && code <= ObjMoverLeft))
        return PieceKind::Field;
    if (code == ObjBricks || (code >= ObjAntiUp && code <= ObjAntiLeft))
        return PieceKind::Obstacle;
    return PieceKind::None;
}

// Whether two cells belong to one piece (given that both are of its kind).
bool SameGroup(uint8_t a, uint8_t b)
{
    const PieceKind kind = KindOf(a);
    if (kind != KindOf(b))
        return false;
    switch (kind) {
    // Bits 1 to 3 hold the colour and the lowest bit is ignored: low bits 0100 and 0101 both give
    // 2, 0110 gives 3.
    case PieceKind::Tunnel: return ((a >> 1) & 7) == ((b >> 1) & 7);
    case PieceKind::Field:
        // Movers of different directions form one field; water, ice and thin ice join only their
        // own code.
        if (a >= ObjMoverUp && a <= ObjMoverLeft)
            return b >= ObjMoverUp && b <= ObjMoverLeft;
        return a == b;
    // Only bricks join up. Two anti-tanks are no group, so each is a piece of its own.
    case PieceKind::Obstacle: return a == ObjBricks && b == ObjBricks;
    default: return false;
    }
}

struct Piece {
    std::vector<int> cells;  // first the top-left-most cell (column order)
    PieceKind kind = PieceKind::None;
};

// Cells are scanned by rising index and marked as taken when they join a piece, so each belongs to
// at most one piece, and the cell that starts a piece has its lowest index.
std::vector<Piece> PiecesOf(const LevelRecord& level)
{
    std::vector<Piece> pieces;
    bool taken[kCellCount] = {};
    for (int i = 0; i < kCellCount; ++i) {
        const uint8_t code = level.board[i];
        const PieceKind kind = KindOf(code);
        if (taken[i] || kind == PieceKind::None)
            continue;
        Piece piece;
        piece.kind = kind;
        piece.cells.push_back(i);
        taken[i] = true;
        if (kind == PieceKind::Tunnel) {
            // Tunnels of one colour belong together wherever they lie, so the rest of the board is
            // scanned instead of the neighbours.
            for (int j = i + 1; j < kCellCount; ++j)
                if (!taken[j] && SameGroup(code, level.board[j])) {
                    taken[j] = true;
                    piece.cells.push_back(j);
                }
        } else if (kind != PieceKind::Single) {
            // A flood fill with piece.cells as its own queue: cells added in the loop are visited
            // later. It goes by index because push_back may move the vector's storage.
            for (size_t k = 0; k < piece.cells.size(); ++k) {
                const int x = piece.cells[k] / kBoardSize, y = piece.cells[k] % kBoardSize;
                for (int d = DirUp; d <= DirLeft; ++d) {
                    const int nx = x + DirDx(d), ny = y + DirDy(d);
                    if (!OnBoard(nx, ny))
                        continue;
                    const int j = CellIndex(nx, ny);
                    if (!taken[j] && SameGroup(code, level.board[j])) {
                        taken[j] = true;
                        piece.cells.push_back(j);
                    }
                }
            }
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Same and Changed are answers. Pending, Capped and Stopped all mean that the question is still
// open.
enum class Verdict { Pending, Same, Changed, Capped, Stopped };

// Whether the board with `piece` replaced by `code` has the same proven
// best score: a search of its own that never looks past that score.
Verdict SameBest(RestingPlay& play, const LevelRecord& level, const Piece& piece, uint8_t code,
                 uint16_t bestMoves, uint16_t bestShots, const StateGraph::Limits& limits,
                 uint64_t& peak)
{
    // The replacement is made in a copy, as the other workers read the same level at the same
    // time.
    LevelRecord changed = level;
    for (int i : piece.cells)
        changed.board[i] = code;
    StateGraph graph(play, play.StartOf(changed));
    StateGraph::SearchOptions search;
    search.expandOnDemand = true;
    search.hasBound = true;
    search.boundMoves = bestMoves;
    search.boundShots = bestShots;
    search.wantKeys = false;
    const StateGraph::Best best = graph.FindBest(limits, search);
    peak = std::max<uint64_t>(peak, graph.PeakBytes());
    // The status is looked at before the score: a search that was cut short proves nothing by what
    // it has or has not found.
    if (best.status == AuditStatus::Cancelled)
        return Verdict::Stopped;
    if (best.status == AuditStatus::MemoryCapped)
        return Verdict::Capped;
    // Changed covers a better score as well as none within the bound. Against a best of 20 moves
    // and 3 shots, both 18 moves with 5 shots and no line found are Changed.
    return best.found && best.moves == bestMoves && best.shots == bestShots ? Verdict::Same
                                                                            : Verdict::Changed;
}

Decoration DecorationOf(const LevelRecord& level, const Piece& piece, uint8_t replacedBy)
{
    const int i = piece.cells.front();
    return {i / kBoardSize, i % kBoardSize, level.board[i], replacedBy,
            static_cast<int>(piece.cells.size())};
}

// One search of the check: a piece and its replacement.
struct Job {
    // An index into the list of pieces; several jobs may be out of order in time, but each names
    // its piece by this.
    size_t piece = 0;
    uint8_t code = 0;
    Verdict verdict = Verdict::Pending;
};

// Searches in parallel; what the calling thread sees between them.
class Searches {
public:
    Searches(const LevelRecord& level, const std::vector<Piece>& pieces, const AuditReport& report,
             size_t searchCap, const std::atomic<bool>* cancel)
        : level_(level), pieces_(pieces), report_(report), cancel_(cancel)
    {
        // hardware_concurrency may return 0 when the number is not known; at least one worker is
        // needed, also for the division below.
        const unsigned machine = std::max(1u, std::thread::hardware_concurrency());
        workers_ = std::min(kMostWorkers, machine);
        // The searches run side by side, so they share the cap: 240 MiB among four workers gives
        // each 60 MiB, even when there are fewer jobs than workers.
        capEach_ = searchCap / workers_;
    }

    // Runs the jobs; calls `tick` on this thread about ten times a second
    // and after each finished search, until all are done or halted. True
    // when every job got its answer.
    bool Run(std::vector<Job>& jobs, const std::function<bool()>& tick)
    {
        // These are set without the lock because no worker runs yet: an earlier Run has joined its
        // threads. halt_ is not reset, so after a halted round a further Run would take no jobs.
        jobs_ = &jobs;
        next_ = 0;
        finished_ = 0;
        std::vector<std::thread> threads;
        for (unsigned w = 0; w < workers_; ++w)
            threads.emplace_back([this, w] { Work(w); });
        {
            std::unique_lock<std::mutex> lock(mutex_);
            for (;;) {
                // Read before the tick, so that one more tick follows the end of the last worker
                // and sees every verdict.
                const bool allDone = finished_ == workers_;
                // The tick takes this same mutex through Lock(), and a std::mutex locked twice by
                // one thread is undefined behaviour, in practice a deadlock.
                lock.unlock();
                if (!tick())
                    halt_ = true;
                lock.lock();
                if (allDone)
                    break;
                // No condition is needed: a spurious wake only costs an extra tick, and a notice
                // missed during the tick is made up for within 100 ms.
                changed_.wait_for(lock, std::chrono::milliseconds(100));
            }
        }
        for (std::thread& t : threads)
            t.join();
        // Read without the lock, which is sound only after the joins above. An empty list counts
        // as answered.
        return std::all_of(jobs.begin(), jobs.end(), [](const Job& j) {
            return j.verdict == Verdict::Same || j.verdict == Verdict::Changed;
        });
    }

    // Counts the searches running now, not all that were run; a worker's share falls back to 0
    // after each job. Relaxed loads will do, as the numbers are only shown.
    uint64_t Positions() const
    {
        uint64_t sum = 0;
        for (unsigned w = 0; w < workers_; ++w)
            sum += positions_[w].load(std::memory_order_relaxed);
        return sum;
    }
    uint64_t BytesHeld() const
    {
        uint64_t sum = 0;
        for (unsigned w = 0; w < workers_; ++w)
            sum += bytes_[w].load(std::memory_order_relaxed);
        return sum;
    }
    // The most the searches held together (the sum of each worker's most).
    uint64_t PeakBytes() const
    {
        // The workers need not have peaked at the same moment, so this is an upper bound. peaks_
        // is not atomic: read it after Run has returned.
        uint64_t sum = 0;
        for (unsigned w = 0; w < workers_; ++w)
            sum += peaks_[w];
        return sum;
    }
    // Read under the lock by the ticking thread.
    std::mutex& Lock() { return mutex_; }

private:
    static constexpr unsigned kMostWorkers = 4;

    void Work(unsigned w)
    {
        // One for each worker, used again for all its jobs; the searches of different threads must
        // not play on a shared one.
        RestingPlay play;
        // The limits below keep a pointer to this function, so it has to outlive every search of
        // the loop.
        const ProgressFn mine = [this, w](const AuditProgress& p) {
            positions_[w].store(p.positions, std::memory_order_relaxed);
            bytes_[w].store(p.bytesUsed, std::memory_order_relaxed);
        };
        StateGraph::Limits limits{capEach_, cancel_, &mine};
        limits.stop = &halt_;
        for (;;) {
            size_t j = 0;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Testing and taking under one lock gives each job to a single worker. After a
                // halt, the jobs not yet taken stay Pending.
                if (halt_ || next_ == jobs_->size())
                    break;
                j = next_++;
            }
            const Job job = (*jobs_)[j];
            uint64_t peak = 0;
            const Verdict v = SameBest(play, level_, pieces_[job.piece], job.code,
                                       report_.bestMoves, report_.bestShots, limits, peak);
            // Otherwise the sums would go on counting a search that has ended.
            positions_[w].store(0, std::memory_order_relaxed);
            bytes_[w].store(0, std::memory_order_relaxed);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                (*jobs_)[j].verdict = v;
                peaks_[w] = std::max(peaks_[w], peak);
                // A search that reached its cap or was stopped ends the check.
                if (v == Verdict::Capped || v == Verdict::Stopped)
                    halt_ = true;
            }
            changed_.notify_all();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Counted once for each worker, whether the jobs ran out or a halt came; Run waits for
            // this count to reach workers_.
            ++finished_;
        }
        changed_.notify_all();
    }

    // Only references are held, so the level, the pieces and the report must outlive this object,
    // and the best score in the report must not change during a Run.
    const LevelRecord& level_;
    const std::vector<Piece>& pieces_;
    const AuditReport& report_;
    const std::atomic<bool>* cancel_;
    unsigned workers_ = 1;
    size_t capEach_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Job>* jobs_ = nullptr;
    size_t next_ = 0;
    unsigned finished_ = 0;
    // Atomic because running searches watch it through limits.stop without the lock. Both a worker
    // and the ticking thread may set it.
    std::atomic<bool> halt_{false};
    std::atomic<uint64_t> positions_[kMostWorkers] = {};
    std::atomic<uint64_t> bytes_[kMostWorkers] = {};
    uint64_t peaks_[kMostWorkers] = {};
};

}  // namespace

// Expects bestMoves and bestShots in the report to be the proven best score, since every search is
// bounded by it and compared with it. changedCells counts only when changesKnown is true.
void CheckPieces(const LevelRecord& level, const AuditOptions& options, size_t searchCap,
                 const bool changedCells[kCellCount], bool changesKnown, AuditReport& report,
                 const ProgressFn& progress, const std::atomic<bool>* cancel)
{
    const std::vector<Piece> pieces = PiecesOf(level);
    std::vector<bool> isKey(pieces.size(), false), checked(pieces.size(), false);
    // A key cell on ground, a wall or the flag lies in no piece, so it marks nothing and gets no
    // entry in keyPieces.
    for (uint8_t cell : options.keyCells)
        for (size_t p = 0; p < pieces.size(); ++p)
            if (std::find(pieces[p].cells.begin(), pieces[p].cells.end(), cell) !=
                pieces[p].cells.end())
                isKey[p] = true;
    // Bricks and anti-tanks are searched only when they hold a key cell, and then only as floor:
    // `tested` below keeps them out of the wall round and the decorations.
    for (size_t p = 0; p < pieces.size(); ++p)
        checked[p] = pieces[p].kind != PieceKind::Obstacle || isKey[p];
    const auto tested = [&](size_t p) { return pieces[p].kind != PieceKind::Obstacle; };
    const auto isWater = [&](size_t p) { return level.board[pieces[p].cells[0]] == ObjWater; };

    AuditProgress base;
    base.phase = AuditPhase::Pieces;
    base.bytesCap = options.memoryCapBytes;
    base.scored = base.proven = base.solvable = base.bestFound = true;
    base.bestMoves = report.bestMoves;
    base.bestShots = report.bestShots;
    base.elementsTotal = static_cast<int>(std::count(checked.begin(), checked.end(), true));
    report.piecesRun = true;
    report.piecesTotal = base.elementsTotal;
    report.piecesStatus = AuditStatus::Complete;

    // First every piece as floor; then as wall where floor changed the score
    // (the piece's own nature may still be unused) and, for water, where it
    // did not (the scenery rule).
    std::vector<Job> floors, walls;
    // Indexed by piece, not by job, as the wall round covers only some of the pieces.
    std::vector<Verdict> asFloor(pieces.size(), Verdict::Pending),
        asWall(pieces.size(), Verdict::Pending);
    for (size_t p = 0; p < pieces.size(); ++p)
        if (checked[p])
            floors.push_back({p, ObjGround});
    // One object serves both rounds, so its peaks cover the two together.
    Searches searches(level, pieces, report, searchCap, cancel);
    const auto stopAsked = [&] {
        return (options.stopPieces && options.stopPieces->load(std::memory_order_relaxed)) ||
               (cancel && cancel->load(std::memory_order_relaxed));
    };
    // A piece is decided once each search it needs has its answer.
    const auto decided = [&]() {
        int n = 0;
        for (size_t p = 0; p < pieces.size(); ++p) {
            if (!checked[p] || asFloor[p] == Verdict::Pending)
                continue;
            // The same rule picks the wall jobs and fills the report below, and the three must
            // agree. A mirror that is Same as floor is decided after one search; water that is
            // Same needs a second.
            const bool needsWall = tested(p) && (asFloor[p] == Verdict::Changed ||
                                                 (asFloor[p] == Verdict::Same && isWater(p)));
            if (!needsWall || asWall[p] == Verdict::Same || asWall[p] == Verdict::Changed)
                ++n;
        }
        return n;
    };
    // No count equals -1, so the first tick reports even when nothing is decided yet.
    int shownChecked = -1;
    const auto tick = [&](const std::vector<Job>& jobs, std::vector<Verdict>& into) {
        {
            // Workers write verdicts under this lock. Capped and Stopped are not copied, so such a
            // piece stays Pending in `into` and counts as undecided.
            std::lock_guard<std::mutex> lock(searches.Lock());
            for (const Job& j : jobs)
                if (j.verdict == Verdict::Same || j.verdict == Verdict::Changed)
                    into[j.piece] = j.verdict;
        }
        AuditProgress p = base;
        p.elementsChecked = decided();
        p.positions = searches.Positions();
        p.bytesUsed = searches.BytesHeld();
        if (progress && (p.elementsChecked != shownChecked || p.positions != 0))
            progress(p);
        shownChecked = p.elementsChecked;
        return !stopAsked();
    };
    bool whole = !stopAsked() && searches.Run(floors, [&] { return tick(floors, asFloor); });
    if (whole) {
        for (size_t p = 0; p < pieces.size(); ++p)
            if (checked[p] && tested(p) &&
                (asFloor[p] == Verdict::Changed || (asFloor[p] == Verdict::Same && isWater(p))))
                walls.push_back({p, ObjSolid});
        whole = !stopAsked() && searches.Run(walls, [&] { return tick(walls, asWall); });
    }
    report.bytesUsed = std::max<uint64_t>(report.bytesUsed, searches.PeakBytes());
    if (!whole) {
        // A search that reaches its cap halts the others, which then end as Stopped, so a single
        // Capped among the jobs names the cause. A stop that was asked for takes precedence and
        // gives Cancelled.
        bool capped = false;
        for (const std::vector<Job>* jobs : {&floors, &walls})
            for (const Job& j : *jobs)
                capped = capped || j.verdict == Verdict::Capped;
        report.piecesStatus =
            capped && !stopAsked() ? AuditStatus::MemoryCapped : AuditStatus::Cancelled;
    }

    for (size_t p = 0; p < pieces.size(); ++p) {
        if (!checked[p] || asFloor[p] == Verdict::Pending)
            continue;
        const bool wallTried = tested(p) && (asFloor[p] == Verdict::Changed ||
                                             (asFloor[p] == Verdict::Same && isWater(p)));
        if (wallTried && asWall[p] == Verdict::Pending)
            continue;  // not decided: the check ended first
        const Piece& piece = pieces[p];
        if (isKey[p]) {
            // One entry for each key cell, at that cell's own place: two key cells in one pond
            // give two entries with the same answer.
            for (uint8_t cell : options.keyCells)
                if (std::find(piece.cells.begin(), piece.cells.end(), cell) != piece.cells.end())
                    report.keyPieces.push_back({cell / kBoardSize, cell % kBoardSize,
                                                level.board[cell], asFloor[p] == Verdict::Changed,
                                                true});
        }
        // Undecided pieces were skipped above, so a verdict that was tried and is not Same can
        // only be Changed.
        const auto answer = [](Verdict v, bool tried) {
            return !tried               ? PieceVerdict::NotTried
                   : v == Verdict::Same ? PieceVerdict::Same
                                        : PieceVerdict::Changed;
        };
        const Decoration at = DecorationOf(level, piece, ObjGround);
        report.pieces.push_back({at.x, at.y, at.code, at.cells, answer(asFloor[p], true),
                                 answer(asWall[p], wallTried)});
        ++report.piecesChecked;
        // Left out of both lists: obstacles, and pieces whose removal changes the score either
        // way. An untried wall is still Pending here and so does not count as Same.
        if (!tested(p) || (asFloor[p] != Verdict::Same && asWall[p] != Verdict::Same))
            continue;
        // Without a whole exploration the changed cells are not known, so water is then taken to
        // be used and goes to the decorations.
        bool sinks = !changesKnown;
        for (int i : piece.cells)
            sinks = sinks || changedCells[i];
        // Floor is named first when it left the score alone. A mirror that is Changed as floor but
        // Same as wall is listed with ObjSolid.
        const Decoration d =
            DecorationOf(level, piece, asFloor[p] == Verdict::Same ? ObjGround : ObjSolid);
        if (isWater(p) && asFloor[p] == Verdict::Same && asWall[p] == Verdict::Same && !sinks)
            report.scenery.push_back(d);
        else
            report.decorations.push_back(d);
    }
    // A closing report with the final count; its positions and bytes are 0, as no search is
    // running any more.
    if (progress) {
        AuditProgress p = base;
        p.elementsChecked = report.piecesChecked;
        progress(p);
    }
}

}  // namespace ZbGame::Audit
