// The graph of a level's positions at rest, and the cheapest way through it.
//
// A node is a board layout (stored as its difference from the start board)
// with the region the tank can walk freely: steps onto plain cells that
// change nothing, can be walked back the same way and draw no fire. Turning
// is free. Everything else the tank does from a cell of the region, a shot
// or a step that starts something, is an action leading to another node
// (or to the win). The best score is found afterwards by a shortest-path
// search that counts the walking inside each region.
#pragma once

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
    };

    // Explores breadth first from the start until every node is expanded,
    // the memory cap is reached or the audit is cancelled.
    AuditStatus Explore(const Limits& limits);

    uint64_t NodeCount() const { return nodes_.size(); }
    uint64_t NodesToFirstWin() const { return nodesToFirstWin_; }
    bool AnyWin() const { return nodesToFirstWin_ != 0; }
    bool TankCanDie() const { return tankCanDie_; }
    size_t BytesUsed() const { return bytes_; }

    // Nodes from which no win can be reached (meaningful after a complete
    // exploration).
    uint64_t CountDeadEnds() const;

    struct Best {
        bool found = false;
        uint16_t moves = 0, shots = 0;
        std::string keys;
        int layouts = 0;  // distinct board layouts on the way, start included
    };
    // Fewest moves, then fewest shots, then fewest keys.
    Best FindBest(const Limits& limits);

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
    };
    struct Board {
        std::string_view key;
        bool waiting;
        std::unique_ptr<uint8_t[]> regionOf;  // per cell: index into nodes, or kNoRegion
        std::vector<uint32_t> nodes;
    };

    std::string KeyOf(const Position& p) const;
    Position PositionOf(uint32_t node, uint8_t cell, uint8_t dir) const;
    // The node holding position p, created (region and all) when new;
    // kWin when its board has no room for another region.
    uint32_t Resolve(const Position& p);
    uint32_t CreateNode(const Position& p, uint32_t board);
    bool FreeStep(const Position& at, int cell, int dir);
    void Expand(uint32_t node);

    // Cheapest (moves, keys) from an entry to every (cell, dir) of a region.
    void RegionCosts(const Node& node, uint8_t entryCell, uint8_t entryDir,
                     std::vector<uint64_t>& cost, std::vector<int16_t>& from) const;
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
    std::vector<Board> boards_;
    std::vector<Node> nodes_;
    uint64_t nodesToFirstWin_ = 0;
    bool tankCanDie_ = false;
    size_t bytes_ = 0;
};

}  // namespace ZbGame::Audit
