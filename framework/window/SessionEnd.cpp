#include "framework/window/SessionEnd.h"

#include "framework/core/SessionEndFiles.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <initializer_list>
#include <thread>
#include <unistd.h>

namespace Orbwright {

namespace {

volatile std::sig_atomic_t g_requested = 0;
bool g_installed = false;
// The handlers write kWake into the pipe, StopSessionEndWaker kStop; the
// waker thread reads them. The write end never blocks: a full pipe already
// holds a wake-up.
int g_pipe[2] = {-1, -1};
constexpr char kWake = 1, kStop = 0;
std::thread g_waker;

void WriteToWaker(char byte)
{
    if (g_pipe[1] < 0)
        return;
    const int saved = errno;
    ssize_t written;
    do
        written = write(g_pipe[1], &byte, 1);
    while (written < 0 && errno == EINTR);
    errno = saved;
}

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
    WriteToWaker(kWake);
}

}  // namespace

void InstallSessionEndHandlers()
{
    if (g_installed)
        return;
    g_installed = true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (pipe2(g_pipe, O_CLOEXEC) == 0)
        fcntl(g_pipe[1], F_SETFL, fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
    else
        g_pipe[0] = g_pipe[1] = -1;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = OnWatchdog;
    sigaction(SIGALRM, &action, nullptr);
    action.sa_handler = OnTerminationSignal;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
}

bool StartSessionEndWaker(uint32_t eventType)
{
    if (g_pipe[0] < 0 || g_waker.joinable())
        return false;
    g_waker = std::thread([eventType] {
        for (;;) {
            char byte = kStop;
            const ssize_t got = read(g_pipe[0], &byte, 1);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0 || byte == kStop)
                return;
            SDL_Event event{};
            event.type = eventType;
            SDL_PushEvent(&event);
        }
    });
    return true;
}

void StopSessionEndWaker()
{
    if (!g_waker.joinable())
        return;
    WriteToWaker(kStop);
    g_waker.join();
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
