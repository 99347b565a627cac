// zentrobox: prepares the player's game folder and starts the game there.
// It answers --help and --version and refuses any other argument (status
// 2); without a display it says so on stderr and ends with status 1, as the
// game would only run unseen. Otherwise the exit code is 0 and nothing is
// passed on to the game.
#include "framework/core/CommandLine.h"
#include "framework/core/DisplayCheck.h"
#include "launcher/GameFolder.h"
#include "launcher/InstallLayout.h"
#include "launcher/StartGame.h"

#include <cstdio>

int main(int argc, char** argv)
{
    int exitCode = 0;
    if (!Orbwright::HandleCommandLine(
            argc, argv,
            {"zentrobox", ZB_VERSION,
             "Starts Zentrobox, a turn-based laser logic puzzle, in the player's game folder,\n"
             "which it first fills with the shipped level file, languages and graphics sets."},
            &exitCode))
        return exitCode;
    if (!Orbwright::DisplayNamed()) {
        std::fprintf(stderr, "%s\n", Orbwright::NoDisplayMessage("zentrobox").c_str());
        return 1;
    }
    const std::string binFolder = Launcher::OwnExecutableFolder();
    const std::string gameFolder = Launcher::PlayerGameFolder();
    if (binFolder.empty() || gameFolder.empty())
        return 0;
    const Launcher::InstallLayout layout = Launcher::LayoutForBinFolder(binFolder);
    if (!Launcher::PrepareGameFolder(layout.dataFolder, gameFolder))
        return 0;
    Launcher::StartDetached(layout.gameExecutable, gameFolder);
    return 0;
}
