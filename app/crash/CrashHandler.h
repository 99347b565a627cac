// The game's crash handler. Installed once, first thing in main():
//
//     ZbApp::InstallCrashHandler(ZbApp::DefaultCrashHelperPath().c_str());
//
// On SIGSEGV, SIGBUS, SIGILL, SIGFPE or SIGABRT the handler (running on an
// alternate stack, so a stack overflow is caught too) uninstalls itself,
// starts the helper program with the crash record on its standard input,
// lets the helper trace this process and waits for it. The helper asks the
// player whether to save a crash dump and writes it. Then the signal takes
// its normal course and the process ends as it would have without us.
#pragma once

#include <string>

namespace ZbApp {

// Returns false (and installs nothing) when helperPath is not an executable
// file or the handlers cannot be set. Calling it again replaces the helper.
bool InstallCrashHandler(const char* helperPath);

// The game's window, for the helper's windows to stand over (transient for
// it, on X11): the game names it once its window exists, and the helper,
// which inherits the game's environment, reads it from this variable.
inline constexpr const char* kCrashParentWindowVariable = "ZENTROBOX_CRASH_PARENT_WINDOW";
void SetCrashParentWindow(unsigned long x11Window);

// zentrobox-crash-helper next to the running program (the build's run
// folder), else in ../libexec/zentrobox (an installed tree); "" if neither.
std::string DefaultCrashHelperPath();

}  // namespace ZbApp
