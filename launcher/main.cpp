// zentrobox: prepares the player's game folder and starts the game there.
// It answers --help and --version and refuses any other argument (status
// 2); without a display it says so on stderr and ends with status 1, as the
// game would only run unseen. Nothing is passed on to the game. What goes
// wrong on the way (a full or read-only folder, a file that is no file) is
// told to the player (TellPlayer.h); the game still starts when its level
// file is there. The exit code is 1 when the game could not be started.
#include "framework/core/CommandLine.h"
#include "framework/core/DisplayCheck.h"
#include "launcher/GameFolder.h"
#include "launcher/InstallLayout.h"
#include "launcher/StartGame.h"
#include "launcher/TellPlayer.h"

#include <sys/stat.h>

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
        Launcher::TellPlayer(Orbwright::NoDisplayMessage("zentrobox"), Launcher::Tone::Plain);
        return 1;
    }
    const std::string binFolder = Launcher::OwnExecutableFolder();
    const std::string gameFolder = Launcher::PlayerGameFolder();
    if (binFolder.empty() || gameFolder.empty())
        return 0;
    const Launcher::InstallLayout layout = Launcher::LayoutForBinFolder(binFolder);
    std::vector<std::string> problems;
    const bool ready = Launcher::PrepareGameFolder(layout.dataFolder, gameFolder, &problems);
    struct stat levels {};
    const bool playable = ready && stat((gameFolder + "/Zentrobox.lvl").c_str(), &levels) == 0;
    if (!playable)
        problems.push_back("The game is not started: it has no level file in " + gameFolder + ".");
    if (!problems.empty()) {
        std::string text;
        for (const std::string& line : problems)
            text += (text.empty() ? "" : "\n\n") + line;
        Launcher::TellPlayer(text);
    }
    if (!playable)
        return 1;
    Launcher::StartDetached(layout.gameExecutable, gameFolder);
    return 0;
}
