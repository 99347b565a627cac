/*
 * Turns key and mouse events into game keys, shell commands or board clicks. An active editor is
 * asked first on each key press and mouse button event, and the game then sees none of them. The
 * one piece of state kept here is whether the left Ctrl is down: key presses set it, key releases
 * and resets clear it, and it selects between two meanings of some letters. Mouse presses go
 * through a fixed order of checks, and each press has at most one effect.
 */
#include "app/shell/InputHandler.h"

#include "app/shell/CommandHandler.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellWindow.h"
#include "app/shell/editor/EditorSession.h"
#include "game/CZbox.h"

using namespace ZbGame;

namespace ZbApp {

// The editor pointer starts null, so input goes to the game until SetEditor supplies one.
InputHandler::InputHandler(ShellContext& context, CommandHandler& commands)
    : ctx_(context), commands_(commands)
{
}

void InputHandler::OnKeyDown(int code)
{
    CZbox& game = ctx_.game;
    // Checked before the switch, so that a letter typed in the editor cannot also run a game
    // command.
    if (editor_ && editor_->Active()) {
        // Leaving goes through the command, which re-titles the window.
        const bool leaves =
            code == ScanCode::F9 || (code == ScanCode::Escape && !editor_->TestPlaying());
        // Ctrl is tracked in the editor too, so the flag is still right when the game takes over
        // again.
        if (code == ScanCode::LeftCtrl)
            leftCtrl_ = true;
        else if (leaves)
            commands_.Run(Command::Editor);
        else
            editor_->OnKeyDown(code, leftCtrl_);
        return;
    }
    switch (code) {
    case ScanCode::Up: game.AppendKey(KeyUp); break;
    case ScanCode::Down: game.AppendKey(KeyDown); break;
    case ScanCode::Left: game.AppendKey(KeyLeft); break;
    case ScanCode::Right: game.AppendKey(KeyRight); break;
    case ScanCode::Space: game.AppendKey(KeyFire); break;
    case ScanCode::LeftCtrl: leftCtrl_ = true; break;
    case ScanCode::Backspace: commands_.Run(Command::LastLevelPlayed); break;
    case ScanCode::R: commands_.Run(Command::Restart); break;
    case ScanCode::U: commands_.Run(Command::Undo); break;
    case ScanCode::O: commands_.Run(Command::OpenDataFile); break;
    case ScanCode::P: commands_.Run(Command::PreviousLevel); break;
    case ScanCode::A: commands_.Run(Command::Animation); break;
    case ScanCode::S: commands_.Run(Command::SkipLevel); break;
    case ScanCode::D: commands_.Run(Command::ChangeDifficulty); break;
    case ScanCode::G:
        // The flag is read at the moment of the press, so Ctrl must go down before the letter.
        commands_.Run(leftCtrl_ ? Command::ChangeGraphics : Command::GlobalHighScores);
        break;
    case ScanCode::H: commands_.Run(Command::Hint); break;
    case ScanCode::L: commands_.Run(Command::LoadLevel); break;
    case ScanCode::C:
        // C without Ctrl does nothing, unlike G and V, which have a second command.
        if (leftCtrl_)
            commands_.Run(Command::SavePosition);
        break;
    case ScanCode::V:
        commands_.Run(leftCtrl_ ? Command::RestorePosition : Command::ViewHighScores);
        break;
    case ScanCode::N: commands_.Run(Command::Sound); break;
    case ScanCode::F1: commands_.Run(Command::QuickHelp); break;
    case ScanCode::F2: commands_.Run(Command::New); break;
    case ScanCode::F4: commands_.Run(Command::Replay); break;
    case ScanCode::F5: commands_.Run(Command::RecordGame); break;
    case ScanCode::F6: commands_.Run(Command::SaveRecording); break;
    case ScanCode::F7: commands_.Run(Command::PlaybackGame); break;
    case ScanCode::F8: commands_.Run(Command::ResumeRecording); break;
    case ScanCode::F9: commands_.Run(Command::Editor); break;
    default: break;  // Escape, Return, Tab, the keypad, ...
    }
}

void InputHandler::OnKeyUp(int code)
{
    // Not tied to the editor's state: a Ctrl pressed in one mode and released in the other would
    // otherwise stay held.
    if (code == ScanCode::LeftCtrl)
        leftCtrl_ = false;
}

void InputHandler::OnReset()
{
    // Without this, a Ctrl whose release never arrives would turn a later plain G into the
    // graphics command.
    leftCtrl_ = false;
}

void InputHandler::OnMouseUp(int button)
{
    if (editor_ && editor_->Active())
        editor_->OnMouseUp(button);
}

void InputHandler::OnMouseDown(int button)
{
    CZbox& game = ctx_.game;
    if (editor_ && editor_->Active()) {
        float x = 0, y = 0;
        if (ctx_.window.GetMousePosition(x, y))
            editor_->OnMouseDown(button, x, y);
        return;
    }
    // The click that starts the game is used up here and does not also act on the board.
    if (!game.running) {
        game.StartAtRememberedLevel();
        return;
    }
    // Likewise, the click that closes the help is not queued.
    if (game.options.quickHelp) {
        game.SetQuickHelp(false);
        return;
    }
    float x = 0, y = 0;
    if (!ctx_.window.GetMousePosition(x, y))
        return;
    // The casts drop the fraction, so a position of 12.9 is queued as 12.
    game.QueueClick(static_cast<int>(x), static_cast<int>(y), button);
}

}  // namespace ZbApp
