// InputHandler: the game's side of the keyboard and the mouse. Arrow keys
// and the space bar go into the game's key log; letters and function keys
// are commands; a click starts a level, closes the quick help or is queued
// as a board click.
//
// Key codes are the DirectInput-style codes the window delivers (KeyTable.h).
// Only the left Ctrl key has a code, so Ctrl+C, Ctrl+V and Ctrl+G work with
// the left one alone.
#pragma once

namespace ZbApp {

struct ShellContext;
class CommandHandler;
class EditorSession;

namespace ScanCode {
inline constexpr int Escape = 1, Backspace = 14, R = 19, U = 22, O = 24, P = 25, LeftCtrl = 29,
                     A = 30, S = 31, D = 32, G = 34, H = 35, L = 38, C = 46, V = 47, N = 49,
                     Space = 57, F1 = 59, F2 = 60, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66,
                     F9 = 67, Up = 200, Left = 203, Right = 205, Down = 208;
}  // namespace ScanCode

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
