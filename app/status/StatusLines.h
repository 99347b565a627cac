// The status block shown below the control panel: the lines that describe
// the loaded level and the attempt, built from the game state and the
// message table (so a language switch changes them too).
//
// BuildStatus is a pure function: no file access, no drawing. The best
// stored result comes in as a score record (moves 0 = not solved); see
// StatusModel for where it comes from without reading a file every frame.
#pragma once

#include "game/GameTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZbGame {
class CZbox;
}  // namespace ZbGame

namespace ZbApp::Status {

// What a line says; the drawer picks its look from this.
enum class StatusRole {
    LevelNumber,  // message 42 + number ("Zentrobox Level #12")
    LevelName,    // the level's name + its difficulty (message 30..34)
    Author,       // the level's author
    Counters,     // message 16 + moves + message 17 + shots
    Best,         // old-score line of the new-high-score box (15, 17, 18)
    Recording,    // message 52, while recording is on
    Playback,     // message 24 or 25 without its mnemonic, with the step counter
    Welcome,      // the first start's pointer to quick help (not from BuildStatus)
    NextStep,     // how to go on where play stopped (not from BuildStatus)
    Notice,       // a line shown for a while (not from BuildStatus)
    Par,          // the par of the level in play, "par 22 / 0" (not from BuildStatus)
    Progress,     // "3 of 40 solved" for the level file (not from BuildStatus)
    Warning,      // what is wrong with a board in the editor (not from BuildStatus)
};

struct StatusLine {
    StatusRole role = StatusRole::LevelNumber;
    std::string text;  // UTF-8, one line, never malformed
    bool operator==(const StatusLine&) const = default;
};

struct StatusLines {
    std::vector<StatusLine> lines;  // top to bottom; empty when no level is loaded
    bool operator==(const StatusLines&) const = default;

    // The line of that role, or null when it is not shown.
    const StatusLine* Find(StatusRole role) const;
};

// The lines for the current state. `best` is the stored record of the
// loaded level (moves 0: not solved, no best line).
StatusLines BuildStatus(const ZbGame::CZbox& game, const ZbGame::ScoreRecord& best);

// The pieces a line may be broken between when it is wider than the block:
// words of the level's name and author, and whole fields ("M: 57", " S: 12",
// " I: ABC", the difficulty, the recording mark). Joined they give the text;
// a drawer never splits a piece (it shrinks one that is wider than a row).
std::vector<std::string> LineItems(const ZbGame::CZbox& game, const StatusLine& line);

// Suggested text colour (0xAARRGGBB) for a role, readable on the light
// grey (195, 195, 195) the window is cleared with (the classic look).
uint32_t RoleColour(StatusRole role);
// The same on the game look's navy (0xFF16243E), at least 4.5 : 1.
uint32_t RoleColourOnNavy(StatusRole role);

// A menu text without its mnemonic marks: "&Play" -> "Play", "&&" -> "&".
std::string WithoutMnemonic(const std::string& text);

}  // namespace ZbApp::Status
