// solve: the best key string that wins a level, by the game's order (fewest
// moves, then fewest shots, then fewest keys), with the audit's compact
// search: positions at rest with the tank's free walking folded in, built
// only as the search reaches them, each key played on the real rules.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "game/audit/LevelAudit.h"
#include "tools/zentrobox-tool/Commands.h"
#include "tools/zentrobox-tool/HeadlessGame.h"

using namespace ZbGame;

namespace ZbTool {
namespace {

constexpr long kDefaultMaxKeys = 65000;
constexpr long kDefaultMaxStates = 0;      // no limit but the memory
constexpr long kDefaultMemoryMiB = 1024;   // as the audit's
constexpr long kMostMemoryMiB = 1L << 20;  // a terabyte: more is a typing error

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

int CmdSolve(const Args& args)
{
    Args positional;
    long maxKeys = kDefaultMaxKeys;
    long maxStates = kDefaultMaxStates;
    long memoryMiB = kDefaultMemoryMiB;
    std::string error;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--max-keys") {
            if (!ParseCount(args, i, maxKeys, error))
                return Fail(error);
        } else if (args[i] == "--max-states") {
            if (!ParseCount(args, i, maxStates, error))
                return Fail(error);
        } else if (args[i] == "--memory") {
            if (!ParseCount(args, i, memoryMiB, error) || memoryMiB > kMostMemoryMiB)
                return Fail("--memory needs a number of MiB from 1 to " +
                            std::to_string(kMostMemoryMiB));
        } else if (args[i].starts_with("--")) {
            return Fail("unknown option " + args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        return Fail("usage: zentrobox-tool solve FILE.lvl N [--max-keys K] [--max-states S] "
                    "[--memory MIB]");
    }
    long number = 0;
    if (!ParseLevelNumber(positional[1], number)) {
        return Fail("level number expected, not \"" + positional[1] + "\"");
    }
    auto game = std::make_unique<ToolGame>();
    if (!LoadLevelForRun(*game, positional[0], number, error))
        return Fail(error);
    const LevelRecord level = game->Session().level;
    game.reset();

    ZbGame::Audit::SolveLimits limits;
    limits.memoryCapBytes = static_cast<size_t>(memoryMiB) << 20;
    limits.maxPositions = static_cast<uint64_t>(maxStates);
    const ZbGame::Audit::SolveResult r = ZbGame::Audit::SolveLevel(level, limits);
    if (r.found && static_cast<long>(r.keys.size()) <= maxKeys) {
        std::printf("%s\n", r.keys.c_str());
        return kExitOk;
    }
    if (r.found)
        std::printf("no solution within the limits: the best takes %zu keys (%llu positions "
                    "searched)\n",
                    r.keys.size(), static_cast<unsigned long long>(r.positions));
    else
        std::printf("no solution%s (%llu positions searched)\n",
                    r.status == ZbGame::Audit::AuditStatus::Complete
                        ? ": every reachable position was searched"
                        : " within the limits",
                    static_cast<unsigned long long>(r.positions));
    return kExitNotWon;
}

}  // namespace ZbTool
