// The window icon: the built-in icon pictures (PNG) on the game window, in
// every size the window system takes (ICON16 .. ICON128; ICON is 48).
#pragma once

namespace Orbwright {
class Window;
}

namespace ZbApp {

// False, leaving the window's icon as it was, when the program carries no
// icon or none can be decoded.
bool SetBuiltInWindowIcon(Orbwright::Window& window);

}  // namespace ZbApp
