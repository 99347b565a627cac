// Where the launcher finds the game and its shipped data: both are located
// from the launcher's own file, never through PATH or the working folder.
//   <prefix>/bin/zentrobox        the launcher (games/ in Debian's package)
//   <prefix>/bin/zentrobox-game   the game, beside it
//   <prefix>/share/zentrobox      the shipped level file, languages, sets,
//                                 found as ZB_DATA_FROM_PROGRAMS from bin/
#pragma once

#include <string>

namespace Launcher {

struct InstallLayout {
    std::string gameExecutable;
    std::string dataFolder;
};

// The folder holding the running executable (from /proc/self/exe), or "".
std::string OwnExecutableFolder();

// The layout for a launcher that lives in binFolder.
InstallLayout LayoutForBinFolder(const std::string& binFolder);

// The player's game folder: $XDG_DATA_HOME/Quillmarsh/Zentrobox (default
// ~/.local/share/...), the same folder the game mounts as "/User";
// "" when no home is known.
std::string PlayerGameFolder();

// The game's settings file, $XDG_CONFIG_HOME/Quillmarsh/Zentrobox/
// Settings.conf (default ~/.config/...); "" when no home is known.
std::string PlayerSettingsFile();

}  // namespace Launcher
