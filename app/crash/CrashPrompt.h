// The helper's two questions to the player: save a dump at all, and where.
//
// ZENTROBOX_CRASH_SCRIPT answers both without a display (tests, automated
// runs): "no" declines; "yes:PATH" saves to PATH; "yes" saves under the
// proposed name in the documents folder; "yes:" cancels the save dialog.
// Without it the question is asked in the helper's own window (CrashWindow),
// which needs nothing but a display; only when that cannot be made do the
// desktop's means follow: SDL's message box for the question, zenity's save
// dialog (or a second message box offering the documents folder) for the
// place. When no window at all can be shown, the caller saves under the
// proposed name in the documents folder without asking.
#pragma once

#include "app/crash/CrashWindow.h"

#include <string>

namespace ZbApp {

struct CrashScript {
    bool present = false;
    bool save = false;
    bool useProposed = false;
    std::string path;  // "" with save and !useProposed: the dialog was cancelled
};

CrashScript ParseCrashScript(const char* value);

enum class CrashAnswer { Yes, No, NoWindow };

class CrashPrompt {
public:
    // "Zentrobox has crashed..." with Yes and No.
    CrashAnswer Ask();

    // After Yes: the path to write, or "" when the player cancels.
    // proposedName is the file name to offer; documentsFolder is where its
    // uniqueness was checked.
    std::string ChoosePath(const std::string& documentsFolder, const std::string& proposedName);

private:
    CrashWindow window_;
    bool ownWindow_ = false;
};

}  // namespace ZbApp
