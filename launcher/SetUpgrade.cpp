#include "launcher/SetUpgrade.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "framework/io/AtomicFile.h"
#include "game/GameTypes.h"
#include "game/format/LevelFormat.h"
#include "game/format/ScoreFormat.h"

using namespace ZbGame;

namespace Launcher {

namespace {

bool ReadFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad())
        return false;
    bytes = all.str();
    return true;
}

bool SameBoard(const LevelRecord& a, const LevelRecord& b)
{
    return std::memcmp(a.board, b.board, sizeof a.board) == 0;
}

}  // namespace

uint64_t Fnv1a64(std::string_view bytes)
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes)
        h = (h ^ c) * 0x100000001b3ull;
    return h;
}

bool IsOneOf(std::string_view bytes, std::span<const FileVersion> versions)
{
    const uint64_t hash = Fnv1a64(bytes);
    for (const FileVersion& v : versions)
        if (v.size == bytes.size() && v.fnv1a == hash)
            return true;
    return false;
}

std::string MoveScoreRecords(std::string_view oldLevels, std::string_view oldScores,
                             std::string_view newLevels)
{
    std::vector<LevelRecord> before, after;
    std::vector<ScoreRecord> results;
    std::string tail;
    SplitLevelFile(oldLevels, before, tail);
    SplitLevelFile(newLevels, after, tail);
    SplitScoreFile(oldScores, results, tail);
    std::vector<ScoreRecord> moved(after.size());
    std::vector<bool> taken(after.size(), false);
    size_t used = 0;
    for (size_t i = 0; i < before.size() && i < results.size(); ++i) {
        if (!IsSolved(results[i]))
            continue;
        for (size_t j = 0; j < after.size(); ++j) {
            if (taken[j] || !SameBoard(after[j], before[i]))
                continue;
            taken[j] = true;
            moved[j] = results[i];
            used = std::max(used, j + 1);
            break;
        }
    }
    moved.resize(used);
    return JoinScoreFile(moved, {});
}

bool UpgradeLevelSet(const std::string& dataFolder, const std::string& gameFolder,
                     std::span<const FileVersion> earlier)
{
    std::string shipped, mine;
    if (!ReadFile(dataFolder + "/Zentrobox.lvl", shipped) ||
        !ReadFile(gameFolder + "/Zentrobox.lvl", mine))
        return false;
    if (mine == shipped || !IsOneOf(mine, earlier))
        return false;

    std::string scores;
    const bool hasScores = ReadFile(gameFolder + "/Zentrobox.hs", scores);
    if (hasScores && !Orbwright::WriteFileAtomically(gameFolder + "/Zentrobox.hs.before-update",
                                                     scores, nullptr))
        return false;

    Orbwright::AtomicFileWriter levels, results;
    if (!levels.Prepare(gameFolder + "/Zentrobox.lvl", shipped, nullptr))
        return false;
    if (hasScores && !results.Prepare(gameFolder + "/Zentrobox.hs",
                                      MoveScoreRecords(mine, scores, shipped), nullptr))
        return false;
    if (!levels.Commit(nullptr))
        return false;
    return !hasScores || results.Commit(nullptr);
}

bool UpgradeFile(const std::string& dataFolder, const std::string& gameFolder,
                 const std::string& name, std::span<const FileVersion> earlier)
{
    std::string shipped, mine;
    if (!ReadFile(dataFolder + "/" + name, shipped) || !ReadFile(gameFolder + "/" + name, mine))
        return false;
    if (mine == shipped || !IsOneOf(mine, earlier))
        return false;
    return Orbwright::WriteFileAtomically(gameFolder + "/" + name, shipped, nullptr);
}

}  // namespace Launcher
