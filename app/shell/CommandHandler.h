// CommandHandler: every numbered command of the menu bar, the keys and the
// event flows. Commands act on the game object, the menu check marks and
// the settings store; boxes and file choosers go through ShellUi.
#pragma once

#include "game/GameIds.h"
#include "game/MessageTable.h"

#include <cstdint>

namespace ZbGame {
struct SettingSpec;
}  // namespace ZbGame

namespace ZbApp {

struct ShellContext;
class EditorSession;
class LanguageSelector;
class RecordingFlow;

class CommandHandler {
public:
    CommandHandler(ShellContext& context, LanguageSelector& languages, RecordingFlow& recording);
    void SetEditor(EditorSession* editor) { editor_ = editor; }

    // Runs command `id` (the low 16 bits count); unknown numbers do nothing.
    void Run(int id);

    // Set size 1..3: the size check marks, then the window's layout; sizes
    // too large for the screen are grayed.
    void ApplySize(int size);
    // At start: the stored size, or for this run the largest that fits the
    // screen (the stored value stays). Returns the size used.
    int ApplyStoredSize(int stored);
    // The status notice saying that `stored` did not fit and `used` is used.
    void TellSizeReplaced(int stored, int used);
    // Selects language `index` and re-titles the window.
    void SelectLanguage(int index);
    void UpdateTitle();
    // The boxes' look from the Classic Look option.
    void ApplyLook();

private:
    std::string shownTitle_;  // what the window shows, so a frame sets it only when it changes
    bool AllowedWhileEditing(int id) const;
    // Clears game in progress and the clicks around a modal box.
    intptr_t RunPausingDialog(ZbGame::DialogName box);
    void LoadLevel();
    void OpenDataFile();
    bool PickPlayback(int titleMessage);
    void PlaybackGame();
    void ResumeRecording();
    void ShowHint();
    void SaveRecordingIfRecording();
    void SaveBoardPicture();
    void OpenManual();

    ShellContext& ctx_;
    LanguageSelector& languages_;
    RecordingFlow& recording_;
    EditorSession* editor_ = nullptr;
};

}  // namespace ZbApp
