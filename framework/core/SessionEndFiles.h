// SessionEndFiles: what a sudden end of the session (a termination signal)
// must not lose, kept ready to be written at any moment.
//
// While the program runs it hands over, in slots, the bytes of what the
// end would otherwise lose (the game in progress, unsaved edits) with the
// path they go to. When the session ends the main loop writes them; when
// the main thread is stuck and never comes round, the watchdog writes them
// from its signal handler. The writer therefore uses only async-signal-safe
// calls (open, write, fsync, link, rename, unlink, access), and the slots
// are double-buffered, so that a handler never reads bytes being replaced.
//
// Each file goes to a temporary beside its path ("<name>.tmp-XXXXXX"), is
// flushed, then takes its name, so no half file is ever left under it.
//
// While the end of the session runs (SessionEndInProgress), nothing may
// open a box: the user interface reports what it would have shown instead.
#pragma once

#include <array>
#include <string>

namespace Orbwright {

enum class ReadyNaming {
    Replace,   // the file at the path is replaced whole
    FreeName,  // a file already there stays: "name (2).ext", "name (3).ext", ... instead
};

inline constexpr int kReadyFileSlots = 2;

struct ReadyFile {
    std::string path;
    ReadyNaming naming = ReadyNaming::Replace;
    std::string bytes;
    // What the watchdog writes on stderr before the path, in the program's
    // words: "Zentrobox: the game in progress was saved as ", and for a
    // failure "Zentrobox: the game in progress could not be saved as ".
    std::string savedText;
    std::string failedText;
};

// Main thread only. Keeps `file` ready in `slot` (0 .. kReadyFileSlots-1);
// cheap when it equals what is kept already. Does nothing once the end of
// the session has begun writing.
void KeepReady(int slot, const ReadyFile& file);
// Nothing to keep in `slot` any more.
void DropReady(int slot);

struct ReadyResult {
    bool attempted = false;  // a file was kept ready in the slot
    bool written = false;
    int error = 0;     // errno of the failure
    std::string path;  // the path written, or the one that failed
};

// Main thread, at the end of the session: writes every slot kept ready and
// not written yet (by the watchdog, say), and returns the results by slot.
std::array<ReadyResult, kReadyFileSlots> WriteReadyFiles();

// Async-signal-safe: writes every slot not written yet and tells each
// result on stderr (the texts of ReadyFile, the path, and the reason).
void WriteReadyFilesFromSignal();

// The end of the session: BeginSessionEnd is true for the first caller
// only (the one that runs it); SessionEndInProgress is true from then on.
bool BeginSessionEnd();
bool SessionEndInProgress();

// The short reason for an errno value, in English (async-signal-safe).
const char* ReadyFileReason(int error);

// Tests only: forgets every slot and the end of the session.
void ResetSessionEndFilesForTest();

}  // namespace Orbwright
