// CommandHandler: every numbered command of the menu bar, the keys and the
// event flows. Commands act on the game object, the menu check marks and
// the settings store; boxes and file choosers go through ShellUi.
#pragma once

#include <cstdint>

struct SettingSpec;
struct ShellContext;
class EventHandler;
class LanguageSelector;

namespace Command {
inline constexpr int New = 101, Sound = 102, Exit = 103, Animation = 104, Restart = 105,
                     LoadLevel = 106, SkipLevel = 107, OpenDataFile = 108,
                     RememberLastLevel = 109, Undo = 110, SavePosition = 111,
                     RestorePosition = 112, ViewHighScores = 113, PlaybackGame = 114,
                     AutoRecord = 115, SkipCompleted = 116, SaveRecording = 117,
                     LastLevelPlayed = 118, PreviousLevel = 119, SizeSmall = 120,
                     SizeMedium = 121, SizeLarge = 122, RecordGame = 123, Replay = 124,
                     ResumeRecording = 125, PrintBoard = 126, DisableWarnings = 127,
                     TunnelMarks = 128, ClassicLook = 129,
                     Editor = 201, ChangeDifficulty = 225, ChangeGraphics = 226, Hint = 301,
                     English = 500, French = 501, About = 901, HelpIndex = 902,
                     Revisions = 904, GlobalHighScores = 906, QuickHelp = 907;
}  // namespace Command

// Message-table entries the commands show.
namespace ShellMsg {
inline constexpr int PickLevelFile = 11;
inline constexpr int SavePlaybackFile = 13;
inline constexpr int OpenPlaybackFile = 27;
inline constexpr int HintCaption = 28;
inline constexpr int OpenPlaybackForResume = 39;
inline constexpr int NoHint = 41;
inline constexpr int GameInProgressCaption = 44;
inline constexpr int GameInProgressText = 45;
}  // namespace ShellMsg

class CommandHandler {
public:
    CommandHandler(ShellContext& context, LanguageSelector& languages);
    void SetEventHandler(EventHandler* events) { events_ = events; }

    // Runs command `id` (the low 16 bits count); unknown numbers do nothing.
    void Run(int id);

    // Set size 1..3: the size check marks, then the window's layout.
    void ApplySize(int size);
    // Selects language `index` and re-titles the window.
    void SelectLanguage(int index);
    void UpdateTitle();
    // The boxes' look from the Classic Look option.
    void ApplyLook();
    // The game-in-progress question with Yes/No, when it applies; Yes saves
    // the recording first.
    void AskToSaveGameInProgress();

private:
    void ToggleOption(int id, bool& flag, const SettingSpec& setting);
    // Clears game in progress and the clicks around a modal box.
    intptr_t RunPausingDialog(const char* templateName);
    void LoadLevel();
    void OpenDataFile();
    bool PickPlayback(int titleMessage);
    void PlaybackGame();
    void ResumeRecording();
    void ShowHint();
    void SaveRecordingIfRecording();

    ShellContext& ctx_;
    LanguageSelector& languages_;
    EventHandler* events_ = nullptr;
};
