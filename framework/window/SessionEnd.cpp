#include "framework/window/SessionEnd.h"

#include "framework/core/SessionEndFiles.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <unistd.h>

namespace Orbwright {

namespace {

volatile std::sig_atomic_t g_requested = 0;
bool g_installed = false;

// The watchdog: a main thread that does not come round to a frame in time.
// What it would have saved is kept ready; write it from here, then end.
void OnWatchdog(int)
{
    WriteReadyFilesFromSignal();
    _exit(0);
}

void OnTerminationSignal(int)
{
    if (g_requested) {
        // Asked twice: the first request is evidently stuck.
        WriteReadyFilesFromSignal();
        _exit(0);
    }
    g_requested = 1;
    alarm(1);
}

}  // namespace

void InstallSessionEndHandlers()
{
    if (g_installed)
        return;
    g_installed = true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = OnWatchdog;
    sigaction(SIGALRM, &action, nullptr);
    action.sa_handler = OnTerminationSignal;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
}

bool SessionEndRequested()
{
    return g_requested != 0;
}

void EndSessionNow()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace Orbwright
