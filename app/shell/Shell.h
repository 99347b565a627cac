// Shell: the application shell in one object — command handler, event
// handler, keys and mouse, languages, settings and the game host. The
// application window (CZentrobox) builds it once and forwards to it:
//
//   Shell shell(game, mainMenu, ui, window, settingsStore, sounds);
//   OnInit:          shell.StartGame();
//                    ... hand the game its built-in image packages ...
//                    shell.ApplyStoredSizeAndLanguage();
//   OnWindowMessage: shell.OnWindowMessage(message, wParam);
//   ControlHandler:  shell.OnKeyDown / OnKeyUp / OnReset / OnMouseDown
//
// Build the menu bar from "MAIN" and call MainMenu::Prepare on it before the
// shell starts.
#pragma once

#include "app/shell/CommandHandler.h"
#include "app/shell/EventHandler.h"
#include "app/shell/RecordingFlow.h"
#include "app/shell/InputHandler.h"
#include "app/shell/Languages.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellHost.h"
#include "app/shell/editor/EditorSession.h"

#include <cstdint>
#include <string>

namespace ZbGame {
class CZbox;
}  // namespace ZbGame

namespace Orbwright {
class Menu;
class SettingsStore;
}  // namespace Orbwright

namespace ZbApp {

class GameSounds;
class ShellUi;
class ShellWindow;

class Shell {
public:
    // Everything passed in must outlive the shell. `sounds` may be null
    // (silence). The shell becomes the game's host at once.
    Shell(ZbGame::CZbox& game, Orbwright::Menu& menu, ShellUi& ui, ShellWindow& window,
          Orbwright::SettingsStore* settings, GameSounds* sounds,
          std::string languagesFolder = "Languages");
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // The working folder the file choosers start in when the level file
    // path names no folder.
    void SetRootFolder(std::string folder) { context_.rootFolder = std::move(folder); }

    // Start of the game: options and sounds (CZbox::StartGame), then the title.
    void StartGame();
    // The stored window size and the stored language (whose pictures replace
    // the built-in ones, so this comes after the images are in place); then
    // a settings file the store refused and kept aside, a settings file kept
    // locked by another program, and editor changes the last session's end
    // kept beside the level file wait to be told.
    void ApplyStoredSizeAndLanguage();
    // Tells what waits to be told, once; called every frame, so that the box
    // comes over a window that is already drawn.
    void ShowPendingNotice();

    // WM_CLOSE (16) goes to the event handler, WM_COMMAND (273) to the
    // command handler with the id in the low 16 bits of wParam. False lets
    // the message take its default course; true only for a WM_CLOSE whose
    // unsaved-edits question was cancelled (the window stays).
    bool OnWindowMessage(unsigned message, uintptr_t wParam);

    // The session is ending without asking: the attempt that would be lost
    // is saved beside the level file (CZbox::AttemptToKeep), and what became
    // of it is told in the log (standard error); no box opens. Settings are
    // written as they change.
    void EndSession();
    // Hands what a sudden end would lose to the session's end
    // (framework/core/SessionEndFiles.h), so that the watchdog can save it
    // even when the main thread is stuck. Cheap; called every frame and
    // before every box.
    void KeepReadyForSessionEnd();

    void OnKeyDown(int code) { input_.OnKeyDown(code); }
    void OnKeyUp(int code) { input_.OnKeyUp(code); }
    void OnReset() { input_.OnReset(); }
    void OnMouseDown(int button) { input_.OnMouseDown(button); }
    void OnMouseUp(int button) { input_.OnMouseUp(button); }
    // Once a frame, before the game tick: the editor's drags and test play.
    // `leftHeld` tells whether the left mouse button is down.
    void Update(bool leftHeld);

    void Command(int id) { commands_.Run(id); }
    void Event(int code) { events_.Handle(code); }
    void UpdateTitle() { commands_.UpdateTitle(); }

    ZbGame::GameHost& Host() { return host_; }
    const ShellContext& Context() const { return context_; }
    // The frame's time has passed: a notice in the status area wears off.
    void Advance(double seconds) { context_.notice.Advance(seconds); }
    const InputHandler& Input() const { return input_; }
    const LanguageSelector& Languages() const { return languages_; }
    EditorSession& Editor() { return editor_; }

private:
    void TellFileProblem(const std::u16string& text);
    // Editor changes a session end kept wait to be told.
    void NoteKeptEdits();

    std::u16string pendingNotice_;
    // The player knows that the settings are not saved this session.
    bool toldReadOnly_ = false;
    ShellContext context_;
    LanguageSelector languages_;
    RecordingFlow recording_;
    EditorSession editor_;
    CommandHandler commands_;
    EventHandler events_;
    InputHandler input_;
    ShellHost host_;
};

}  // namespace ZbApp
