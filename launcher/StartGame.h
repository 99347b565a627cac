// Starts the game as a process of its own and does not wait for it.
#pragma once

#include <string>

namespace Launcher {

// Starts executable (no arguments besides its own name) with workingFolder
// as its current directory. The game is started through an intermediate
// child that exits at once, so it is reparented and never left a zombie of
// the launcher. Returns false when the executable is missing or cannot run;
// then nothing is started.
bool StartDetached(const std::string& executable, const std::string& workingFolder);

}  // namespace Launcher
