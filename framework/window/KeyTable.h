// The window's key table: SDL key symbols mapped to the key codes of
// framework/core/KeyCodes.h. Keys outside the table map to 0 and are not
// delivered.
#pragma once

#include "framework/core/KeyCodes.h"

#include <cstdint>

namespace Orbwright {

// sdlKey is an SDL_Keycode (SDLK_*).
int KeyCodeFromSdl(int32_t sdlKey);

}  // namespace Orbwright
