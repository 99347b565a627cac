// Fills the player's game folder with the shipped files it lacks: the level
// file Zentrobox.lvl, the global score file Zentrobox.ghs, the Languages
// folder and the graphics sets (*.zbg). A file the player already has is
// never touched, except a level file or global score file byte-identical to
// one an earlier release shipped: that one is brought up to date, and the
// player's results move with their levels (SetUpgrade.h).
#pragma once

#include <string>

namespace Launcher {

// Creates gameFolder (and its parents) and copies every missing shipped file
// from dataFolder into it. Returns false when the game folder cannot be made;
// a file that cannot be copied is skipped and the rest still go.
bool PrepareGameFolder(const std::string& dataFolder, const std::string& gameFolder);

}  // namespace Launcher
