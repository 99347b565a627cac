/*
 * Translates runs of consecutive SDL key symbols by array index and the scattered ones by a
 * switch; it keeps no state, so a key's release yields the same code as its press, which the
 * window's held-key set relies on.
 */
#include "framework/window/KeyTable.h"

#include <SDL.h>

namespace Orbwright {

int KeyCodeFromSdl(int32_t key)
{
    using namespace KeyCode;
    // Letters a..z in alphabetical order.
    static const int kLetters[26] = {A, B, C, D, E, F, G, H, I, J, K, L, M,
                                     N, O, P, Q, R, S, T, U, V, W, X, Y, Z};
    static const int kFunctionKeys[10] = {F1, F2, F3, F4, F5, F6, F7, F8, F9, F10};
    static const int kKeypad[9] = {Keypad1, Keypad2, Keypad3, Keypad4, Keypad5,
                                   Keypad6, Keypad7, Keypad8, Keypad9};
    // SDLK_c - SDLK_a is 2, which picks C; Shift does not alter the symbol, so capitals need no
    // case.
    if (key >= SDLK_a && key <= SDLK_z)
        return kLetters[key - SDLK_a];
    // The upper bound must match the array's length: F11 would index past its ten entries.
    if (key >= SDLK_F1 && key <= SDLK_F10)
        return kFunctionKeys[key - SDLK_F1];
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return kKeypad[key - SDLK_KP_1];
    switch (key) {
    case SDLK_BACKSPACE: return Backspace;
    case SDLK_TAB: return Tab;
    case SDLK_RETURN: return Return;
    case SDLK_ESCAPE: return Escape;
    case SDLK_SPACE: return Space;
    case SDLK_F11: return F11;
    case SDLK_F12: return F12;
    case SDLK_RIGHT: return Right;
    case SDLK_LEFT: return Left;
    case SDLK_DOWN: return Down;
    case SDLK_UP: return Up;
    case SDLK_PAGEUP: return PageUp;
    case SDLK_PAGEDOWN: return PageDown;
    case SDLK_DELETE: return Delete;
    // SDL numbers keypad 0 after 9, outside the range indexed above.
    case SDLK_KP_0: return Keypad0;
    case SDLK_LCTRL: return LeftCtrl;
    default: return 0;
    }
}

}  // namespace Orbwright
