/*
 * Routes keys and mouse buttons to the editor while it is active, and otherwise to the game or the
 * command handler. The state kept between calls is leftCtrl_, which the key events maintain in
 * both modes and which decides how later keys are read.
 */
#include "app/shell/InputHandler.h"

#include "app/shell/PlayKeys.h"
#include "framework/core/KeyCodes.h"

#include "app/shell/CommandHandler.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellWindow.h"
#include "app/shell/editor/EditorSession.h"
#include "game/CZbox.h"

using namespace ZbGame;

namespace ZbApp {

namespace KeyCode = Orbwright::KeyCode;

InputHandler::InputHandler(ShellContext& context, CommandHandler& commands)
    : ctx_(context), commands_(commands)
{
}

void InputHandler::OnKeyDown(int code)
{
    CZbox& game = ctx_.game;
    if (editor_ && editor_->Active()) {
        // Leaving goes through the command, which re-titles the window.
        // Escape first lets go of a selection.
        const bool leaves = code == KeyCode::F9 || (code == KeyCode::Escape &&
                                                    !editor_->TestPlaying() && !editor_->Marking());
        if (code == KeyCode::LeftCtrl)
            leftCtrl_ = true;
        else if (leaves)
            commands_.Run(Command::Editor);
        else
            editor_->OnKeyDown(code, leftCtrl_);
        return;
    }
    if (code == KeyCode::LeftCtrl) {
        leftCtrl_ = true;
        return;
    }
    const PlayKeyAction action = PlayKeyActionFor(code, leftCtrl_);
    // A key that yields a log key goes to the game and its command, if any, is not run; a key with
    // neither does nothing.
    if (action.logKey)
        game.AppendKey(action.logKey);
    else if (action.command)
        commands_.Run(action.command);
}

void InputHandler::OnKeyUp(int code)
{
    if (code == KeyCode::LeftCtrl)
        leftCtrl_ = false;
}

// If a release never arrives, leftCtrl_ would stay set and later keys would be read as if Ctrl
// were held.
void InputHandler::OnReset()
{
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
    // Each click does one thing: it starts the game, or else closes the quick help, or else is
    // queued. The early returns keep a click that starts or dismisses something from also acting
    // on the board.
    if (!game.Session().running) {
        game.StartAtRememberedLevel();
        return;
    }
    if (game.Options().quickHelp) {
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
