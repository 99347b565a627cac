/*
 * Builds the graph of resting positions a level can reach and searches it for the cheapest win.
 * Resolve maps a position to a node: a board plus a region of cells the tank walks freely, or,
 * where a turn sets something off, a board plus one cell and facing. Expand plays the keys that
 * lead out of a node and stores the results as actions. Explore expands node after node, while
 * FindBest searches cheapest first and can expand nodes as it meets them. Both compare the running
 * memory count with the cap before they expand a node.
 */
#include "game/audit/StateGraph.h"

#include <algorithm>
#include <cstring>
#include <queue>

#include "game/ObjectTables.h"

namespace ZbGame::Audit {
namespace {

constexpr int Opposite(int d)
{
    return d == DirUp ? DirDown : d == DirDown ? DirUp : d == DirLeft ? DirRight : DirLeft;
}

int Neighbour(int cell, int dir)
{
    const int x = cell / kBoardSize + DirDx(dir), y = cell % kBoardSize + DirDy(dir);
    return OnBoard(x, y) ? CellIndex(x, y) : -1;
}

// Costs packed so that comparing the numbers compares (moves, shots, keys).
constexpr int kMoveShift = 44, kShotShift = 24;
constexpr uint64_t kKeyMask = (uint64_t{1} << kShotShift) - 1;
constexpr uint64_t kShotMask = (uint64_t{1} << (kMoveShift - kShotShift)) - 1;
// Larger than any real cost, so it also serves as the bound of a search that has none.
constexpr uint64_t kUnreached = ~uint64_t{0};
// Moves take the top 20 bits, shots the next 20 and keys the low 24. Costs can be added as plain
// numbers as long as no field outgrows its bits. Cost(2, 1, 9) is less than Cost(2, 2, 0): a shot
// saved outweighs any number of keys.
constexpr uint64_t Cost(uint64_t moves, uint64_t shots, uint64_t keys)
{
    return (moves << kMoveShift) | (shots << kShotShift) | keys;
}

// What an allocation of n bytes takes from the heap: the allocator adds a
// header and rounds up to 16 bytes, and its smallest block is 32.
constexpr size_t HeapBytes(size_t n)
{
    // For n = 40 this gives 63 / 16 * 16 = 48; for n = 10 it gives 32.
    return n == 0 ? 0 : std::max<size_t>(32, (n + 8 + 15) / 16 * 16);
}
// A string's own allocation (short strings live inside the object).
size_t StringBytes(const std::string& s)
{
    return s.capacity() > 15 ? HeapBytes(s.capacity() + 1) : 0;
}
// One entry of a node-based hash table: the link, the payload and, for
// string keys, the cached hash.
constexpr size_t kBoardEntryBytes =
    HeapBytes(8 + sizeof(std::pair<std::string_view, uint32_t>) + 8);
// A deque holds its elements in blocks of 512 bytes (or one element).
template <typename T>
size_t DequeBytes(const std::deque<T>& d)
{
    const size_t perBlock = sizeof(T) < 512 ? 512 / sizeof(T) : 1;
    const size_t blocks = d.size() / perBlock + 1;
    return blocks * HeapBytes(perBlock * sizeof(T)) + HeapBytes((blocks + 8) * sizeof(void*));
}

// Packs a search state: the facing less one in bits 0 and 1, the cell in bits 2 to 9, the node
// above them. Node 3, cell 35, facing 2 gives 3072 + 140 + 1 = 3213. The facing must be 1 to 4,
// since a 0 would wrap and fill every bit.
uint64_t StateKey(uint32_t node, uint8_t cell, uint8_t dir)
{
    return (uint64_t{node} << 10) | (uint64_t{cell} << 2) | uint64_t(dir - 1);
}

bool Stopped(const StateGraph::Limits& limits)
{
    // Relaxed loads are enough, because the flags only ask for a stop and guard no other data.
    return (limits.cancel && limits.cancel->load(std::memory_order_relaxed)) ||
           (limits.stop && limits.stop->load(std::memory_order_relaxed));
}

}  // namespace

StateGraph::StateGraph(RestingPlay& play, const Position& start) : play_(play), start_(start) {}

// The key lists each cell that differs from the start as three bytes (index, object, floor) in
// rising order, then one byte for the waiting flag. Equal boards thus give equal keys, and the
// untouched start is a single byte. The tank's cell and facing are left out, as they belong to the
// node.
std::string StateGraph::KeyOf(const Position& p) const
{
    std::string key;
    for (int i = 0; i < kCellCount; ++i) {
        if (p.objects[i] != start_.objects[i] || p.floors[i] != start_.floors[i]) {
            key.push_back(static_cast<char>(i));
            key.push_back(static_cast<char>(p.objects[i]));
            key.push_back(static_cast<char>(p.floors[i]));
        }
    }
    key.push_back(p.waiting ? 'w' : '-');
    return key;
}

Position StateGraph::PositionOf(uint32_t node, uint8_t cell, uint8_t dir) const
{
    const Board& b = boards_[nodes_[node].board];
    Position p = start_;
    const std::string_view k = b.key;
    // The length is 3n + 1, so the condition leaves the closing flag byte alone: with two changed
    // cells, 7 bytes, the loop reads at 0 and 3 and stops at 6.
    for (size_t i = 0; i + 3 <= k.size(); i += 3) {
        const auto c = static_cast<uint8_t>(k[i]);
        p.objects[c] = static_cast<uint8_t>(k[i + 1]);
        p.floors[c] = static_cast<uint8_t>(k[i + 2]);
    }
    p.tankCell = cell;
    p.tankDir = dir;
    p.waiting = b.waiting;
    return p;
}

// Plays the step for real and calls it free when it costs exactly one move, ends on the neighbour
// and leaves all cells as they were. The tank already faces the way it goes, so the arrow walks
// instead of turning.
bool StateGraph::FreeStep(const Position& at, int cell, int dir)
{
    const int to = Neighbour(cell, dir);
    // A step into what the tank cannot enter leaves it where it is.
    if (to < 0 || !IsEnterableCode(at.objects[to]))
        return false;
    Position from = at;
    from.tankCell = static_cast<uint8_t>(cell);
    from.tankDir = static_cast<uint8_t>(dir);
    from.waiting = false;
    const PlayResult r = play_.Play(from, KeyOfDirection(dir));
    return r.outcome == PlayOutcome::Rest && r.moves == 1 && r.shots == 0 &&
           r.after.tankCell == to && !r.after.waiting && SameBoard(r.after, at);
}

// Tries one turn to another facing. If anything but the facing changes, the facing matters here,
// and the position gets an exposed node of its own instead of joining a region.
bool StateGraph::TurnDrawsFire(const Position& p)
{
    const uint8_t to = p.tankDir == DirUp ? uint8_t{DirRight} : uint8_t{DirUp};
    const PlayResult r = play_.Play(p, KeyOfDirection(to));
    return r.outcome != PlayOutcome::Rest || r.moves != 0 || r.shots != 0 ||
           r.after.tankCell != p.tankCell || r.after.tankDir != to ||
           r.after.waiting != p.waiting || !SameBoard(r.after, p);
}

uint32_t StateGraph::CreateNode(const Position& p, uint32_t boardIndex, bool exposed)
{
    Board& board = boards_[boardIndex];
    // A region number is one byte and kNoRegion means none, so a board has room for kNoRegion
    // nodes. Here kWin is the sign of failure, which Expand checks for.
    if (board.nodes.size() >= kNoRegion)
        return kWin;
    const auto nodeIndex = static_cast<uint32_t>(nodes_.size());
    const auto region = static_cast<uint8_t>(board.nodes.size());
    // The list's old block is taken off the count and the new one added, since the push may grow
    // it.
    bytes_ -= HeapBytes(board.nodes.capacity() * sizeof(uint32_t));
    board.nodes.push_back(nodeIndex);
    bytes_ += HeapBytes(board.nodes.capacity() * sizeof(uint32_t));
    Node node;
    node.board = boardIndex;
    node.cells.push_back(p.tankCell);
    // An exposed cell can have a node for each facing. The first one keeps the entry, and Resolve
    // looks for the others from there on.
    if (board.regionOf[p.tankCell] == kNoRegion)
        board.regionOf[p.tankCell] = region;
    if (exposed) {
        node.facing = p.tankDir;
        node.free.push_back(0);
    } else if (!p.waiting) {
        // Free steps both ways tie cells into one region. A step that is free
        // only one way (off the ice, say) stays an action.
        int8_t known[kCellCount * 4];
        // Here -1 is not tried yet, 0 not free and 1 free. Each step is asked about from both of
        // its ends, and every answer costs a played key, so answers are kept.
        std::memset(known, -1, sizeof known);
        const auto freeStep = [&](int cell, int dir) {
            int8_t& k = known[cell * 4 + dir - 1];
            if (k < 0)
                k = FreeStep(p, cell, dir) ? 1 : 0;
            return k == 1;
        };
        // The list grows while it is walked: cells added below are visited later, which floods the
        // region from the tank's cell. An index stays valid when the vector reallocates; an
        // iterator would not.
        for (size_t i = 0; i < node.cells.size(); ++i) {
            const int cell = node.cells[i];
            uint8_t mask = 0;
            for (int d = DirUp; d <= DirLeft; ++d) {
                const int to = Neighbour(cell, d);
                if (to < 0 || !freeStep(cell, d) || !freeStep(to, Opposite(d)))
                    continue;
                mask = static_cast<uint8_t>(mask | (1u << (d - 1)));
                if (board.regionOf[to] == kNoRegion) {
                    board.regionOf[to] = region;
                    node.cells.push_back(static_cast<uint8_t>(to));
                }
            }
            // One mask for each cell, pushed in the same order, so free[i] always belongs to
            // cells[i].
            node.free.push_back(mask);
        }
    } else {
        // A waiting tank has no free steps, so Expand plays all of its arrows as actions.
        node.free.push_back(0);
    }
    node.cells.shrink_to_fit();
    node.free.shrink_to_fit();
    bytes_ += HeapBytes(node.cells.capacity()) + HeapBytes(node.free.capacity());
    nodes_.push_back(std::move(node));
    return nodeIndex;
}

// Finds the node of a position, or creates its board and node as needed. Start has to be resolved
// first, so that it becomes node 0, where FindBest begins.
uint32_t StateGraph::Resolve(const Position& p)
{
    std::string key = KeyOf(p);
    auto it = boardIndex_.find(key);
    uint32_t boardIndex;
    if (it == boardIndex_.end()) {
        // The string must be in its final place before views of it are taken: the board and the
        // index both refer to its characters, and a short string keeps them inside the object.
        // Appending to a deque does not move the elements it holds.
        keys_.push_back(std::move(key));
        boardIndex = static_cast<uint32_t>(boards_.size());
        Board b;
        b.key = keys_.back();
        b.waiting = p.waiting;
        b.regionOf = std::make_unique<uint8_t[]>(kCellCount);
        std::memset(b.regionOf.get(), kNoRegion, kCellCount);
        boards_.push_back(std::move(b));
        boardIndex_.emplace(keys_.back(), boardIndex);
        bytes_ += StringBytes(keys_.back()) + HeapBytes(kCellCount) + kBoardEntryBytes;
    } else {
        boardIndex = it->second;
    }
    const Board& board = boards_[boardIndex];
    const uint8_t region = board.regionOf[p.tankCell];
    if (region == kNoRegion)
        return CreateNode(p, boardIndex, TurnDrawsFire(p));
    // In a plain region the facing is no part of the node, so any facing leads to the same one.
    if (nodes_[board.nodes[region]].facing == 0)
        return board.nodes[region];
    // Earlier nodes cannot hold this cell, because the first node made for it is the one noted in
    // regionOf.
    for (size_t i = region; i < board.nodes.size(); ++i) {
        const Node& n = nodes_[board.nodes[i]];
        if (n.facing == p.tankDir && n.cells[0] == p.tankCell)
            return board.nodes[i];
    }
    // The cell is already known to be exposed, so the test turn is not played again.
    return CreateNode(p, boardIndex, true);
}

void StateGraph::Expand(uint32_t nodeIndex)
{
    // An exposed node plays every key from its one facing, turns and
    // bumps included; a region's actions start facing their way.
    const uint8_t facing = nodes_[nodeIndex].facing;
    // The cell and facing given here are placeholders; each play below sets its own.
    const Position base = PositionOf(nodeIndex, nodes_[nodeIndex].cells[0], DirUp);
    std::vector<Action> actions;
    const size_t regionSize = nodes_[nodeIndex].cells.size();
    for (size_t i = 0; i < regionSize; ++i) {
        const uint8_t cell = nodes_[nodeIndex].cells[i];
        const uint8_t freeMask = nodes_[nodeIndex].free[i];
        for (int d = DirUp; d <= DirLeft; ++d) {
            for (int fire = 0; fire <= 1; ++fire) {
                if (facing != 0 && fire && d != facing)
                    continue;  // the one shot is played once
                // Free steps are walks inside the region and are priced by RegionCosts or
                // RegionMoves, not kept as actions.
                if (!fire && (freeMask & (1u << (d - 1))))
                    continue;
                // A bump: the tank at rest, facing a cell it cannot enter,
                // stays and nothing else moves. No need to play it.
                if (!fire && !base.waiting && facing == 0) {
                    const int to = Neighbour(cell, d);
                    if (to < 0 || !IsEnterableCode(base.objects[to]))
                        continue;
                }
                Position from = base;
                from.tankCell = cell;
                // A region's action starts with the tank already facing its way; the turn needed
                // for that is part of the walk. An exposed tank cannot turn for nothing, so there
                // the turn is an action in itself.
                from.tankDir = facing != 0 ? facing : static_cast<uint8_t>(d);
                const uint8_t key = fire ? uint8_t{KeyFire} : KeyOfDirection(d);
                const PlayResult r = play_.Play(from, key);
                Action a{};
                a.cell = cell;
                a.dir = static_cast<uint8_t>(d);
                a.fire = static_cast<uint8_t>(fire);
                a.moves = static_cast<uint8_t>(std::min<uint16_t>(r.moves, 255));
                a.shots = static_cast<uint8_t>(std::min<uint16_t>(r.shots, 255));
                if (r.outcome == PlayOutcome::Dead) {
                    // A deadly key leads nowhere and is not stored; only the fact that the tank
                    // can die is kept.
                    tankCanDie_ = true;
                    continue;
                }
                if (r.outcome == PlayOutcome::Endless)
                    continue;
                if (r.outcome == PlayOutcome::Won) {
                    // Zero stands for no win yet. It cannot be mistaken for a count, since the
                    // node being expanded already exists.
                    if (nodesToFirstWin_ == 0)
                        nodesToFirstWin_ = nodes_.size();
                    a.target = kWin;
                    actions.push_back(a);
                    continue;
                }
                if (r.after.waiting == base.waiting && r.after.tankCell == cell &&
                    (facing == 0 || r.after.tankDir == facing) && SameBoard(r.after, base))
                    continue;  // a bump or a shot that changed nothing
                // This may append new nodes, which is how the loop in Explore finds more to do.
                const uint32_t target = Resolve(r.after);
                if (target == kWin)
                    continue;  // no room: cannot happen on a 16 x 16 board
                a.target = target;
                a.targetCell = r.after.tankCell;
                a.targetDir = r.after.tankDir;
                actions.push_back(a);
            }
        }
    }
    Node& node = nodes_[nodeIndex];
    node.actions = std::move(actions);
    node.actions.shrink_to_fit();
    // Set with the actions in place: Explore and FindBest take this flag to mean that the action
    // list is complete.
    node.expanded = true;
    bytes_ += HeapBytes(node.actions.capacity() * sizeof(Action));
}

// Blocks owned by nodes, boards and long keys are counted in bytes_ as they are allocated. The
// containers are priced from their current sizes, so no call has to walk the graph.
size_t StateGraph::BytesUsed() const
{
    return bytes_ + searchBytes_ + DequeBytes(nodes_) + DequeBytes(boards_) + DequeBytes(keys_) +
           HeapBytes(boardIndex_.bucket_count() * sizeof(void*));
}

// Marks each cell that differs from the start in at least one known board. A cell that changes and
// later changes back is still marked if some resting board showed the change. The result covers as
// much as has been explored.
void StateGraph::ChangedCells(bool changed[kCellCount]) const
{
    std::fill(changed, changed + kCellCount, false);
    for (const Board& b : boards_)
        for (size_t i = 0; i + 3 <= b.key.size(); i += 3)
            changed[static_cast<uint8_t>(b.key[i])] = true;
}

AuditStatus StateGraph::Explore(const Limits& limits)
{
    if (nodes_.empty())
        Resolve(start_);
    AuditProgress progress;
    progress.bytesCap = limits.memoryCapBytes;
    // The node list is its own queue: Expand appends to the end while this loop moves on, so the
    // size is read anew each round. Nodes expanded by an earlier call are passed over, and a
    // stopped exploration can go on.
    for (size_t next = 0; next < nodes_.size(); ++next) {
        if (nodes_[next].expanded)
            continue;
        if (Stopped(limits))
            return AuditStatus::Cancelled;
        // Checked before each expansion, so the count can pass the cap by what one node adds.
        if (BytesUsed() >= limits.memoryCapBytes ||
            (limits.maxNodes != 0 && nodes_.size() >= limits.maxNodes))
            return AuditStatus::MemoryCapped;
        Expand(static_cast<uint32_t>(next));
        if (limits.progress && *limits.progress && next % 256 == 0) {
            progress.positions = nodes_.size();
            progress.bytesUsed = BytesUsed();
            progress.winSeen = nodesToFirstWin_ != 0;
            (*limits.progress)(progress);
        }
    }
    return AuditStatus::Complete;
}

// Counts the nodes from which no win can be reached. A node not yet expanded has no actions and
// would count as a dead end, so the number is meaningful only after Explore has returned Complete.
uint64_t StateGraph::CountDeadEnds() const
{
    // Reverse edges, then everything that reaches a win.
    const size_t n = nodes_.size();
    std::vector<uint32_t> start(n + 1, 0);
    for (const Node& node : nodes_)
        for (const Action& a : node.actions)
            if (a.target != kWin)
                ++start[a.target + 1];
    // Running sums turn the counts into offsets: the nodes leading to v stand in from[start[v]] up
    // to from[start[v + 1]]. With edges 0 to 1, 0 to 2 and 1 to 2, the counts 0 0 1 2 become 0 0 1
    // 3, so node 2 owns places 1 and 2.
    for (size_t i = 0; i < n; ++i)
        start[i + 1] += start[i];
    std::vector<uint32_t> from(start[n]);
    // A second copy serves as the write positions, because the search below still needs the
    // offsets unchanged.
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    std::vector<uint8_t> wins(n, 0);
    std::vector<uint32_t> queue;
    for (size_t i = 0; i < n; ++i) {
        for (const Action& a : nodes_[i].actions) {
            if (a.target == kWin) {
                if (!wins[i])
                    queue.push_back(static_cast<uint32_t>(i));
                wins[i] = 1;
            } else {
                from[fill[a.target]++] = static_cast<uint32_t>(i);
            }
        }
    }
    for (size_t q = 0; q < queue.size(); ++q) {
        const uint32_t v = queue[q];
        for (uint32_t e = start[v]; e < start[v + 1]; ++e) {
            if (!wins[from[e]]) {
                wins[from[e]] = 1;
                queue.push_back(from[e]);
            }
        }
    }
    // Each winning node entered the queue exactly once, so its length is their number.
    return n - queue.size();
}

// Finds the cheapest way from the entry state to the states of a region, where a state is the
// cell's place in the region times 4 plus the facing less one. With `wanted`, wantedCount must
// equal the number of marked states. The search ends once they are settled, and costs of unmarked
// states may then be too high or missing.
void StateGraph::RegionCosts(const Node& node, uint8_t entryCell, uint8_t entryDir,
                             std::vector<uint64_t>& cost, std::vector<int16_t>& from,
                             const uint8_t* wanted, int wantedCount) const
{
    const size_t states = node.cells.size() * 4;
    cost.assign(states, kUnreached);
    from.assign(states, -1);
    // Counting down from zero would never hit zero again, and the whole region would be searched
    // for nothing.
    if (wanted && wantedCount == 0)
        return;
    uint8_t local[kCellCount];
    std::memset(local, 0xFF, sizeof local);
    for (size_t i = 0; i < node.cells.size(); ++i)
        local[node.cells[i]] = static_cast<uint8_t>(i);
    // Inside a region there are two step weights, a turn (one key) and a
    // walk (a move and a key). Each of the two queues below then receives
    // its costs in rising order, so the cheaper of their two fronts is
    // always the next state to settle: the shortest paths with no heap.
    constexpr uint64_t kTurn = Cost(0, 0, 1), kWalk = Cost(1, 0, 1);
    std::vector<QueueItem>& turns = turnQueue_;
    std::vector<QueueItem>& walks = walkQueue_;
    turns.clear();
    walks.clear();
    size_t turnHead = 0, walkHead = 0;
    const int first = local[entryCell] * 4 + entryDir - 1;
    cost[first] = 0;
    turns.push_back({0, first});
    while (turnHead < turns.size() || walkHead < walks.size()) {
        const bool takeTurn =
            walkHead == walks.size() ||
            (turnHead < turns.size() && turns[turnHead].cost <= walks[walkHead].cost);
        const QueueItem item = takeTurn ? turns[turnHead++] : walks[walkHead++];
        // A state whose cost was lowered after it was queued is in the queues twice; the dearer
        // entry is dropped here.
        if (item.cost != cost[item.state])
            continue;
        const int s = item.state, i = s / 4, d = s % 4 + 1;
        // Settled: a state leaves the queues at its final cost only once.
        if (wanted && wanted[s] && --wantedCount == 0)
            break;
        for (int t = DirUp; t <= DirLeft; ++t) {
            const int u = i * 4 + t - 1;
            if (t != d && item.cost + kTurn < cost[u]) {
                cost[u] = item.cost + kTurn;
                from[u] = static_cast<int16_t>(s);
                turns.push_back({cost[u], u});
            }
        }
        // The tank can only walk the way it faces, so a change of direction always passes through
        // a turn.
        if (node.free[i] & (1u << (d - 1))) {
            const int u = local[Neighbour(node.cells[i], d)] * 4 + d - 1;
            if (item.cost + kWalk < cost[u]) {
                cost[u] = item.cost + kWalk;
                from[u] = static_cast<int16_t>(s);
                walks.push_back({cost[u], u});
            }
        }
    }
}

// Without keys every walk costs one move and turns are free, so a breadth-first pass reaches each
// cell at its lowest cost the first time. A cell enters the queue once, so kCellCount places are
// enough.
void StateGraph::RegionMoves(const Node& node, uint8_t entryCell, std::vector<uint64_t>& cost,
                             const uint8_t* wanted, int wantedCount) const
{
    cost.assign(node.cells.size(), kUnreached);
    if (wantedCount == 0)
        return;
    uint8_t local[kCellCount];
    for (size_t i = 0; i < node.cells.size(); ++i)
        local[node.cells[i]] = static_cast<uint8_t>(i);
    uint8_t queue[kCellCount];
    size_t head = 0, tail = 0;
    queue[tail++] = local[entryCell];
    cost[local[entryCell]] = 0;
    while (head < tail) {
        const uint8_t i = queue[head++];
        if (wanted[i] && --wantedCount == 0)
            return;
        for (int d = DirUp; d <= DirLeft; ++d) {
            if (!(node.free[i] & (1u << (d - 1))))
                continue;
            const uint8_t to = local[Neighbour(node.cells[i], d)];
            if (cost[to] == kUnreached) {
                cost[to] = cost[i] + Cost(1, 0, 0);
                queue[tail++] = to;
            }
        }
    }
}

// Repeats the region search without `wanted`, then follows the links back from the goal to the
// entry, whose link is -1. A tank facing up that goes two cells to the right gives RRR: one turn
// and two walks.
std::string StateGraph::RegionPath(const Node& node, uint8_t entryCell, uint8_t entryDir,
                                   uint8_t cell, uint8_t dir) const
{
    std::vector<uint64_t> cost;
    std::vector<int16_t> from;
    RegionCosts(node, entryCell, entryDir, cost, from);
    int s = -1;
    for (size_t i = 0; i < node.cells.size(); ++i)
        if (node.cells[i] == cell)
            s = static_cast<int>(i) * 4 + dir - 1;
    std::string letters;
    // Every step into a state, turn or walk, is the arrow of the new facing.
    while (s >= 0 && from[s] >= 0) {
        letters.push_back(KeyLetter(KeyOfDirection(s % 4 + 1)));
        s = from[s];
    }
    std::reverse(letters.begin(), letters.end());
    return letters;
}

StateGraph::Best StateGraph::FindBest(const Limits& limits, const SearchOptions& search)
{
    Best best;
    if (nodes_.empty()) {
        if (!search.expandOnDemand)
            return best;
        Resolve(start_);
    }
    struct Label {
        uint64_t cost;
        uint64_t parent;
        uint32_t action;
    };
    constexpr uint64_t kNone = ~uint64_t{0};
    // Node numbers have 32 bits, so state keys stay below 2 to the 42nd and cannot meet these two
    // values.
    const uint64_t winKey = kNone - 1;
    // The key field is filled, so a way that equals the bound in moves and shots passes whatever
    // its number of keys.
    const uint64_t bound =
        search.hasBound ? Cost(search.boundMoves, search.boundShots, kKeyMask) : kUnreached;
    std::unordered_map<uint64_t, Label> labels;
    using Item = std::pair<uint64_t, uint64_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    // The search's own tables: a hash entry per label (link, key, label),
    // the buckets, and the heap's room with half again for its growth.
    constexpr size_t kLabelBytes = HeapBytes(8 + sizeof(std::pair<const uint64_t, Label>));
    size_t heapRoom = 0;
    // The heap is charged at its largest size so far, because its vector keeps its room when items
    // leave.
    const auto countSearch = [&] {
        searchBytes_ = labels.size() * kLabelBytes +
                       HeapBytes(labels.bucket_count() * sizeof(void*)) +
                       heapRoom * sizeof(Item) * 3 / 2;
        peakBytes_ = std::max(peakBytes_, BytesUsed());
    };
    const auto push = [&](uint64_t cost, uint64_t key) {
        open.push({cost, key});
        heapRoom = std::max(heapRoom, open.size());
    };
    // Without keys to count, every state uses the same facing, so states that differ only in
    // facing merge.
    const uint64_t startKey =
        StateKey(0, start_.tankCell, search.wantKeys ? start_.tankDir : uint8_t{DirUp});
    labels[startKey] = {0, kNone, 0};
    push(0, startKey);
    std::vector<uint64_t> cost;
    std::vector<int16_t> from;
    bool won = false;
    size_t popped = 0;
    // Every end after the loop starts goes through here. The tables are emptied and searchBytes_
    // set back to zero, so that later calls on this graph are not charged for them.
    const auto stop = [&](AuditStatus why) {
        best.status = why;
        labels = {};
        open = {};
        searchBytes_ = 0;
        return best;
    };
    while (!open.empty()) {
        const auto [c, key] = open.top();
        open.pop();
        // A win counts when it is taken from the heap, not when it is first seen, since a cheaper
        // one could still turn up until then.
        if (key == winKey) {
            won = true;
            break;
        }
        // The search then ends as Complete with nothing found, which means no win within the
        // bound.
        if (c > bound)
            break;  // every score left is worse than the bound
        // The state was reached more cheaply after this item was pushed, and that newer item has
        // been handled already.
        if (labels[key].cost != c)
            continue;
        // Stop flags and memory are looked at on every 64th state, progress is reported on every
        // 4096th.
        if ((++popped & 63) == 0) {
            if (Stopped(limits))
                return stop(AuditStatus::Cancelled);
            countSearch();
            if (BytesUsed() >= limits.memoryCapBytes)
                return stop(AuditStatus::MemoryCapped);
            if (limits.progress && *limits.progress && (popped & 4095) == 0) {
                AuditProgress p;
                p.phase = AuditPhase::Scoring;
                p.positions = nodes_.size();
                p.bytesUsed = BytesUsed();
                p.bytesCap = limits.memoryCapBytes;
                (*limits.progress)(p);
            }
        }
        const auto nodeIndex = static_cast<uint32_t>(key >> 10);
        const auto entryCell = static_cast<uint8_t>((key >> 2) & 0xFF);
        const auto entryDir = static_cast<uint8_t>((key & 3) + 1);
        // Without expansion on demand the search keeps to the explored part, so after a capped
        // Explore the result is the best of that part only.
        if (!nodes_[nodeIndex].expanded) {
            if (!search.expandOnDemand)
                continue;
            countSearch();
            if (BytesUsed() >= limits.memoryCapBytes ||
                (limits.maxNodes != 0 && nodes_.size() >= limits.maxNodes))
                return stop(AuditStatus::MemoryCapped);
            Expand(nodeIndex);
        }
        const Node& node = nodes_[nodeIndex];
        uint8_t local[kCellCount];
        for (size_t i = 0; i < node.cells.size(); ++i)
            local[node.cells[i]] = static_cast<uint8_t>(i);
        // Only the states the actions start from need their walking cost.
        // Without keys to count, turning costs nothing at all, so the facing
        // drops out: a walk's cost is its moves, cell to cell. An exposed
        // node has no walk: each of its actions is one key from where it is.
        const int perCell = search.wantKeys ? 4 : 1;
        if (node.facing == 0) {
            uint8_t wanted[kCellCount * 4];
            std::memset(wanted, 0, node.cells.size() * perCell);
            int wantedCount = 0;
            for (const Action& a : node.actions) {
                uint8_t& w = wanted[local[a.cell] * perCell + (search.wantKeys ? a.dir - 1 : 0)];
                // Several actions can start from one state. Counting it once keeps the number
                // equal to the marks, which the early exit of the region search relies on.
                wantedCount += w == 0;
                w = 1;
            }
            if (search.wantKeys)
                RegionCosts(node, entryCell, entryDir, cost, from, wanted, wantedCount);
            else
                RegionMoves(node, entryCell, cost, wanted, wantedCount);
        }
        for (size_t ai = 0; ai < node.actions.size(); ++ai) {
            const Action& a = node.actions[ai];
            const uint64_t walk = node.facing != 0  ? 0
                                  : search.wantKeys ? cost[local[a.cell] * 4 + a.dir - 1]
                                                    : cost[local[a.cell]];
            if (walk == kUnreached)
                continue;
            // Arriving with 3 moves, walking 2 and then firing one shot at no move gives 5 moves
            // and 1 shot; the action itself adds one key when keys are counted.
            const uint64_t total = c + walk + Cost(a.moves, a.shots, search.wantKeys ? 1 : 0);
            if (total > bound)
                continue;
            const uint64_t target = a.target == kWin
                                        ? winKey
                                        : StateKey(a.target, a.targetCell,
                                                   search.wantKeys ? a.targetDir : uint8_t{DirUp});
            // The parent state and the action's place in its node are all that is needed to
            // rebuild the keys afterwards.
            auto [it, fresh] =
                labels.try_emplace(target, Label{total, key, static_cast<uint32_t>(ai)});
            if (!fresh) {
                if (total >= it->second.cost)
                    continue;
                it->second = Label{total, key, static_cast<uint32_t>(ai)};
            }
            push(total, target);
        }
    }
    // Taken before stop empties the tables, so the peak includes them at their final size.
    countSearch();
    if (!won)
        return stop(AuditStatus::Complete);
    const uint64_t total = labels[winKey].cost;
    best.found = true;
    best.moves = static_cast<uint16_t>(std::min<uint64_t>(total >> kMoveShift, 65535));
    best.shots =
        static_cast<uint16_t>(std::min<uint64_t>((total >> kShotShift) & kShotMask, 65535));
    if (search.wantKeys) {
        std::vector<std::string> pieces;
        std::vector<uint32_t> boardsOnWay;
        // Goes back from the win to the start, so the pieces come out last first and are joined in
        // reverse below. Each piece is the walk to where an action starts, then the action's own
        // key.
        for (uint64_t key = winKey; labels[key].parent != kNone; key = labels[key].parent) {
            const Label& l = labels[key];
            const auto nodeIndex = static_cast<uint32_t>(l.parent >> 10);
            const auto entryCell = static_cast<uint8_t>((l.parent >> 2) & 0xFF);
            const auto entryDir = static_cast<uint8_t>((l.parent & 3) + 1);
            const Node& node = nodes_[nodeIndex];
            const Action& a = node.actions[l.action];
            std::string piece = node.facing != 0
                                    ? std::string()
                                    : RegionPath(node, entryCell, entryDir, a.cell, a.dir);
            piece.push_back(a.fire ? 'F' : KeyLetter(KeyOfDirection(a.dir)));
            pieces.push_back(std::move(piece));
            boardsOnWay.push_back(node.board);
        }
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
            best.keys += *it;
        // Sorting brings equal boards together, so a layout passed through several times or in
        // several regions counts once.
        std::sort(boardsOnWay.begin(), boardsOnWay.end());
        best.layouts = static_cast<int>(std::unique(boardsOnWay.begin(), boardsOnWay.end()) -
                                        boardsOnWay.begin());
    }
    return stop(AuditStatus::Complete);
}

}  // namespace ZbGame::Audit
