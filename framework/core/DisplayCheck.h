// Whether a program that opens a window has somewhere to show it. Without a
// display SDL falls back to video drivers that draw nowhere (offscreen,
// dummy): a game nobody can see, waiting for input that never comes. Those
// drivers serve only when asked for by name in SDL_VIDEODRIVER, as tests do.
#pragma once

#include <string>

namespace Orbwright {

// True unless `driver` (SDL's current video driver) draws nowhere and was
// not asked for by name.
bool VideoDriverAccepted(const char* driver);

// True when the environment names a display (DISPLAY, WAYLAND_DISPLAY) or
// asks SDL for a driver by name (SDL_VIDEODRIVER): for programs that decide
// before any window library starts.
bool DisplayNamed();

// The SDL video drivers to try when SDL_VIDEODRIVER names none: those a
// display is named for, Wayland (WAYLAND_DISPLAY) before X11 (DISPLAY, which
// XWayland also sets); "" when no display is named.
std::string DriversForNamedDisplays();

// The one line a program prints on stderr when it refuses to start for want
// of a display: "<program>: no display to show the game on (" and why ")".
std::string NoDisplayMessage(const std::string& program);

}  // namespace Orbwright
