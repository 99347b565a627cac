// WindowOverlay: the hook through which the user-interface layer (menu bar,
// dialog boxes, message boxes, file chooser) lives inside the game window.
//
// The window owns the SDL window and the GL context; the overlay builds its
// frame after the subscriber's Render and draws it on top of the game before
// the frame is presented.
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

    // Builds the next UI frame: takes the input gathered since the last one
    // and lays out the widgets, drawing nothing yet. Returns a fingerprint
    // of what DrawFrame will draw (equal fingerprints, equal pixels).
    virtual uint64_t BuildFrame() = 0;
    // Draws the frame built last over what the game has drawn.
    virtual void DrawFrame() = 0;
    // Draws again, into the back buffer, only what the last frame drew under
    // its menus and boxes (the program's own text over its picture), for a
    // picture of the window without them.
    virtual void DrawUnderlayAgain() {}
    // The frame built last is on screen: presented now, or the same as the
    // one presented before.
    virtual void FrameShown() {}
    // Seconds until the UI would draw something new with no input at all
    // (the caret's next blink; 0 while a key or button is held down, which
    // repeats), negative when nothing is pending. Asked after each frame.
    virtual double NextFrameIn() const = 0;
    // Goes up whenever the UI changes with no input of its own: a box
    // opened or closed by the program, a box's procedure run between
    // frames. The frames that follow show the change.
    virtual uint64_t ChangeCount() const = 0;

    // Height of the in-window menu bar in window pixels (0 when none).
    virtual int TopInset() const = 0;
};

}  // namespace Orbwright
