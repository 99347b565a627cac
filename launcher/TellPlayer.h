// The launcher's one way to tell the player something: a message box when
// there is a display to show it on, standard error otherwise (and when the
// box cannot be shown). Everything the launcher says goes through here.
#pragma once

#include <string>

namespace Launcher {

// A problem shows an error box; plain text goes to stderr as it is, without
// the program's name in front (the text names it).
enum class Tone { Information, Problem, Plain };

// Shows the text (lines separated by "\n") with the launcher's title.
// Returns when the player has closed the box.
void TellPlayer(const std::string& text, Tone tone = Tone::Problem);

// Why a write failed, in the player's words: "the disk is full", "the
// folder is read-only, or you may not write there", or the system's words.
std::string FailureWords(int errorCode);

// True when a message box could be shown here (DISPLAY or WAYLAND_DISPLAY
// is set and the build has a box to show).
bool CanShowBox();

}  // namespace Launcher
