// Fills the player's game folder with the shipped files it lacks: the level
// file Zentrobox.lvl, the global score file Zentrobox.ghs, the Languages
// folder and the graphics sets (*.zbg). A file the player already has is
// never touched, except one byte-identical to what an earlier release
// shipped under its name (ShippedVersions.h): that one is brought up to date;
// for the level file the player's results move with their levels
// (SetUpgrade.h).
#pragma once

#include <span>
#include <string>
#include <vector>

namespace Launcher {

// Creates gameFolder (and its parents) and copies every missing shipped file
// from dataFolder into it. Returns false when the game folder cannot be made;
// a file that cannot be copied is skipped and the rest still go. Before
// that, an interrupted upgrade or editor save is completed (FileGroup.h)
// and temporaries that killed writers left for over a minute are removed.
// What went wrong, in the player's words, is added to `problems`.
bool PrepareGameFolder(const std::string& dataFolder, const std::string& gameFolder,
                       std::vector<std::string>* problems = nullptr);

struct EarlierDataFile;
// The same with the earlier versions of Languages/ and *.zbg given (the
// shipped table is kEarlierDataFiles, ShippedVersions.h).
bool PrepareGameFolder(const std::string& dataFolder, const std::string& gameFolder,
                       std::span<const EarlierDataFile> earlierData,
                       std::vector<std::string>* problems = nullptr);

// For the game started by hand: when workingFolder holds no level file
// (*.lvl) and programFolder is an installed layout (the shipped data lies at
// ZB_DATA_FROM_PROGRAMS from it, not beside the program as in a build
// tree), prepares the player's game folder as the launcher does and returns
// it; otherwise (or when it cannot be made) returns "".
std::string PlayerFolderForDirectStart(const std::string& workingFolder,
                                       const std::string& programFolder);

}  // namespace Launcher
