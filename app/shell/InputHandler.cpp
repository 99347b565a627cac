#include "app/shell/InputHandler.h"

#include "app/shell/CommandHandler.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellWindow.h"
#include "game/CZbox.h"

namespace {
int EffectiveCode(int code, bool extended)
{
    return extended ? code + 128 : code;
}
}  // namespace

InputHandler::InputHandler(ShellContext& context, CommandHandler& commands)
    : ctx_(context), commands_(commands)
{
}

void InputHandler::OnKeyDown(int code, bool extended)
{
    code = EffectiveCode(code, extended);
    CZbox& game = ctx_.game;
    switch (code) {
    case KeyCode::Up: game.AppendKey(KeyUp); break;
    case KeyCode::Down: game.AppendKey(KeyDown); break;
    case KeyCode::Left: game.AppendKey(KeyLeft); break;
    case KeyCode::Right: game.AppendKey(KeyRight); break;
    case KeyCode::Space: game.AppendKey(KeyFire); break;
    case KeyCode::LeftCtrl: leftCtrl_ = true; break;
    case KeyCode::Backspace: commands_.Run(Command::LastLevelPlayed); break;
    case KeyCode::R: commands_.Run(Command::Restart); break;
    case KeyCode::U: commands_.Run(Command::Undo); break;
    case KeyCode::O: commands_.Run(Command::OpenDataFile); break;
    case KeyCode::P: commands_.Run(Command::PreviousLevel); break;
    case KeyCode::A: commands_.Run(Command::Animation); break;
    case KeyCode::S: commands_.Run(Command::SkipLevel); break;
    case KeyCode::D: commands_.Run(Command::ChangeDifficulty); break;
    case KeyCode::G:
        commands_.Run(leftCtrl_ ? Command::ChangeGraphics : Command::GlobalHighScores);
        break;
    case KeyCode::H: commands_.Run(Command::Hint); break;
    case KeyCode::L: commands_.Run(Command::LoadLevel); break;
    case KeyCode::C:
        if (leftCtrl_)
            commands_.Run(Command::SavePosition);
        break;
    case KeyCode::V:
        commands_.Run(leftCtrl_ ? Command::RestorePosition : Command::ViewHighScores);
        break;
    case KeyCode::N: commands_.Run(Command::Sound); break;
    case KeyCode::F1: commands_.Run(Command::QuickHelp); break;
    case KeyCode::F2: commands_.Run(Command::New); break;
    case KeyCode::F4: commands_.Run(Command::Replay); break;
    case KeyCode::F5: commands_.Run(Command::RecordGame); break;
    case KeyCode::F6: commands_.Run(Command::SaveRecording); break;
    case KeyCode::F7: commands_.Run(Command::PlaybackGame); break;
    case KeyCode::F8: commands_.Run(Command::ResumeRecording); break;
    case KeyCode::F9: commands_.Run(Command::Editor); break;
    default: break;  // Escape, Return, Tab, the keypad, ...
    }
}

void InputHandler::OnKeyUp(int code, bool extended)
{
    if (EffectiveCode(code, extended) == KeyCode::LeftCtrl)
        leftCtrl_ = false;
}

void InputHandler::OnReset()
{
    leftCtrl_ = false;
}

void InputHandler::OnMouseDown(int button)
{
    CZbox& game = ctx_.game;
    if (!game.running) {
        game.StartAtRememberedLevel();
        return;
    }
    if (game.quickHelp) {
        game.quickHelp = false;
        return;
    }
    float x = 0, y = 0;
    if (!ctx_.window.GetMousePosition(x, y))
        return;
    game.QueueClick(static_cast<int>(x), static_cast<int>(y), button);
}
