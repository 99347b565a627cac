// TestEvents: what the program shows, one line per event, for tests that
// drive the real window and wait for what they check instead of sleeping.
// When the environment variable ZENTROBOX_TEST_EVENTS names a file, each
// event appends one line to it at the moment the screen shows it; without
// the variable nothing is written and each event costs a flag test.
//
// The lines (words separated by one space; a title may hold spaces):
//   frame N                       the N-th frame was presented
//   box-shown dialog TEMPLATE     a dialog box is on screen (modal or not)
//   box-shown message TITLE       a message box is on screen
//   box-shown file TITLE          the file chooser is on screen
//   box-closed ... RESULT         that box is gone from the screen; the
//                                 words of its shown line, then its answer
//                                 as the last word: a dialog's end code, a
//                                 message box's button id (-1: none), the
//                                 file chooser's accepted or cancelled
//   moment-shown                  a timed moment (a death's flash, a win's
//                                 panel) holds the input; it is no box
//   moment-closed key|time        a key or click ended it, or its time did
//   level-loaded N                level N (from 1) is on the board
//   crosshair-done                the start's crosshair is gone (the next
//                                 frame shows the board without it)
//   rest MOVES SHOTS              the world came to rest after keys: every
//                                 key given so far is carried out
//   level-won MOVES SHOTS         the tank reached the flag (in test play too)
//   state KEY=VALUE ...           what the game shows changed: level, tank,
//                                 counters, flags and every box on screen
//                                 (app/StateLog.h; the last such line is the
//                                 state now)
//   asleep                        the window's loop waits for the next event
//                                 with no frame due: nothing on screen or in
//                                 the game changes until input (or a signal)
//   settled MS                    the frames that follow an event (input, a
//                                 window change, a box's notification) have
//                                 all run: what the events up to the one the
//                                 loop noticed at MS (WallClockMs) bring is
//                                 on screen
//   stalled                       the main thread is kept busy for good on
//                                 purpose (ZENTROBOX_TEST_STALL_PICKER)
//   session-end                   a loop of the window saw a termination
//                                 signal and ends the session (the watchdog,
//                                 which ends a stuck program, writes none)
// A box counts as shown once it has settled on screen, and as closed once
// a frame without it is on screen (or the window is gone).
#pragma once

#include <cstdint>
#include <string_view>

namespace Orbwright::TestEvents {

// True when the variable names a file (read once).
bool Enabled();
// Appends `line` and a newline with one write, so that a reader polling
// the file never sees half a line.
void Write(std::string_view line);
// Milliseconds since 1970 (the wall clock, as `date +%s%3N` prints it), so
// a test can tell the lines about its own input from earlier ones.
uint64_t WallClockMs();

}  // namespace Orbwright::TestEvents
