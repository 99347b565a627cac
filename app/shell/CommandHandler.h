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

    // Set size 1..3: the size check marks, then the window's layout.
    void ApplySize(int size);
    // Selects language `index` and re-titles the window.
    void SelectLanguage(int index);
    void UpdateTitle();
    // The boxes' look from the Classic Look option.
    void ApplyLook();

private:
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
