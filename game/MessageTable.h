// The message table: 167 numbered texts of 300 UTF-16 units each. Entries
// 0..56 have built-in English texts; the rest start empty and a language file
// may fill any entry.
#pragma once

#include <string>
#include <string_view>

namespace ZbGame {

inline constexpr int kMessageCount = 167;
inline constexpr int kMessageLength = 300;  // code units, terminator included
inline constexpr int kBuiltInMessageCount = 57;

// The built-in English text of entry n (0..56), or nullptr for other n.
const char16_t* BuiltInMessageText(int n);

struct MessageTable {
    char16_t text[kMessageCount][kMessageLength];

    MessageTable() { LoadDefaults(); }

    // Built-in texts into 0..56, every later entry emptied.
    void LoadDefaults();
    // Entry n as a string (empty for n out of range).
    std::u16string Get(int n) const;
    // The same as UTF-8, as the boxes show it.
    std::string Utf8(int n) const;
    // Replaces entry n, cut to 299 units. Out-of-range n is ignored.
    void Set(int n, std::u16string_view value);
};

// Message numbers the rules and the shell show.
namespace Msg {
inline constexpr int LevelFileMissing = 9;
inline constexpr int LevelFilesFilter = 10;
inline constexpr int PickLevelFile = 11;
inline constexpr int PlaybackFilesFilter = 12;
inline constexpr int SavePlaybackFile = 13;
inline constexpr int ErrorCaption = 14;
inline constexpr int OldHighScore = 15;
inline constexpr int ScoreMoves = 16;
inline constexpr int ScoreShots = 17;
inline constexpr int ScoreInitials = 18;
inline constexpr int BeatIt = 19;
inline constexpr int PlaybackLevel = 20;
inline constexpr int PlaybackRecordedBy = 21;
inline constexpr int PlaybackNotFound = 22;
inline constexpr int ContinueRecording = 23;
inline constexpr int PlayButton = 24;
inline constexpr int PauseButton = 25;
inline constexpr int OpenPlaybackFile = 27;
inline constexpr int HintCaption = 28;
inline constexpr int LevelNotSaved = 29;
inline constexpr int EditorTitle = 35;
inline constexpr int EditorCaption = 36;
inline constexpr int NotAGraphicsSet = 37;
inline constexpr int GraphicsBitmapsMissing = 38;
inline constexpr int OpenPlaybackForResume = 39;
inline constexpr int NoHint = 41;
inline constexpr int GameInProgressCaption = 44;
inline constexpr int GameInProgressText = 45;
inline constexpr int BeatButton = 46;
inline constexpr int AllButton = 47;
inline constexpr int CompletedCount = 48;
inline constexpr int DifficultySetLabel = 49;
inline constexpr int DifficultyLetters = 50;
inline constexpr int GraphicsFileMissing = 51;
inline constexpr int RecordingTitle = 52;
inline constexpr int EditorInstructions = 53;
inline constexpr int RevisionsCaption = 54;
inline constexpr int NoData = 122;  // from the language files only
}  // namespace Msg

}  // namespace ZbGame
