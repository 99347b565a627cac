// zentrobox: prepares the player's game folder and starts the game there.
// The command line is ignored and nothing is passed on; the exit code is 0
// whatever happens, and a failure says nothing.
#include "launcher/GameFolder.h"
#include "launcher/InstallLayout.h"
#include "launcher/StartGame.h"

int main()
{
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
