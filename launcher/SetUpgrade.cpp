/*
 * Replaces outdated shipped files in the player's folder. Both upgrade functions read the shipped
 * and the player's file whole, stop unless the player's copy is recognised by IsOneOf, and write
 * through the atomic file helpers. The level set needs more, since score records are tied to
 * levels by position: MoveScoreRecords reorders them before the new files are committed.
 */
#include "launcher/SetUpgrade.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "framework/io/AtomicFile.h"
#include "game/GameTypes.h"

using namespace ZbGame;

namespace Launcher {

namespace {

constexpr size_t kLevelSize = sizeof(LevelRecord);
constexpr size_t kScoreSize = sizeof(ScoreRecord);

bool ReadFile(const std::string& path, std::string& bytes)
{
    // An empty file still counts as read: inserting no characters sets the fail bit on the output
    // stream, not on this one.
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

// The board is the first kCellCount bytes of a level record, so levels that differ only in later
// bytes still match. The index must be below the number of whole records.
std::string_view BoardOf(std::string_view levels, size_t index)
{
    return levels.substr(index * kLevelSize, kCellCount);
}

}  // namespace

uint64_t Fnv1a64(std::string_view bytes)
{
    uint64_t h = 0xcbf29ce484222325ull;
    // The unsigned type keeps bytes above 0x7F from being sign-extended into the upper bits of the
    // hash; the product wraps modulo 2^64.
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
    const size_t oldCount = oldLevels.size() / kLevelSize;
    const size_t newCount = newLevels.size() / kLevelSize;
    std::string moved(newCount * kScoreSize, '\0');
    std::vector<bool> taken(newCount, false);
    size_t used = 0;
    // A score file may be shorter than the level set; the loop ends at its last whole record.
    for (size_t i = 0; i < oldCount && (i + 1) * kScoreSize <= oldScores.size(); ++i) {
        const std::string_view record = oldScores.substr(i * kScoreSize, kScoreSize);
        if (record[0] == 0 && record[1] == 0)
            continue;  // not solved
        for (size_t j = 0; j < newCount; ++j) {
            // A slot takes one record, so repeated boards fill successive slots. If old levels A,
            // B, C have A and C solved and the new order is D, C, A, E, then C's record goes to
            // slot 1 and A's to slot 2; slot 0 stays zero and the result ends after three records.
            if (taken[j] || BoardOf(newLevels, j) != BoardOf(oldLevels, i))
                continue;
            taken[j] = true;
            std::memcpy(moved.data() + j * kScoreSize, record.data(), kScoreSize);
            used = std::max(used, (j + 1) * kScoreSize);
            break;
        }
    }
    moved.resize(used);
    return moved;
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
    // The backup must be written before any replacement, as moving the records can drop some.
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
