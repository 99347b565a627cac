// The helper's two questions to the player: save a dump at all, and where.
//
// ZENTROBOX_CRASH_SCRIPT answers both without a display (tests, automated
// runs): "no" declines; "yes:PATH" saves to PATH; "yes" saves under the
// proposed name in the documents folder; "yes:" cancels the save dialog.
// Without it the question is an SDL message box, and the place is chosen
// with the desktop's save dialog (zenity) when it is installed, otherwise
// confirmed in a second message box that offers the documents folder.
#pragma once

#include <string>

namespace Orbwright {

struct CrashScript {
    bool present = false;
    bool save = false;
    bool useProposed = false;
    std::string path;   // "" with save and !useProposed: the dialog was cancelled
};

CrashScript ParseCrashScript(const char* value);

// "Zentrobox has crashed..." with Yes and No; true for Yes. A box that cannot
// be shown counts as No.
bool AskToSaveDump();

// The path to write, or "" when the player cancels. proposedName is the
// file name to offer; documentsFolder is where its uniqueness was checked.
std::string ChooseDumpPath(const std::string& documentsFolder, const std::string& proposedName);

}  // namespace Orbwright
