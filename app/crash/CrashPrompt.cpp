// Sections: the scripted answers; the question; the save dialog.
#include "app/crash/CrashPrompt.h"

#include "framework/core/UserFolders.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <vector>
#include <unistd.h>

// Passed to the child program, which needs the display and session variables to open its dialog.
extern char** environ;

namespace ZbApp {

namespace {

const char* const kQuestion =
    "Zentrobox has crashed.\n\nDo you want to save a crash dump to help fix the crash?";

enum : int { kButtonNo = 0, kButtonYes = 1 };

// Shows one box with two buttons; the first is the Enter default, the second
// the Escape one. -1 when no box can be shown.
int TwoButtonBox(Uint32 icon, const char* title, const char* text, const char* yes, const char* no)
{
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kButtonYes, yes},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kButtonNo, no},
    };
    // Zeroing leaves the parent window and colour scheme null, so SDL uses its defaults.
    SDL_MessageBoxData box{};
    box.flags = icon;
    box.title = title;
    box.message = text;
    box.numbuttons = 2;
    box.buttons = buttons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        return -1;
    return pressed;
}

// Returns an absolute path because execve does not search PATH; the first folder with an
// executable match wins.
std::string ExistingProgram(const char* name)
{
    for (const char* folder : {"/usr/bin", "/bin", "/usr/local/bin"}) {
        const std::string path = std::string(folder) + "/" + name;
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return {};
}

// Runs a program with fixed arguments and returns the first line it prints,
// "" when it fails or prints nothing (zenity's Cancel).
std::string FirstOutputLine(const std::vector<std::string>& argv)
{
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy dup2 makes as its
    // standard output does not inherit the flag.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return {};
    // Built before the fork, so the child has nothing left to allocate. The pointers borrow from
    // argv, and execve needs the closing null.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDERR_FILENO);
        execve(args[0], args.data(), environ);
        // Reached only when execve fails. _exit skips the exit handlers and buffered output copied
        // from the parent, which sees 127 as a failure.
        _exit(127);
    }
    // While the parent held this end open, the read below would never meet the end of the output.
    close(fds[1]);
    std::string output;
    char buffer[4096];
    for (;;) {
        // After a failed fork this gives 0 and ends the loop at once. Otherwise it reads to the
        // end, so a child with much to print cannot block on a full pipe.
        const ssize_t got = child > 0 ? read(fds[0], buffer, sizeof buffer) : 0;
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        output.append(buffer, static_cast<size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    if (child > 0)
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // Death by a signal counts as failure, like a non-zero exit code; any output is then
    // discarded.
    if (child <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const size_t end = output.find('\n');
    return end == std::string::npos ? output : output.substr(0, end);
}

std::string DesktopFolder()
{
    const std::string home = Orbwright::HomeDirectory();
    const std::string desktop = home.empty() ? std::string() : home + "/Desktop";
    // Falls back to the home folder when the desktop is missing or not writable; the result is
    // empty when there is no home either.
    return !desktop.empty() && access(desktop.c_str(), W_OK) == 0 ? desktop : home;
}

}  // namespace

// --- the scripted answers ------------------------------------------------------
CrashScript ParseCrashScript(const char* value)
{
    // A null value means no script. "yes" takes the proposed path, "yes:/tmp/a.dmp" saves to
    // /tmp/a.dmp, and any other text only marks the script as present.
    CrashScript script;
    if (!value)
        return script;
    script.present = true;
    const std::string text = value;
    if (text == "yes") {
        script.save = true;
        script.useProposed = true;
    } else if (text.compare(0, 4, "yes:") == 0) {
        script.save = true;
        script.path = text.substr(4);
    }
    return script;
}

// --- the question -------------------------------------------------------------------
CrashAnswer CrashPrompt::Ask()
{
    // Remembered because ChoosePath uses the same window, so Ask has to run first.
    ownWindow_ = window_.Open();
    if (ownWindow_)
        return window_.Ask(kQuestion) ? CrashAnswer::Yes : CrashAnswer::No;
    const int pressed = TwoButtonBox(SDL_MESSAGEBOX_ERROR, "Crash", kQuestion, "Yes", "No");
    if (pressed < 0)
        return CrashAnswer::NoWindow;
    return pressed == kButtonYes ? CrashAnswer::Yes : CrashAnswer::No;
}

// --- the save dialog ---------------------------------------------------------------
std::string CrashPrompt::ChoosePath(const std::string& documentsFolder,
                                    const std::string& proposedName)
{
    // Stays empty without a documents folder, which the branches below treat each in their own
    // way.
    const std::string inDocuments =
        documentsFolder.empty() ? std::string() : documentsFolder + "/" + proposedName;
    if (ownWindow_)
        return window_.ChooseSavePath(inDocuments.empty() ? proposedName : inDocuments);
    // The desktop's own chooser opens on the desktop, as the classic dialog
    // did, and asks before replacing a file.
    const std::string zenity = ExistingProgram("zenity");
    // An empty result covers both Cancel and a chooser that failed to run; neither falls through
    // to the box below.
    if (!zenity.empty()) {
        const std::string start = DesktopFolder();
        return FirstOutputLine(
            {zenity, "--file-selection", "--save", "--confirm-overwrite", "--title=Save Crash Dump",
             "--file-filter=Dump Files (*.dmp) | *.dmp",
             "--filename=" + (start.empty() ? proposedName : start + "/" + proposedName)});
    }
    // Without a chooser the player cannot type a path, so with no folder to propose there is
    // nothing to confirm.
    if (inDocuments.empty())
        return {};
    const std::string text = "The crash dump will be saved as\n\n" + inDocuments;
    // A box that cannot be shown returns -1, which is not Yes, so the result is empty as for
    // Cancel.
    return TwoButtonBox(SDL_MESSAGEBOX_INFORMATION, "Save Crash Dump", text.c_str(), "Save",
                        "Cancel") == kButtonYes
               ? inDocuments
               : std::string();
}

}  // namespace ZbApp
