/*
 * Translates letters, F1 to F10 and keypad digits 1 to 9 by their offset within a run of SDL
 * symbols, and the remaining keys by a switch; 0 tells the caller to ignore the key.
 */
#include "framework/window/KeyTable.h"

#include <SDL.h>

namespace Orbwright {

int KeyCodeFromSdl(int32_t key)
{
    // Letters a..z in alphabetical order.
    static const int kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    // Keypad 1..9.
    static const int kKeypad[9] = {79, 80, 81, 75, 76, 77, 71, 72, 73};
    // Relies on SDLK_a to SDLK_z being consecutive: SDLK_c has offset 2 and so gives 46.
    if (key >= SDLK_a && key <= SDLK_z)
        return kLetters[key - SDLK_a];
    // SDLK_F3 gives 59 + 2 = 61. F11 and F12 do not continue this run of codes and sit in the
    // switch.
    if (key >= SDLK_F1 && key <= SDLK_F10)
        return 59 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return kKeypad[key - SDLK_KP_1];
    switch (key) {
    case SDLK_BACKSPACE: return 14;
    case SDLK_TAB: return 15;
    case SDLK_RETURN: return 28;
    case SDLK_ESCAPE: return 1;
    case SDLK_SPACE: return 57;
    case SDLK_F11: return 87;
    case SDLK_F12: return 88;
    case SDLK_RIGHT: return 205;
    case SDLK_LEFT: return 203;
    case SDLK_DOWN: return 208;
    case SDLK_UP: return 200;
    case SDLK_PAGEUP: return 201;
    case SDLK_PAGEDOWN: return 209;
    case SDLK_DELETE: return 211;
    case SDLK_KP_0: return 82;
    case SDLK_LCTRL: return 29;
    default: return 0;
    }
}

}  // namespace Orbwright
