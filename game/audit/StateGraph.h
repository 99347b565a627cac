// The graph of a level's positions at rest, and the cheapest way through it.
//
// A node is a board layout (stored as its difference from the start board)
// with the region the tank can walk freely: steps onto plain cells that
// change nothing, can be walked back the same way and draw no fire. Turning
// there is free. Everything else the tank does from a cell of the region, a
// shot or a step that starts something, is an action leading to another
// node (or to the win).
//
// A tank at rest in a gun's line is not shot until its next key: the guns
// look after every key, a turn or a bump included. That happens where
// nothing has looked yet, at a level's start. Such a position is a node of
// its own per facing, exposed: it has no free turn and no walk, and every
// key there (turns too) is played as an action. The best score is found by a shortest-path search
// that counts the walking inside each region: afterwards, over a graph explored whole, or on its
// own, building each node only when the search first reaches it, so that only the positions no
// dearer than the answer are made.
//
// Memory. BytesUsed() counts what the graph and a running search hold on
// the heap (the containers' room and each allocation's overhead), so the
// cap given in Limits bounds the process's growth, not only the payload.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/audit/LevelAudit.h"
#include "game/audit/RestingPlay.h"

namespace ZbGame::Audit {

class StateGraph {
public:
    StateGraph(RestingPlay& play, const Position& start);

    struct Limits {
        size_t memoryCapBytes = 0;
        const std::atomic<bool>* cancel = nullptr;
        const ProgressFn* progress = nullptr;
        const std::atomic<bool>* stop = nullptr;  // a second flag, which ends it alike
        uint64_t maxNodes = 0;                    // 0: no limit; else reached like the cap
    };

    // Explores breadth first from the start until every node is expanded,
    // the memory cap is reached or the audit is cancelled.
    AuditStatus Explore(const Limits& limits);

    uint64_t NodeCount() const { return nodes_.size(); }
    uint64_t NodesToFirstWin() const { return nodesToFirstWin_; }
    bool AnyWin() const { return nodesToFirstWin_ != 0; }
    bool TankCanDie() const { return tankCanDie_; }
    // What the graph holds now, with the search's tables while one runs,
    // and the most it held at once (as last counted).
    size_t BytesUsed() const;
    size_t PeakBytes() const { return std::max(peakBytes_, BytesUsed()); }
    // Cells that differ from the start board in some explored layout
    // (something moved, sank or burnt there).
    void ChangedCells(bool changed[kCellCount]) const;

    // Nodes from which no win can be reached (meaningful after a complete
    // exploration).
    uint64_t CountDeadEnds() const;

    struct Best {
        AuditStatus status = AuditStatus::Complete;
        bool found = false;
        uint16_t moves = 0, shots = 0;
        std::string keys;
        int layouts = 0;  // distinct board layouts on the way, start included
    };
    struct SearchOptions {
        // Expand the nodes the search reaches that Explore has not; without
        // it only the explored graph is searched.
        bool expandOnDemand = false;
        // Stop, found = false, once every score left is worse than this
        // (moves, shots); no bound when hasBound is false.
        bool hasBound = false;
        uint16_t boundMoves = 0, boundShots = 0;
        // The keys are needed (for the best line and its layouts, and as the
        // last tie-break). Without them only the score is searched: turns
        // cost no move, so the tank's facing drops out of the search.
        bool wantKeys = true;
    };
    // Fewest moves, then fewest shots, then fewest keys. status says whether
    // the search ran to its answer or was stopped by the cap or a cancel.
    Best FindBest(const Limits& limits) { return FindBest(limits, SearchOptions{}); }
    Best FindBest(const Limits& limits, const SearchOptions& search);

private:
    static constexpr uint32_t kWin = 0xFFFFFFFFu;
    static constexpr uint8_t kNoRegion = 0xFF;

    struct Action {
        uint32_t target;  // node index or kWin
        uint8_t cell;     // where the tank stands
        uint8_t dir;      // which way it faces
        uint8_t fire;     // 1: the fire key, 0: the arrow of `dir`
        uint8_t targetCell;
        uint8_t targetDir;
        uint8_t moves;
        uint8_t shots;
    };
    struct Node {
        uint32_t board;
        std::vector<uint8_t> cells;  // the region, first the cell it was entered by
        std::vector<uint8_t> free;   // per region cell: bit (dir - 1) = free step
        std::vector<Action> actions;
        bool expanded = false;
        // Exposed (see above): the one facing of its single cell; 0 for a
        // region.
        uint8_t facing = 0;
    };
    struct Board {
        std::string_view key;
        bool waiting;
        // Per cell: index into nodes, or kNoRegion. An exposed cell names
        // its first node; the nodes of its other facings follow in `nodes`.
        std::unique_ptr<uint8_t[]> regionOf;
        std::vector<uint32_t> nodes;
    };

    std::string KeyOf(const Position& p) const;
    Position PositionOf(uint32_t node, uint8_t cell, uint8_t dir) const;
    // The node holding position p, created (region and all) when new;
    // kWin when its board has no room for another region.
    uint32_t Resolve(const Position& p);
    uint32_t CreateNode(const Position& p, uint32_t board, bool exposed);
    bool FreeStep(const Position& at, int cell, int dir);
    // Whether a turn where the tank stands does more than turn it (a gun
    // in line fires at it).
    bool TurnDrawsFire(const Position& p);
    void Expand(uint32_t node);

    // Cheapest (moves, keys) from an entry to every (cell, dir) of a region.
    // With `wanted` (a flag per state, `wantedCount` of them set), it stops
    // once every wanted state has its cost; the others may be left unsettled.
    void RegionCosts(const Node& node, uint8_t entryCell, uint8_t entryDir,
                     std::vector<uint64_t>& cost, std::vector<int16_t>& from,
                     const uint8_t* wanted = nullptr, int wantedCount = 0) const;
    // The moves alone (turning free, the facing ignored) from an entry to
    // every cell of a region; stops once the `wanted` cells have theirs.
    void RegionMoves(const Node& node, uint8_t entryCell, std::vector<uint64_t>& cost,
                     const uint8_t* wanted, int wantedCount) const;
    std::string RegionPath(const Node& node, uint8_t entryCell, uint8_t entryDir, uint8_t cell,
                           uint8_t dir) const;

    // The two queues of RegionCosts, kept between calls for their room.
    struct QueueItem {
        uint64_t cost;
        int state;
    };
    mutable std::vector<QueueItem> turnQueue_, walkQueue_;

    RestingPlay& play_;
    Position start_;
    std::deque<std::string> keys_;
    std::unordered_map<std::string_view, uint32_t> boardIndex_;
    // Deques: growing them never copies what they hold, so the memory in
    // use never doubles for a moment.
    std::deque<Board> boards_;
    std::deque<Node> nodes_;
    uint64_t nodesToFirstWin_ = 0;
    bool tankCanDie_ = false;
    size_t bytes_ = 0;        // the nodes' and boards' own allocations
    size_t searchBytes_ = 0;  // the running search's tables
    size_t peakBytes_ = 0;
};

}  // namespace ZbGame::Audit
