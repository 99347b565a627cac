// solve: the shortest key string that wins a level, by a breadth-first
// search over positions at rest. Each step is one key played on the real
// rules by the audit's player, which also says what a position is.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/audit/RestingPlay.h"
#include "tools/zentrobox-tool/Commands.h"
#include "tools/zentrobox-tool/HeadlessGame.h"

using namespace ZbGame;

namespace ZbTool {
namespace {

using ZbGame::Audit::PlayOutcome;
using ZbGame::Audit::Position;

constexpr long kDefaultMaxKeys = 200;
constexpr long kDefaultMaxStates = 200000;
constexpr long kMostKeys = 65000;  // the depth is kept in 16 bits
// The order settles ties: of several solutions with the same length, the search prints the one it
// meets first when trying the keys in this order.
constexpr uint8_t kAllKeys[] = {KeyUp, KeyRight, KeyDown, KeyLeft, KeyFire};

// One position reached by the search, with the key that led to it. The parent is an index and not
// a pointer, so it stays good when the vector grows; -1 marks the start, whose key is never
// printed.
struct Node {
    Position position;
    int32_t parent;
    uint8_t key;
    uint16_t depth;
};

// The whole position is the key of the seen set: two positions are the same
// only when every cell and the tank are.
std::string PositionKey(const Position& p)
{
    std::string key(reinterpret_cast<const char*>(p.objects), sizeof p.objects);
    key.append(reinterpret_cast<const char*>(p.floors), sizeof p.floors);
    key.push_back(static_cast<char>(p.tankCell));
    key.push_back(static_cast<char>(p.tankDir));
    key.push_back(p.waiting ? 1 : 0);
    return key;
}

// On entry i stands on the option word, which the error message quotes. On success it is left on
// the value, so the caller's loop steps past both.
bool ParseCount(const Args& args, size_t& i, long& value, std::string& error)
{
    // ParseLevelNumber lets 0 through, hence the extra test. Its limit of nine digits keeps a
    // state count within the int32_t used for parent indices.
    if (i + 1 >= args.size() || !ParseLevelNumber(args[i + 1], value) || value < 1) {
        error = args[i] + " needs a positive number";
        return false;
    }
    ++i;
    return true;
}

}  // namespace

// The vector of nodes is both the queue and the history. New nodes go to the end while next walks
// from the front, so depth never falls along the vector and the first win found is a shortest one.
int CmdSolve(const Args& args)
{
    Args positional;
    long maxKeys = kDefaultMaxKeys;
    long maxStates = kDefaultMaxStates;
    std::string error;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--max-keys") {
            if (!ParseCount(args, i, maxKeys, error))
                return Fail(error);
        } else if (args[i] == "--max-states") {
            if (!ParseCount(args, i, maxStates, error))
                return Fail(error);
        } else if (args[i].starts_with("--")) {
            return Fail("unknown option " + args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    // A larger request is lowered without a message: --max-keys 100000 searches to 65000.
    maxKeys = std::min(maxKeys, kMostKeys);
    if (positional.size() != 2) {
        return Fail("usage: zentrobox-tool solve FILE.lvl N [--max-keys K] [--max-states S]");
    }
    long number = 0;
    if (!ParseLevelNumber(positional[1], number)) {
        return Fail("level number expected, not \"" + positional[1] + "\"");
    }
    auto game = std::make_unique<ToolGame>();
    if (!LoadLevelForRun(*game, positional[0], number, error))
        return Fail(error);
    ZbGame::Audit::RestingPlay play;
    std::vector<Node> nodes;
    nodes.push_back(Node{play.StartOf(game->level), -1, 0, 0});
    // The game object was needed only to load the record; the search plays on RestingPlay.
    game.reset();
    std::unordered_set<std::string> seen{PositionKey(nodes[0].position)};
    bool limited = false;

    for (size_t next = 0; next < nodes.size(); ++next) {
        // As depth never falls, all nodes after this one are at the limit too. With --max-keys 3,
        // depths 0 to 2 are expanded, so wins of up to three keys are found.
        if (nodes[next].depth >= maxKeys) {
            limited = true;
            break;
        }
        for (uint8_t key : kAllKeys) {
            const ZbGame::Audit::PlayResult r = play.Play(nodes[next].position, key);
            if (r.outcome == PlayOutcome::Won) {
                // The winning key has no node, so the string starts with it and the walk to the
                // start puts earlier keys in front: "F", then "RF", then "URF".
                std::string keys(1, LetterOfKey(key));
                for (int32_t i = static_cast<int32_t>(next); nodes[i].parent >= 0;
                     i = nodes[i].parent) {
                    keys.insert(keys.begin(), LetterOfKey(nodes[i].key));
                }
                std::printf("%s\n", keys.c_str());
                return kExitOk;
            }
            if (r.outcome != PlayOutcome::Rest)
                continue;
            // Marked as seen on first arrival, which is by a shortest way, so later arrivals add
            // nothing.
            if (!seen.insert(PositionKey(r.after)).second)
                continue;
            if (static_cast<long>(nodes.size()) >= maxStates) {
                // The search goes on after the limit, since a node already stored may still win
                // with its next key.
                limited = true;
                continue;
            }
            nodes.push_back(Node{r.after, static_cast<int32_t>(next), key,
                                 static_cast<uint16_t>(nodes[next].depth + 1)});
        }
    }
    std::printf("no solution%s (%zu positions searched)\n",
                limited ? " within the limits" : ": every reachable position was searched",
                nodes.size());
    return kExitNotWon;
}

}  // namespace ZbTool
