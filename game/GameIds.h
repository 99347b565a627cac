// The numbers the rules share with the shell, the dialogs and the tool:
// events the game raises, menu commands, sound ids and the death box's
// answers. Each has its home here and nowhere else.
#pragma once

#include <cstdint>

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

namespace Cmd {
inline constexpr int New = 101;
inline constexpr int Sound = 102;
inline constexpr int Animation = 104;
inline constexpr int Restart = 105;
inline constexpr int OpenDataFile = 108;
inline constexpr int RememberLastLevel = 109;
inline constexpr int Undo = 110;
inline constexpr int SavePosition = 111;
inline constexpr int RestorePosition = 112;
inline constexpr int AutoRecord = 115;
inline constexpr int SkipSolved = 116;
inline constexpr int SaveRecording = 117;
inline constexpr int LastLevelPlayed = 118;
inline constexpr int PreviousLevel = 119;
inline constexpr int RecordGame = 123;
inline constexpr int Replay = 124;
inline constexpr int DisableWarnings = 127;
inline constexpr int TunnelMarks = 128;
inline constexpr int PlaybackStepDone = 139;  // sent to the playback dialog
}  // namespace Cmd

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
