// Window: one SDL window with its rendering device and the main loop.
//
//   Run(subscriber, params) opens the (hidden) window, asks the registered
//   back-ends for a device, calls OnInit, shows the window and loops until
//   Quit: it drains SDL events (input to the subscriber's ControlHandler),
//   hands queued window messages to Subscriber::OnWindowMessage and, when a
//   frame is due, runs Update and, unless minimised, Render.
//
// Frames fall on a 60 Hz grid, but only those that can show something new
// run: the frames just after input, a message or a window change, those on
// which Update has something to do (Subscriber::UpdateDueIn), those the
// subscriber or the overlay ask for (NextFrameIn: an animation, a caret
// blink) and the one after any frame that changed. Between them the loop
// sleeps in SDL_WaitEventTimeout, woken by the next event. A frame that
// runs is presented only when it draws something new, or when the window
// needs a redraw (exposed, resized): FramePresenter.h. A frame whose
// Update changed nothing shown (Subscriber::UpdateChangedNothing: a game
// tick that only counts time), with no input, nothing asked for and the
// picture on screen settled, builds no picture at all.
// Present paces a frame when vertical sync works; otherwise, and for
// frames that present nothing, the grid does.
//
// The user-interface layer plugs in through SetOverlay (WindowOverlay.h):
//   - Attach right after the device exists, Detach before it goes;
//   - every SDL event goes to HandleEvent first; while it returns true, or
//     while WantsInput() holds, keys and clicks do not reach the game;
//   - BuildFrame is called once per frame that runs, after the subscriber's
//     Render; DrawFrame inside the device's Present of a frame shown, after
//     the subscriber has drawn it and before it is shown;
//   - the SDL window is the client size plus TopInset() pixels high; the
//     client area (the device's width × height, where the game draws and
//     where GetMousePosition measures) lies below that strip.
//
// Message queue: PostMessage(kWmCommand, id, 0) from a menu click, and the
// window posts kWmClose itself on a close request. Messages are handed to
// OnWindowMessage between frames, never from inside a UI frame; a false
// answer lets the default course happen (kWmClose ends the loop).
//
// Session end: Run installs the termination-signal handlers of
// SessionEnd.h, whose waker pushes an event into SDL's queue, so a loop
// asleep until the next event wakes; the main loop and each modal frame call
// Subscriber::OnSessionEnd and end the process (exit code 0) as soon as a
// signal has arrived.
//
// Modal boxes: RunModalFrame() is one step of a nested loop: it pumps SDL
// events (to the overlay only) and, when a frame is due, renders the
// subscriber's frozen picture (no Update, so no game tick) with the overlay
// on top and presents it if it changed; else it waits for an event or the
// next frame due and returns. Queued messages wait until the main loop
// runs again.
#pragma once

#include "framework/core/Ref.h"
#include "framework/window/FrameClock.h"
#include "framework/window/FramePresenter.h"
#include "framework/window/Gamepad.h"
#include "framework/window/WindowParams.h"

#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Surface;
union SDL_Event;

namespace Orbwright {

class Application;
class RenderDevice;
class RenderSystem;
class Subscriber;
class Texture;
class WindowOverlay;

class Window {
public:
    static constexpr int kCursorSlots = 15;

    explicit Window(Application* application);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Returns when the main loop has ended and the window is gone.
    virtual void Run(Subscriber* subscriber, const WindowParams* params = nullptr);
    virtual void FreeCursor(int slot);
    // The menu is drawn by the overlay on this platform; the handle is kept.
    virtual void SetMenu(void* menu) { menu_ = menu; }
    virtual void SetTitle(const char* utf8);
    // Client position of the mouse; false when the window has no focus.
    virtual bool GetMousePosition(float out[2]);
    virtual void SetMouseFree(bool free);
    virtual void Quit() { quit_ = true; }
    // Client size in pixels (not dpi-scaled); re-centred with WindowCentred,
    // within the desktop's usable area, and never placed off it: a window
    // larger than the area goes to its top-left corner.
    virtual bool SetSize(uint32_t width, uint32_t height);
    // The usable area (the desktop without its panels) of the display the
    // window is on, in pixels; false before the window exists.
    bool GetUsableArea(int& x, int& y, int& width, int& height) const;
    // Whether a client of width × height (the menu strip not counted) fits
    // that area together with the strip and the window manager's frame.
    bool ClientFits(uint32_t width, uint32_t height) const;

    // Platform additions.
    void SetOverlay(WindowOverlay* overlay);
    // The id the desktop matches the window to its desktop entry by: X11's
    // WM_CLASS and Wayland's app_id. Set before Run; empty leaves SDL's
    // default, the program's file name.
    void SetApplicationId(std::string id) { applicationId_ = std::move(id); }
    WindowOverlay* GetOverlay() const { return overlay_; }
    void PostMessage(unsigned message, uintptr_t wParam, intptr_t lParam);
    // One frame of a modal loop (see above). False once quit has been asked
    // for (the caller should end its box) or outside Run.
    bool RunModalFrame();
    // True after a Run that found no display: none was named, SDL's video
    // could not start, or SDL could start only a driver that shows nothing
    // and was not asked for by name (framework/core/DisplayCheck.h). Run
    // then opened no window.
    bool FoundNoDisplay() const { return noDisplay_; }
    // The window icon from 32-bit 0xAARRGGBB pixels (copied).
    bool SetIconPixels(const uint32_t* pixels, int width, int height);
    // The icon in several sizes, largest last: SDL takes the largest; on X11
    // the window also carries every size in _NET_WM_ICON, so that task bars
    // and switchers pick the one that fits. Call once the window exists.
    struct IconPixels {
        const uint32_t* pixels;  // 0xAARRGGBB, width * height of them
        int width, height;
    };
    bool SetIconSizes(const std::vector<IconPixels>& icons);
    // The X11 window behind the SDL window; 0 on other systems or before Run.
    unsigned long X11WindowId() const;
    // Whether the opening screen shows, for the gamepad's Start button
    // (a new game there, the menu bar in play).
    void SetTitleScreenQuery(std::function<bool()> query) { titleScreen_ = std::move(query); }

