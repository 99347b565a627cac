// InputHandler: the game's side of the keyboard and the mouse. Arrow keys
// and the space bar go into the game's key log; letters and function keys
// are commands; a click starts a level, closes the quick help or is queued
// as a board click.
//
// Key codes are the DirectInput-style codes the window delivers
// (framework/core/KeyCodes.h); what a key does in play is app/shell/PlayKeys.
// Only the left Ctrl key has a code, so Ctrl+C, Ctrl+V and Ctrl+G work with
// the left one alone.
#pragma once

namespace ZbApp {

struct ShellContext;
class CommandHandler;
class EditorSession;

class InputHandler {
public:
    InputHandler(ShellContext& context, CommandHandler& commands);

    void OnKeyDown(int code);
    void OnKeyUp(int code);
    void OnReset();
    void OnMouseDown(int button);
    void OnMouseUp(int button);
    // While the editor runs it takes every key and click.
    void SetEditor(EditorSession* editor) { editor_ = editor; }

    bool LeftCtrlHeld() const { return leftCtrl_; }

private:
    ShellContext& ctx_;
    CommandHandler& commands_;
    bool leftCtrl_ = false;
    EditorSession* editor_ = nullptr;
};

}  // namespace ZbApp
