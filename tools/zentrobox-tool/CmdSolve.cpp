// solve: the shortest key string that wins a level, by a breadth-first
// search over positions at rest, each step played on the real rules.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "tools/zentrobox-tool/Commands.h"
#include "tools/zentrobox-tool/HeadlessGame.h"

namespace ZbTool {
namespace {

constexpr long kDefaultMaxKeys = 200;
constexpr long kDefaultMaxStates = 200000;
constexpr long kMostKeys = 65000;  // the depth is kept in 16 bits
// One key plus everything it sets in motion; a longer chain is a loop.
constexpr int64_t kTicksPerKey = 20000;
constexpr uint8_t kAllKeys[] = {KeyUp, KeyRight, KeyDown, KeyLeft, KeyFire};

struct Node {
    BoardState state;
    int32_t parent;
    uint8_t key;
    uint16_t depth;
};

// What decides the future: the cells and the tank, not counters or sprites.
uint64_t PositionHash(const BoardState& s) {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(s.objects, sizeof s.objects);
    mix(s.floors, sizeof s.floors);
    mix(&s.tankX, sizeof s.tankX);
    mix(&s.tankY, sizeof s.tankY);
    mix(&s.tankDir, sizeof s.tankDir);
    mix(&s.tankWaiting, sizeof s.tankWaiting);
    return h;
}

// Plays one key from a position at rest; the outcome says what became of it.
RunResult PlayKey(ToolGame& game, const BoardState& from, uint8_t key) {
    game.StartFromPosition(from);
    game.host.deaths = 0;
    game.AppendKey(key);
    return RunUntilStop(game, kTicksPerKey);
}

bool ParseCount(const Args& args, size_t& i, long& value, std::string& error) {
    if (i + 1 >= args.size() || !ParseLevelNumber(args[i + 1], value) || value < 1) {
        error = args[i] + " needs a positive number";
        return false;
    }
    ++i;
    return true;
}

}  // namespace

int CmdSolve(const Args& args) {
    Args positional;
    long maxKeys = kDefaultMaxKeys;
    long maxStates = kDefaultMaxStates;
    std::string error;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--max-keys") {
            if (!ParseCount(args, i, maxKeys, error)) return Fail(error);
        } else if (args[i] == "--max-states") {
            if (!ParseCount(args, i, maxStates, error)) return Fail(error);
        } else if (args[i].starts_with("--")) {
            return Fail("unknown option " + args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    maxKeys = std::min(maxKeys, kMostKeys);
    if (positional.size() != 2) {
        return Fail("usage: zentrobox-tool solve FILE.lvl N [--max-keys K] [--max-states S]");
    }
    long number = 0;
    if (!ParseLevelNumber(positional[1], number)) {
        return Fail("level number expected, not \"" + positional[1] + "\"");
    }
    auto game = std::make_unique<ToolGame>();
    if (!LoadLevelForRun(*game, positional[0], number, error)) return Fail(error);
    game->listening = false;

    std::vector<Node> nodes;
    nodes.push_back(Node{game->board, -1, 0, 0});
    std::unordered_set<uint64_t> seen{PositionHash(game->board)};
    bool limited = false;

    for (size_t next = 0; next < nodes.size(); ++next) {
        if (nodes[next].depth >= maxKeys) {
            limited = true;
            break;
        }
        for (uint8_t key : kAllKeys) {
            const BoardState from = nodes[next].state;
            const RunResult r = PlayKey(*game, from, key);
            if (r.outcome == Outcome::Won) {
                std::string keys(1, LetterOfKey(key));
                for (int32_t i = static_cast<int32_t>(next); nodes[i].parent >= 0; i = nodes[i].parent) {
                    keys.insert(keys.begin(), LetterOfKey(nodes[i].key));
                }
                std::printf("%s\n", keys.c_str());
                return kExitOk;
            }
            if (r.outcome == Outcome::Dead || r.capped) continue;
            if (!seen.insert(PositionHash(game->board)).second) continue;
            if (static_cast<long>(nodes.size()) >= maxStates) {
                limited = true;
                continue;
            }
            nodes.push_back(Node{game->board, static_cast<int32_t>(next), key,
                                 static_cast<uint16_t>(nodes[next].depth + 1)});
        }
    }
    std::printf("no solution%s (%zu positions searched)\n",
                limited ? " within the limits" : ": every reachable position was searched",
                nodes.size());
    return kExitNotWon;
}

}  // namespace ZbTool
