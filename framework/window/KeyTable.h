// The window's key codes: SDL key symbols mapped to DirectInput-style codes.
// Keys outside the table map to 0 and are not delivered.
#pragma once

#include <cstdint>

namespace Orbwright {

namespace KeyCode {
inline constexpr int Escape = 1, Backspace = 14, Tab = 15, Return = 28, LeftCtrl = 29, Space = 57,
                     F1 = 59, Up = 200, Left = 203, Right = 205, Down = 208;
}  // namespace KeyCode

// sdlKey is an SDL_Keycode (SDLK_*).
int KeyCodeFromSdl(int32_t sdlKey);

}  // namespace Orbwright
