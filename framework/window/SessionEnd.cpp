#include "framework/window/SessionEnd.h"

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
void OnWatchdog(int)
{
    _exit(0);
}

void OnTerminationSignal(int)
{
    if (g_requested)
        _exit(0);  // asked twice: the first request is evidently stuck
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
