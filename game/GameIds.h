// The numbers the rules share with the shell, the dialogs and the tool:
// events the game raises, menu commands, sound ids, the dialog boxes'
// names and the death box's answers. Each has its home here and nowhere
// else. Message numbers are in game/MessageTable.h, settings keys in
// game/SettingKeys.h.
#pragma once

#include <cstdint>

namespace ZbGame {

// Events the game raises through GameHost::RaiseEvent (and the window's
// close request, which the shell handles the same way).
namespace GameEvent {
inline constexpr int Close = 16;
inline constexpr int NoFurtherLevel = 1025;
inline constexpr int TankDestroyed = 1026;
inline constexpr int NewBest = 1027;
inline constexpr int SaveRecording = 1028;
// The flag was reached in play (not in playback or a fast replay): raised
// after the win sound, before any box of the win flow.
inline constexpr int LevelWon = 1029;
}  // namespace GameEvent

// Menu commands (the menu bar's item ids) and the playback box's step.
namespace Command {
inline constexpr int New = 101, Sound = 102, Exit = 103, Animation = 104, Restart = 105,
                     LoadLevel = 106, SkipLevel = 107, OpenDataFile = 108, RememberLastLevel = 109,
                     Undo = 110, SavePosition = 111, RestorePosition = 112, ViewHighScores = 113,
                     PlaybackGame = 114, AutoRecord = 115, SkipCompleted = 116, SaveRecording = 117,
                     LastLevelPlayed = 118, PreviousLevel = 119, SizeSmall = 120, SizeMedium = 121,
                     SizeLarge = 122, RecordGame = 123, Replay = 124, ResumeRecording = 125,
                     PrintBoard = 126, DisableWarnings = 127, TunnelMarks = 128, ClassicLook = 129,
                     Redo = 130, Editor = 201, ChangeDifficulty = 225, ChangeGraphics = 226,
                     Hint = 301, English = 500, French = 501, About = 901, HelpIndex = 902,
                     Revisions = 904, GlobalHighScores = 906, QuickHelp = 907;
inline constexpr int PlaybackStepDone = 139;  // sent to the playback box
// Sent to the playback box when a key of the playback was carried out or
// its playing flag changed: the box shows the step and its button's state.
inline constexpr int PlaybackProgress = 147;
}  // namespace Command

namespace Snd {
inline constexpr int Bricks = 1, Fire = 2, Move = 3, Head = 4, Turn = 5, EndLevel = 6, Die = 7,
                     Anti1 = 8, Anti2 = 9, Deflect = 10, Laser2 = 11, Push2 = 12, Push1 = 13,
                     Rotate = 14, Push3 = 15, Sink = 16;
inline constexpr int Count = 16;
}  // namespace Snd

// The death box's two buttons, as its dialog ends with them.
namespace DeadBox {
inline constexpr int UndoLastMove = 61;
inline constexpr int Restart = 63;
}  // namespace DeadBox

// What the player chose after the tank was destroyed. NoBox: no box could
// be shown (or nobody is there to answer), the game stays stopped.
enum class DeathChoice { NoBox, UndoLastMove, Restart };

// The death box's result as a choice: its buttons, Cancel (Escape) as
// Restart, anything else (a box that could not be made) as NoBox.
DeathChoice DeathChoiceFromBox(intptr_t result);

// The dialog boxes, by template name. The shell opens boxes only through
// these, so a wrong name does not compile.
struct DialogName {
    const char* templateName;
};
namespace Box {
inline constexpr DialogName LevelPicker{"LOADLEV"};
inline constexpr DialogName Filter{"SEARCH"};
inline constexpr DialogName Difficulty{"DIFFBOX"};
inline constexpr DialogName NewHighScore{"HIGHBOX"};
inline constexpr DialogName HighScores{"HIGHLIST"};
inline constexpr DialogName GlobalScores{"GHIGHLIST"};
inline constexpr DialogName Graphics{"GRAPHBOX"};
inline constexpr DialogName Playback{"PLAYBOX"};
inline constexpr DialogName Recorder{"RECBOX"};
inline constexpr DialogName Win{"WINBOX"};
inline constexpr DialogName Dead{"DEADBOX"};
inline constexpr DialogName About{"ABOUTBOX"};
inline constexpr DialogName Revisions{"NEWSBOX"};
}  // namespace Box

}  // namespace ZbGame
