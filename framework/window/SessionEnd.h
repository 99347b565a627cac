// SessionEnd: the termination signals a desktop session sends its programs
// (SIGTERM at logout or shutdown, SIGHUP when the terminal or session goes,
// SIGINT from Ctrl+C in a terminal) end the program promptly, whatever box
// is open, without asking.
//
// The handlers only note the request and wake the window's loops, which may
// be asleep until the next event: a thread waits for the handler's byte on a
// pipe and puts an event into SDL's queue. The loops (the main loop and
// every modal frame) then see the request at once, let the program keep what
// it would otherwise lose, and end the process with exit code 0. Should the
// main thread be stuck where no frame runs, the watchdog writes, a second
// after the signal, what the program keeps ready (SessionEndFiles.h) and
// ends the process with 0; so does a second signal.
#pragma once

#include <cstdint>

namespace Orbwright {

// Installs the handlers and keeps SDL from installing its own (which turn
// SIGINT and SIGTERM into a close request that a question can hold up).
// Call before SDL_Init; calling again does nothing.
void InstallSessionEndHandlers();

// From SDL's start to its end: a signal (also one that came before the call)
// pushes an event of `eventType` (from SDL_RegisterEvents), which wakes a
// loop waiting for events. Stop joins the thread; both are for the thread
// that runs SDL's events.
bool StartSessionEndWaker(uint32_t eventType);
void StopSessionEndWaker();

// True once one of the signals has arrived.
bool SessionEndRequested();

// Ends the process at once with exit code 0 (after flushing stdio), without
// running destructors: the stack may be deep inside a modal box.
[[noreturn]] void EndSessionNow();

}  // namespace Orbwright
