// The window icon: the built-in "ICON" picture (PNG) on the game window.
#pragma once

namespace Orbwright {
class Window;
}

namespace ZbApp {

// False, leaving the window's icon as it was, when the program carries no
// icon or it cannot be decoded.
bool SetBuiltInWindowIcon(Orbwright::Window& window);

}  // namespace ZbApp
