// Subscriber: what the window's main loop calls on the program it hosts.
#pragma once

#include <cstdint>

namespace Orbwright {

class Application;
class ControlHandler;
class RenderDevice;
class Window;
struct FrameTiming;

// Window messages delivered through OnWindowMessage (Win32 numbers).
inline constexpr unsigned kWmClose = 16;
inline constexpr unsigned kWmCommand = 273;

class Subscriber {
public:
    virtual ~Subscriber() = default;
    // Once, after the device exists; false ends Run without a main loop.
    virtual bool OnInit(Application* application, Window* window, RenderDevice* device)
    {
        (void)application, (void)window, (void)device;
        return true;
    }
    // After the main loop (only when OnInit succeeded).
    virtual void OnShutdown() {}
    // The session is ending (SessionEnd.h): keep what would otherwise be
    // lost, without asking. Called from a frame, possibly inside a modal box;
    // the process ends right after, without OnShutdown.
    virtual void OnSessionEnd() {}
    // Once per frame that runs (see Window.h: idle frames are skipped).
    virtual void Update(const FrameTiming* timing) { (void)timing; }
    // Seconds of frame time still to gather before Update has anything to
    // do (a game tick); 0: every frame; negative: nothing until the next
    // input. Asked after each frame.
    virtual double UpdateDueIn() const { return 0.0; }
    // Seconds until the picture changes with no input and no Update (an
    // animation on a clock of its own; 0: every frame); negative: never.
    // Asked after each frame.
    virtual double NextFrameIn() const { return -1.0; }
    // True when the Update just run changed nothing the picture shows (a
    // tick that only counts time): with no input since, nothing asked for
    // and the frame on screen the same as the one before it, the window
    // leaves that frame out instead of building one that would draw the
    // same. Asked right after Update.
    virtual bool UpdateChangedNothing() const { return false; }
    // Once per frame that runs, unless minimised, and while the window is
    // being resized; possibly twice, the first time into a fingerprint
    // (RenderDevice.h): draw the same both times and change no state.
    virtual void Render(RenderDevice* device) { (void)device; }
    // New client size in pixels.
    virtual void OnResize(RenderDevice* device, const float size[2]) { (void)device, (void)size; }
    // Asked before each input event; null drops the event.
    virtual ControlHandler* GetControlHandler() { return nullptr; }
    virtual void* GetReleasePool() = 0;
    // Queued window messages (kWmCommand from the menu, kWmClose from the
    // close request), handed over between frames. True: handled, *result is
    // the answer; false: the default course follows (close ends the loop).
    virtual bool OnWindowMessage(void* window, unsigned message, uintptr_t wParam, intptr_t lParam,
                                 intptr_t* result)
    {
        (void)window, (void)message, (void)wParam, (void)lParam, (void)result;
        return false;
    }
};

}  // namespace Orbwright
