// WindowOverlay: the hook through which the user-interface layer (menu bar,
// dialog boxes, message boxes, file chooser) lives inside the game window.
//
// The window owns the SDL window and the GL context; the overlay draws on top
// of the game after the subscriber's Render and before the frame is presented.
// The menu bar takes the top `TopInset()` window pixels: the game's client area
// starts below it, and mouse positions handed to the game are client positions.
#pragma once

#include <cstdint>

union SDL_Event;
struct SDL_Window;

namespace Orbwright {

class WindowOverlay {
public:
    virtual ~WindowOverlay() = default;

    // Called once the device exists (GL context current) and before it goes.
    virtual void Attach(SDL_Window* window, void* glContext) = 0;
    virtual void Detach() = 0;

    // Every SDL event goes here first. True: the UI layer used it (a click on
    // the menu bar, typing into a dialog) and the game does not see it.
    virtual bool HandleEvent(const SDL_Event& event) = 0;

    // True while a box is open or the menu holds the input: keys and clicks
    // then do not reach the game.
    virtual bool WantsInput() const = 0;

    // False while a modal box runs or the main window is disabled: the
    // window then ignores its close box, as a disabled window does.
    virtual bool AcceptsClose() const { return true; }

    // Builds and renders one UI frame over what the game has drawn.
    virtual void Draw() = 0;

    // Height of the in-window menu bar in window pixels (0 when none).
    virtual int TopInset() const = 0;
};

}  // namespace Orbwright