    Subscriber* GetSubscriber() const { return subscriber_; }
    Application* GetApplication() const { return application_; }
    uint32_t Flags() const { return flags_; }
    void* GetMenu() const { return menu_; }
    int TopInset() const;

    // Frames built after input, a message or a window change.
    static constexpr int kSettleFrames = 6;

private:
    bool CreateDeviceFromBackends();
    // The frame's top, left, bottom and right widths (0 without a window manager).
    void FrameBorders(int& top, int& left, int& bottom, int& right) const;
    // Centres the window in the usable area, its frame kept inside.
    void PlaceInUsableArea();
    void DispatchEvent(const SDL_Event& event, bool inputAllowed);
    void HandleWindowEvent(const SDL_Event& event);
    bool DeliverKeyRelease(const SDL_Event& event);
    void DeliverMessages();
    void SyncDeviceSize();
    // The frame, presented when it differs from the one on screen (or with
    // `force`; FramePresenter.h).
    void RenderFrame(bool force);
    void StartPacing();
    void NoteEvent(const SDL_Event& event);
    uint64_t GridFrameAtOrAfter(uint64_t when) const;
    // The counter value of the next frame due (kNever: none).
    uint64_t NextFrameTime(bool modal) const;
    // True when a frame is due now; it becomes the frame running.
    // Controller events become key presses in SDL's queue; false for any
    // other event. PollGamepad adds the repeats of held directions.
    bool TakeGamepadEvent(const SDL_Event& event, bool modal);
    void PollGamepad(bool modal);
    void PushGamepadPresses(bool modal);
    bool FrameDue(bool modal);
    // The frame running, its Update done, would draw what is on screen.
    bool FrameCanBeLeftOut() const;
    void WaitForEvents(bool modal);
    void FinishFrame();
    // A termination signal has arrived: OnSessionEnd, then the process ends.
    void EndSessionIfRequested();
    void Capture();
    void ReleaseCapture();
    void ApplyResize(int width, int height);
    static int EventFilter(void* self, SDL_Event* event);
    static void PresentHook(void* self);

    struct QueuedMessage {
        unsigned message;
        uintptr_t wParam;
        intptr_t lParam;
    };

    Application* application_;
    uint32_t flags_ = 0;
    Subscriber* subscriber_ = nullptr;
    Ref<RenderDevice> device_;
    Ref<RenderSystem> system_;
    bool focused_ = false;
    bool captured_ = false;
    bool mouseFree_ = false;
    // Where the button press being handed out happened (window pixels).
    std::optional<std::pair<int, int>> pressAt_;
    bool minimized_ = false;
    bool fullscreen_ = false;
    int savedMouseX_ = 0, savedMouseY_ = 0;
    SDL_Window* sdlWindow_ = nullptr;
    Gamepad gamepad_;
    std::vector<GamepadPress> gamepadPresses_;
    std::function<bool()> titleScreen_;
    SDL_Cursor* cursors_[kCursorSlots] = {};
    SDL_Surface* cursorSurfaces_[kCursorSlots] = {};
    bool quit_ = false;
    bool running_ = false;
    bool noDisplay_ = false;
    bool inFrame_ = false;
    void* menu_ = nullptr;
    SDL_Surface* icon_ = nullptr;
    std::string applicationId_;

    WindowOverlay* overlay_ = nullptr;
    bool overlayAttached_ = false;
    std::deque<QueuedMessage> messages_;
    bool closePending_ = false;
    // Key codes whose press the control handler saw and whose release it has
    // not: a release always reaches it, even while a box holds the input, so
    // it never keeps a key held that the player let go.
    std::bitset<256> keysDown_;

    uint64_t reportedWidth_ = 0, reportedHeight_ = 0;  // last size given to OnResize
    FrameClock clock_;
    uint64_t frames_ = 0;
    // Which frames run, and which are shown.
    static constexpr uint64_t kNever = UINT64_MAX;
    FramePresenter presenter_;
    uint64_t frequency_ = 1, frameTicks_ = 1;
    int settleFrames_ = 0;
    // When the last event came (TestEvents::WallClockMs), for the test log's
    // "settled" line; 0 without the log.
    uint64_t lastEventMs_ = 0;
    bool presented_ = false;  // the frame running was presented
    uint64_t overlayDue_ = kNever, subscriberDue_ = kNever;
    uint64_t overlayChanges_ = 0;  // the overlay's ChangeCount last seen
    // Software pacing when Present does not wait for the display.
    bool softwarePacing_ = true;
    uint64_t nextFrameDeadline_ = 0;
    uint64_t pacingProbeStart_ = 0;
    uint64_t pacingProbeFrames_ = 0;
};

}  // namespace Orbwright
