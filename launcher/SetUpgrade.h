// Bringing a player's copy of the shipped level set up to date. A copy is
// replaced only when it is byte-identical to an earlier shipped version
// (ShippedVersions.h); the player's results in Zentrobox.hs then move with
// their levels, matched by board, so no record points at another level.
// Results of levels the new set no longer has stay in the backup copy
// Zentrobox.hs.before-update. Nothing changes when anything fails.
#pragma once

#include <span>
#include <string>

#include "launcher/ShippedVersions.h"

namespace Launcher {

// The score records of `oldLevels` (whole 576-byte records) moved to the
// positions of the same boards in `newLevels`; a level with no match loses
// its record, a new level starts empty. Trailing empty records are dropped.
std::string MoveScoreRecords(std::string_view oldLevels, std::string_view oldScores,
                             std::string_view newLevels);

// Replaces gameFolder/Zentrobox.lvl by dataFolder/Zentrobox.lvl when the
// player's copy is one of `earlier`, moving Zentrobox.hs along. True when
// the set was replaced.
bool UpgradeLevelSet(const std::string& dataFolder, const std::string& gameFolder,
                     std::span<const FileVersion> earlier);

// Replaces gameFolder/name by dataFolder/name when the player's copy is
// one of `earlier`. True when it was replaced.
bool UpgradeFile(const std::string& dataFolder, const std::string& gameFolder,
                 const std::string& name, std::span<const FileVersion> earlier);

}  // namespace Launcher
