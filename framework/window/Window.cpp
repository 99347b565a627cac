// Sections: construction, Run, device creation, events, messages, frames
// and pacing, modal frames, cursors and mouse, title / size / icon.
#include "framework/window/Window.h"

#include "framework/io/Application.h"
#include "framework/core/DisplayCheck.h"
#include "framework/core/Log.h"
#include "framework/core/MessageBox.h"
#include "framework/core/TestEvents.h"
#include "framework/render/RenderDevice.h"
#include "framework/render/Texture.h"
#include "framework/core/ControlHandler.h"
#include "framework/window/KeyTable.h"
#include "framework/window/SessionEnd.h"
#include "framework/core/SessionEndFiles.h"
#include "framework/window/Subscriber.h"
#include "framework/window/WindowOverlay.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace Orbwright {

namespace {

// An environment variable set for a while, then put back as it was. An
// empty value leaves the variable alone.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name)
    {
        if (value.empty())
            return;
        if (const char* old = std::getenv(name))
            old_ = std::string(old);
        set_ = setenv(name, value.c_str(), 1) == 0;
    }
    ~ScopedVariable() { Restore(); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    void Restore()
    {
        if (!set_)
            return;
        set_ = false;
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
    bool set_ = false;
};

// SDL buttons 1, 2, 3 are left, middle, right; the game numbers them 0, 2, 1.
int MapButton(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_RIGHT: return 1;
    default: return -1;
    }
}

}  // namespace

// Construction -------------------------------------------------------------------
Window::Window(Application* application) : application_(application) {}

Window::~Window()
{
    if (icon_)
        SDL_FreeSurface(icon_);
}

// Height of the overlay's strip at the top of the window. The client area starts below it, so
// window heights add it, while device heights and the mouse's y subtract it.
int Window::TopInset() const
{
    return overlay_ ? overlay_->TopInset() : 0;
}

void Window::SetOverlay(WindowOverlay* overlay)
{
    if (overlay_ == overlay)
        return;
    if (overlay_ && overlayAttached_)
        overlay_->Detach();
    overlayAttached_ = false;
    overlay_ = overlay;
    // Before Run has a device and a window the overlay is only remembered, and Run attaches it
    // later. overlayAttached_ records which of the two happened, so that Detach is called only
    // after an Attach.
    if (overlay_ && device_ && sdlWindow_) {
        overlay_->Attach(sdlWindow_, SDL_GL_GetCurrentContext());
        overlayAttached_ = true;
    }
}

// Run ----------------------------------------------------------------------------
void Window::Run(Subscriber* subscriber, const WindowParams* params)
{
    if (running_ || !subscriber)
        return;
    // A record too short for what its flags announce is refused.
    uint32_t flags = kDefaultWindowFlags;
    uint32_t width = 1024, height = 768;
    int x = SDL_WINDOWPOS_UNDEFINED, y = SDL_WINDOWPOS_UNDEFINED;
    if (params) {
        if (params->size < 12)
            return;
        flags = params->flags;
        if ((flags & WindowSizeGiven) && params->size < 20)
            return;
        if ((flags & WindowPositionGiven) && params->size < 28)
            return;
        if ((flags & WindowIconsGiven) && params->size < 48)
            return;
        if (flags & WindowSizeGiven)
            width = params->width, height = params->height;
        if (flags & WindowPositionGiven)
            x = params->x, y = params->y;
    }
    if (flags & WindowCentred)
        x = y = SDL_WINDOWPOS_CENTERED;

    flags_ = flags;
    subscriber_ = subscriber;
    mouseFree_ = (flags & WindowMouseFree) != 0;
    focused_ = true;
    captured_ = minimized_ = fullscreen_ = false;
    for (int i = 0; i < kCursorSlots; ++i)
        cursors_[i] = nullptr, cursorSurfaces_[i] = nullptr;

    // The close box is the window's close event alone; SDL would add a quit
    // event for the last window, which no box could hold back.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    InstallSessionEndHandlers();
    // No display at all: SDL is not even started (its drivers would only
    // complain on the terminal before falling back to one that shows nothing).
    noDisplay_ = !DisplayNamed();
    if (noDisplay_)
        return;
    // SDL takes the window's class and app_id from its environment while it
    // starts and makes the window; the variables are put back afterwards, so
    // that programs the game starts (a web browser) do not inherit them.
    ScopedVariable x11Class("SDL_VIDEO_X11_WMCLASS", applicationId_);
    ScopedVariable waylandId("SDL_VIDEO_WAYLAND_WMCLASS", applicationId_);
    // Unless SDL_VIDEODRIVER names drivers, SDL tries only those a display
    // is named for: left to itself it would try the others too and fall back
    // to one that shows nothing (and a failed Wayland try without
    // XDG_RUNTIME_DIR was seen to spoil the X11 one after it).
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!asked || !*asked)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, DriversForNamedDisplays().c_str());
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        // None of them starts: the caller says so in one line, which names
        // the display that could not be opened (FoundNoDisplay).
        noDisplay_ = true;
        return;
    }
    noDisplay_ = !VideoDriverAccepted(SDL_GetCurrentVideoDriver());
    if (noDisplay_) {
        SDL_Quit();
        return;
    }
    // Game controllers are a bonus: without them the keyboard and mouse play.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        gamepad_.OpenAttached();
    uint32_t sdlFlags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (flags & WindowResizable)
        sdlFlags |= SDL_WINDOW_RESIZABLE;
    if (application_)
        for (const Ref<RefObject>& object : application_->Backends())
            if (auto* backend = dynamic_cast<RenderBackend*>(object.get()))
                sdlFlags |= backend->PrepareWindow();
    const int pixelWidth = int(width) * GetDpiX() / 96;
    const int pixelHeight = int(height) * GetDpiY() / 96;
    const char* title = application_ ? application_->Name().c_str() : "";
    sdlWindow_ = SDL_CreateWindow(title, x, y, pixelWidth, pixelHeight + TopInset(), sdlFlags);
    x11Class.Restore();
    waylandId.Restore();
    if (!sdlWindow_) {
        ShowMessage(MessageError, ButtonsOk, SDL_GetError(), nullptr, false);
        gamepad_.CloseAll();
        SDL_Quit();
        return;
    }
    if (icon_)
        SDL_SetWindowIcon(sdlWindow_, icon_);
    else if ((flags & WindowIconsGiven) && params && params->bigIcon)
        SDL_SetWindowIcon(sdlWindow_, static_cast<SDL_Surface*>(params->bigIcon));

    cursors_[1] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    cursors_[10] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEALL);
    cursors_[11] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_NO);
    cursors_[12] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);

    SDL_GetGlobalMouseState(&savedMouseX_, &savedMouseY_);
    captured_ = false;
    if (!mouseFree_)
        SDL_SetRelativeMouseMode(SDL_TRUE);

    if (!CreateDeviceFromBackends()) {
        ShowMessage(MessageWarning, ButtonsClose, "Unable to create a renderer!", nullptr, false);
    } else {
        device_->width = uint64_t(pixelWidth);
        device_->height = uint64_t(pixelHeight);
        reportedWidth_ = device_->width;
        reportedHeight_ = device_->height;
        device_->SetPresentHook(&Window::PresentHook, this);
        if (overlay_) {
            overlay_->Attach(sdlWindow_, SDL_GL_GetCurrentContext());
            overlayAttached_ = true;
            // The strip may have a height only now that the overlay is attached.
            SDL_SetWindowSize(sdlWindow_, pixelWidth, pixelHeight + TopInset());
            if (flags_ & WindowCentred)
                PlaceInUsableArea();
        }
        running_ = true;
        if (subscriber_->OnInit(application_, this, device_.get())) {
            quit_ = false;
            SDL_SetEventFilter(&Window::EventFilter, this);
            // The loops sleep until an event: a termination signal brings one.
            const uint32_t wakeEvent = SDL_RegisterEvents(1);
            if (wakeEvent != uint32_t(-1))
                StartSessionEndWaker(wakeEvent);
            SDL_ShowWindow(sdlWindow_);
            clock_.Start();
            StartPacing();
            while (!quit_) {
                EndSessionIfRequested();
                SDL_Event event;
                while (SDL_PollEvent(&event)) {
                    if (TakeGamepadEvent(event, false))
                        continue;
                    const bool used = overlay_ && overlayAttached_ && overlay_->HandleEvent(event);
                    const bool blocked = used || (overlay_ && overlay_->WantsInput());
                    DispatchEvent(event, !blocked);
                    NoteEvent(event);
                }
                PollGamepad(false);
                DeliverMessages();
                if (quit_)
                    break;
                if (!FrameDue(false)) {
                    WaitForEvents(false);
                    continue;
                }
                SyncDeviceSize();
                const FrameTiming& timing = clock_.Tick();
                subscriber_->Update(&timing);
                if (!minimized_ && !FrameCanBeLeftOut())
                    RenderFrame(false);
                ++frames_;
                FinishFrame();
            }
            StopSessionEndWaker();
            SDL_SetEventFilter(nullptr, nullptr);
            subscriber_->OnShutdown();
        }
        running_ = false;
        if (overlay_ && overlayAttached_) {
            overlay_->Detach();
            overlayAttached_ = false;
        }
        device_->SetPresentHook(nullptr, nullptr);
        device_->Shutdown();
        device_.reset();
        system_.reset();
    }

    if (captured_)
        ReleaseCapture();
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_DestroyWindow(sdlWindow_);
    sdlWindow_ = nullptr;
    for (int i = 0; i < kCursorSlots; ++i)
        FreeCursor(i);
    gamepad_.CloseAll();
    SDL_Quit();
    subscriber_ = nullptr;
}

// Device creation --------------------------------------------------------------
bool Window::CreateDeviceFromBackends()
{
    if (!application_)
        return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow_, &w, &h);
    // Backends are tried in their listed order and the first that yields a device wins; one that
    // fails at either step is passed over.
    for (const Ref<RefObject>& object : application_->Backends()) {
        auto* backend = dynamic_cast<RenderBackend*>(object.get());
        if (!backend)
            continue;
        RenderSystem* made = nullptr;
        if (backend->CreateSystem(&made) != 0 || !made)
            continue;
        Ref<RenderSystem> system(made);
        DeviceParams dp;
        dp.width = uint32_t(w);
        dp.height = uint32_t(h - TopInset());
        dp.sdlWindow = sdlWindow_;
        dp.nativeWindow = sdlWindow_;
        dp.verticalSync = true;
        dp.windowed = true;
        dp.multisample = (flags_ & WindowMultisample) != 0;
        // 8, 4, 2 samples, then none; a positive result asks for fewer.
        static const uint32_t kSamples[] = {8, 4, 2, 0};
        RenderDevice* device = nullptr;
        for (uint32_t samples : kSamples) {
            // If WindowMultisample is set and the system answers 8 and 4 with a positive result,
            // the third try asks for 2. Without the flag the loop ends after one try, since
            // dp.multisample is false from the start.
            dp.samples = samples;
            if (samples == 0)
                dp.multisample = false;
            device = nullptr;
            const int result = system->CreateDevice(&dp, &device, subscriber_);
            if (result <= 0 || !dp.multisample)
                break;
        }
        if (device) {
            device_.reset(device);
            system_ = std::move(system);
            return true;
        }
    }
    return false;
}

// Events -------------------------------------------------------------------------------
void Window::HandleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        if (device_)
            device_->windowed = true;
        // A pointer still captured would stay hidden and tied to this window while the user works
        // in another one.
        if (captured_)
            ReleaseCapture();
        break;
    case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: minimized_ = false; break;
    case SDL_WINDOWEVENT_CLOSE:
        // A close request while a box holds the window is dropped, not kept
        // for later: the player who closed the box has changed their mind.
        if (!overlay_ || !overlayAttached_ || overlay_->AcceptsClose())
            PostMessage(kWmClose, 0, 0);
        break;
    default: break;
    }
}

// Takes key releases even when input is blocked or the window has no focus; otherwise a key
// pressed before a box opened would stay down for the game. Returns true for any SDL_KEYUP,
// whether or not the handler hears of it.
bool Window::DeliverKeyRelease(const SDL_Event& event)
{
    if (event.type != SDL_KEYUP)
        return false;
    const int code = KeyCodeFromSdl(event.key.keysym.sym);
    const size_t slot = static_cast<size_t>(code) & 0xFF;
    // Only a key whose press was passed on gets a release, so a press swallowed by a box brings no
    // stray OnKeyUp when the key is let go after the box has closed.
    if (!code || !keysDown_.test(slot))
        return true;
    keysDown_.reset(slot);
    if (ControlHandler* h = subscriber_ ? subscriber_->GetControlHandler() : nullptr)
        h->OnKeyUp(0, code, false);
    return true;
}

void Window::DispatchEvent(const SDL_Event& event, bool inputAllowed)
{
    if (event.type == SDL_QUIT) {
        // The close box arrives as a window close event first; a bare quit
        // (the session ending) asks the same way.
        PostMessage(kWmClose, 0, 0);
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        HandleWindowEvent(event);
        return;
    }
    if (DeliverKeyRelease(event))
        return;
    if (!inputAllowed || !focused_)
        return;
    const bool isMouse = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                         event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
    if (isMouse && event.motion.which == SDL_TOUCH_MOUSEID)
        return;
    ControlHandler* h = subscriber_->GetControlHandler();
    switch (event.type) {
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_ESCAPE && (flags_ & WindowEscapeQuits))
            quit_ = true;
        if (key == SDLK_RETURN && (flags_ & WindowAltEnterFullscreen) &&
            (event.key.keysym.mod & KMOD_ALT)) {
            fullscreen_ = !fullscreen_;
            SDL_SetWindowFullscreen(sdlWindow_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            return;
        }
        const int code = KeyCodeFromSdl(key);
        if (code && h) {
            keysDown_.set(static_cast<size_t>(code) & 0xFF);
            h->OnKeyDown(0, code, false);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        if (h) {
            const float delta[2] = {float(event.motion.xrel), float(event.motion.yrel)};
            h->OnMotion(0, 0, delta);
        }
        break;
    case SDL_MOUSEBUTTONDOWN: {
        const int b = MapButton(event.button.button);
        if (b >= 0 && h) {
            // The handlers ask where the press was; SDL's mouse state is
            // already where the pointer went after it, when motion came in
            // the same batch of events (a quick drag on a slow frame).
            pressAt_ = {event.button.x, event.button.y};
            h->OnMouseDown(b);
            h->OnButtonDown(0, b);
            pressAt_.reset();
        }
        if (!captured_ && !mouseFree_)
            Capture();
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        const int b = MapButton(event.button.button);
        if (b >= 0 && h) {
            h->OnMouseUp(b);
            h->OnButtonUp(0, b);
        }
        break;
    }
    case SDL_MOUSEWHEEL:
        if (h)
            h->OnWheel(0, float(event.wheel.y));
        break;
    default: break;
    }
}

int Window::EventFilter(void* self, SDL_Event* event)
{
    // SDL calls this while an event is being added to its queue, before SDL_PollEvent sees it; 0
    // drops the event and 1 keeps it. Size changes are thus acted on at once, and mouse buttons
    // are not queued while focused_ is false.
    auto* w = static_cast<Window*>(self);
    if (event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_MOUSEBUTTONUP)
        return w->focused_ ? 1 : 0;
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        SDL_GetWindowFromID(event->window.windowID) == w->sdlWindow_)
        w->ApplyResize(event->window.data1, event->window.data2);
    return 1;
}

void Window::ApplyResize(int width, int height)
{
    if (!device_ || !subscriber_ || !running_)
        return;
    const int clientHeight = height - TopInset() > 0 ? height - TopInset() : 0;
    device_->width = uint64_t(width > 0 ? width : 0);
    device_->height = uint64_t(clientHeight);
    // Marks this size as reported, so that SyncDeviceSize does not call OnResize for it again.
    reportedWidth_ = device_->width;
    reportedHeight_ = device_->height;
    const float size[2] = {float(device_->width), float(device_->height)};
    subscriber_->OnResize(device_.get(), size);
    presenter_.Invalidate(kSettleFrames);
    // A live resize blocks the main loop on some systems: draw from here.
    if (!inFrame_ && !minimized_)
        RenderFrame(true);
}

// Messages ---------------------------------------------------------------------------------
void Window::PostMessage(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    // At most one close request waits at a time: clicking the close box five times before delivery
    // asks the subscriber once.
    if (message == kWmClose) {
        if (closePending_)
            return;
        closePending_ = true;
    }
    messages_.push_back({message, wParam, lParam});
    // What the message does shows in the frames that follow.
    settleFrames_ = kSettleFrames;
}

void Window::DeliverMessages()
{
    // Messages posted while these are handled wait for the next frame.
    std::deque<QueuedMessage> batch;
    batch.swap(messages_);
    for (const QueuedMessage& m : batch) {
        // Cleared before the handler runs, so that a close asked for while it works is queued anew
        // and not lost.
        if (m.message == kWmClose)
            closePending_ = false;
        intptr_t result = 0;
        const bool handled = subscriber_ && subscriber_->OnWindowMessage(
                                                sdlWindow_, m.message, m.wParam, m.lParam, &result);
        if (!handled && m.message == kWmClose)
            quit_ = true;
    }
}

// Frames and pacing ------------------------------------------------------------------------
void Window::SyncDeviceSize()
{
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow_, &w, &h);
    const int clientHeight = h - TopInset();
    device_->width = uint64_t(w > 0 ? w : 0);
    device_->height = uint64_t(clientHeight > 0 ? clientHeight : 0);
    // A size change whose event went by before the filter was installed
    // (a SetSize from OnInit) is reported here.
    if (device_->width != reportedWidth_ || device_->height != reportedHeight_) {
        reportedWidth_ = device_->width;
        reportedHeight_ = device_->height;
        const float size[2] = {float(device_->width), float(device_->height)};
        subscriber_->OnResize(device_.get(), size);
        presenter_.Invalidate(kSettleFrames);
    }
}

void Window::RenderFrame(bool force)
{
    inFrame_ = true;
    presented_ = presenter_.RunFrame(*device_, *subscriber_, overlayAttached_ ? overlay_ : nullptr,
                                     TopInset(), force);
    inFrame_ = false;
    if (presented_ && TestEvents::Enabled())
        TestEvents::Write("frame " + std::to_string(presenter_.Presents()));
    if (overlay_ && overlayAttached_)
        overlay_->FrameShown();
}

void Window::PresentHook(void* self)
{
    auto* w = static_cast<Window*>(self);
    if (w->overlay_ && w->overlayAttached_)
        w->overlay_->DrawFrame();
}

// Gives pacing its starting state: a first frame due at once, kSettleFrames frames that run and
// are shown regardless, and no animation due. With a counter of 1,000,000 ticks a second,
// frameTicks_ is 16,666.
void Window::StartPacing()
{
    frequency_ = SDL_GetPerformanceFrequency();
    frameTicks_ = frequency_ / 60;
    nextFrameDeadline_ = SDL_GetPerformanceCounter();
    softwarePacing_ = !device_->PresentIsPaced();
    pacingProbeStart_ = nextFrameDeadline_;
    pacingProbeFrames_ = 0;
    settleFrames_ = kSettleFrames;
    presenter_.Invalidate(kSettleFrames);
    overlayDue_ = subscriberDue_ = kNever;
}

void Window::NoteEvent(const SDL_Event& event)
{
    // Input, a box's notification or a window change: the UI may take a few
    // frames to show all of it (a new box is laid out before it is shown).
    settleFrames_ = kSettleFrames;
    if (TestEvents::Enabled())
        lastEventMs_ = TestEvents::WallClockMs();
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // What is on screen may be gone or no longer fit: show the next
            // frames even when they draw what the last one drew (the GL
            // drawable of a resized window can take a frame to follow).
            presenter_.Invalidate(kSettleFrames);
            break;
        default: break;
        }
    }
}

// Rounds up to a whole number of frames from the deadline. With the deadline at 1000 and 100 ticks
// a frame, 1250 gives (250 + 99) / 100 = 3 frames and so 1300, while 1200 stays 1200.
uint64_t Window::GridFrameAtOrAfter(uint64_t when) const
{
    if (when <= nextFrameDeadline_)
        return nextFrameDeadline_;
    const uint64_t frames = (when - nextFrameDeadline_ + frameTicks_ - 1) / frameTicks_;
    return nextFrameDeadline_ + frames * frameTicks_;
}

uint64_t Window::NextFrameTime(bool modal) const
{
    if ((presenter_.RedrawPending() && !minimized_) || settleFrames_ > 0 ||
        presenter_.LastFrameChanged())
        return nextFrameDeadline_;
    uint64_t due = std::min(overlayDue_, subscriberDue_);
    if (!modal) {
        // Update runs on the first frame that can bring it something to do;
        // half a frame early, so that a frame landing just on the time still
        // comes and lets the frame clock decide, as when every frame runs.
        const double in = subscriber_->UpdateDueIn();
        if (in >= 0) {
            const double ticks = std::max(0.0, in * double(frequency_) - double(frameTicks_) / 2);
            due = std::min(due, clock_.LastCounter() + uint64_t(ticks));
        }
    }
    return due == kNever ? kNever : GridFrameAtOrAfter(due);
}

bool Window::FrameCanBeLeftOut() const
{
    // It would draw what is on screen: nothing came in or was asked for
    // by this frame's time, the picture shown has stopped changing, and
    // the Update just run changed nothing it shows.
    return settleFrames_ == 0 && !presenter_.RedrawPending() && !presenter_.LastFrameChanged() &&
           std::min(overlayDue_, subscriberDue_) > nextFrameDeadline_ &&
           subscriber_->UpdateChangedNothing();
}

bool Window::FrameDue(bool modal)
{
    // A change the overlay made on its own, without an event, shows in its counter and gets the
    // same settling frames as an event does.
    if (overlay_ && overlayAttached_ && overlay_->ChangeCount() != overlayChanges_) {
        overlayChanges_ = overlay_->ChangeCount();
        settleFrames_ = kSettleFrames;
    }
    const uint64_t due = NextFrameTime(modal);
    if (SDL_GetPerformanceCounter() < due)
        return false;
    // After an idle spell this moves the grid up to the frame about to run, so that FinishFrame
    // counts on from here and not from a deadline long past.
    nextFrameDeadline_ = due;  // the frame about to run
    return true;
}

void Window::WaitForEvents(bool modal)
{
    // Woken by the next event (a termination signal brings one too), else at
    // the next frame due; with none due, only an event wakes the loop.
    const uint64_t now = SDL_GetPerformanceCounter();
    const uint64_t due = NextFrameTime(modal);
    std::optional<uint64_t> wait;
    if (due != kNever)
        wait = due > now ? due - now : 0;
    // A held gamepad direction repeats on time, frame or not.
    if (const uint32_t repeat = gamepad_.NextRepeatMs()) {
        const int32_t in = int32_t(repeat - SDL_GetTicks());
        const uint64_t until = in > 0 ? uint64_t(in) * frequency_ / 1000 : 0;
        wait = std::min(wait.value_or(until), until);
    }
    if (!wait) {
        if (TestEvents::Enabled())
            TestEvents::Write("asleep");
        SDL_WaitEvent(nullptr);
        return;
    }
    // Whole milliseconds, rounded up: a frame comes at most 1 ms late and
    // never early. A wait longer than SDL can count is cut short.
    const uint64_t ms = (*wait * 1000 + frequency_ - 1) / frequency_;
    if (ms > 0)
        SDL_WaitEventTimeout(nullptr, int(std::min<uint64_t>(ms, INT32_MAX)));
}

void Window::FinishFrame()
{
    const uint64_t now = SDL_GetPerformanceCounter();
    if (settleFrames_ > 0 && --settleFrames_ == 0 && lastEventMs_ != 0)
        TestEvents::Write("settled " + std::to_string(lastEventMs_));
    const auto dueFrom = [&](double seconds) {
        return seconds < 0 ? kNever : now + uint64_t(seconds * double(frequency_));
    };
    overlayDue_ = overlay_ && overlayAttached_ ? dueFrom(overlay_->NextFrameIn()) : kNever;
    subscriberDue_ = dueFrom(subscriber_->NextFrameIn());
    const bool presented = presented_;
    presented_ = false;
    if (!softwarePacing_ && presented) {
        // Some drivers accept the swap interval and still do not wait: if
        // a second shows clearly more than 75 frames, pace here instead.
        ++pacingProbeFrames_;
        if (now - pacingProbeStart_ >= frequency_) {
            if (pacingProbeFrames_ > 75)
                softwarePacing_ = true;
            pacingProbeStart_ = now;
            pacingProbeFrames_ = 0;
        }
        if (!softwarePacing_) {
            // The swap waited for the display: the next frame may follow.
            nextFrameDeadline_ = now;
            return;
        }
    }
    nextFrameDeadline_ += frameTicks_;
    // Late by more than a frame: count from now rather than rushing to
    // catch up.
    if (now >= nextFrameDeadline_ && now - nextFrameDeadline_ > frameTicks_)
        nextFrameDeadline_ = now;
}

// Gamepad ------------------------------------------------------------------------------------
bool Window::TakeGamepadEvent(const SDL_Event& event, bool modal)
{
    if (!gamepad_.HandleEvent(event, SDL_GetTicks(), gamepadPresses_))
        return false;
    PushGamepadPresses(modal);
    return true;
}

void Window::PollGamepad(bool modal)
{
    gamepad_.Poll(SDL_GetTicks(), gamepadPresses_);
    PushGamepadPresses(modal);
}

void Window::PushGamepadPresses(bool modal)
{
    if (gamepadPresses_.empty())
        return;
    // Where the keys go decides what they mean: a box or a menu takes
    // Enter and Escape, the board its game keys.
    GamepadContext context = GamepadContext::Play;
    if (modal || (overlay_ && overlayAttached_ && overlay_->WantsInput()))
        context = GamepadContext::Ui;
    else if (titleScreen_ && titleScreen_())
        context = GamepadContext::Title;
    // One context serves the whole batch. The keys are only queued here; a later SDL_PollEvent
    // hands them out like keyboard input.
    for (const GamepadPress& press : gamepadPresses_)
        PushKeyPress(GamepadKeyFor(press.action, context), press.repeat);
    gamepadPresses_.clear();
}

// Session end ------------------------------------------------------------------------------
void Window::EndSessionIfRequested()
{
    // Once: a box the ending opens anyway must not start it again.
    if (!SessionEndRequested() || !BeginSessionEnd())
        return;
    if (TestEvents::Enabled())
        TestEvents::Write("session-end");
    if (subscriber_)
        subscriber_->OnSessionEnd();
    EndSessionNow();
}

// Modal frames ------------------------------------------------------------------------------
bool Window::RunModalFrame()
{
    // While the session ends no box runs: it closes at once.
    if (!running_ || !device_ || SessionEndInProgress())
        return false;
    EndSessionIfRequested();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (TakeGamepadEvent(event, true))
            continue;
        if (overlay_ && overlayAttached_)
            overlay_->HandleEvent(event);
        if (event.type == SDL_QUIT)
            PostMessage(kWmClose, 0, 0);
        else if (event.type == SDL_WINDOWEVENT)
            HandleWindowEvent(event);
        else
            DeliverKeyRelease(event);
        NoteEvent(event);
    }
    PollGamepad(true);
    if (!FrameDue(true)) {
        WaitForEvents(true);
        return !quit_;
    }
    SyncDeviceSize();
    if (!minimized_)
        RenderFrame(false);
    FinishFrame();
    return !quit_;
}

void Window::FreeCursor(int slot)
{
    if (slot < 0 || slot >= kCursorSlots)
        return;
    if (cursors_[slot])
        SDL_FreeCursor(cursors_[slot]);
    if (cursorSurfaces_[slot])
        SDL_FreeSurface(cursorSurfaces_[slot]);
    cursors_[slot] = nullptr;
    cursorSurfaces_[slot] = nullptr;
}

bool Window::GetMousePosition(float out[2])
{
    if (!focused_ || !out)
        return false;
    int x = 0, y = 0;
    if (pressAt_ && !captured_)
        x = pressAt_->first, y = pressAt_->second;
    else
        SDL_GetMouseState(&x, &y);
    out[0] = float(x);
    out[1] = float(y - TopInset());
    return true;
}

// Saves the pointer's place before hiding it, as relative mode reports movement and not position;
// ReleaseCapture puts it back there.
void Window::Capture()
{
    SDL_GetGlobalMouseState(&savedMouseX_, &savedMouseY_);
    SDL_ShowCursor(0);
    SDL_SetRelativeMouseMode(SDL_TRUE);
    captured_ = true;
}

void Window::ReleaseCapture()
{
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_WarpMouseGlobal(savedMouseX_, savedMouseY_);
    SDL_ShowCursor(1);
    captured_ = false;
}

void Window::SetMouseFree(bool free)
{
    // Asking for capture while unfocused or before the window exists only records the wish; the
    // next click delivered to the focused window then captures the pointer.
    mouseFree_ = free;
    if (free) {
        if (captured_)
            ReleaseCapture();
    } else if (focused_ && !captured_ && sdlWindow_) {
        Capture();
    }
}

// Title, size, icon --------------------------------------------------------------------------
void Window::SetTitle(const char* utf8)
{
    if (sdlWindow_)
        SDL_SetWindowTitle(sdlWindow_, utf8 ? utf8 : "");
}

bool Window::SetSize(uint32_t width, uint32_t height)
{
    if (!sdlWindow_)
        return true;
    SDL_SetWindowSize(sdlWindow_, int(width), int(height) + TopInset());
    if (flags_ & WindowCentred)
        PlaceInUsableArea();
    return true;
}

bool Window::GetUsableArea(int& x, int& y, int& width, int& height) const
{
    if (!sdlWindow_)
        return false;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(sdlWindow_));
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) {
        if (SDL_GetDisplayBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0)
            return false;
    }
    x = area.x, y = area.y, width = area.w, height = area.h;
    return true;
}

void Window::FrameBorders(int& top, int& left, int& bottom, int& right) const
{
    top = left = bottom = right = 0;
    if (!sdlWindow_ || SDL_GetWindowBordersSize(sdlWindow_, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
}

bool Window::ClientFits(uint32_t width, uint32_t height) const
{
    int x = 0, y = 0, w = 0, h = 0;
    if (!GetUsableArea(x, y, w, h))
        return true;  // no screen to measure: every size is allowed
    int top, left, bottom, right;
    FrameBorders(top, left, bottom, right);
    return int64_t(width) + left + right <= w && int64_t(height) + TopInset() + top + bottom <= h;
}

void Window::PlaceInUsableArea()
{
    int ax = 0, ay = 0, aw = 0, ah = 0;
    if (!GetUsableArea(ax, ay, aw, ah)) {
        SDL_SetWindowPosition(sdlWindow_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow_, &w, &h);
    int top, left, bottom, right;
    FrameBorders(top, left, bottom, right);
    const int frameW = w + left + right, frameH = h + top + bottom;
    // Centred where it fits; at the area's top-left corner where it does not,
    // so the title bar and the menu strip always stay on the screen.
    const int x = ax + std::max(0, (aw - frameW) / 2) + left;
    const int y = ay + std::max(0, (ah - frameH) / 2) + top;
    SDL_SetWindowPosition(sdlWindow_, x, y);
}

unsigned long Window::X11WindowId() const
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (sdlWindow_ && SDL_GetWindowWMInfo(sdlWindow_, &info) && info.subsystem == SDL_SYSWM_X11)
        return static_cast<unsigned long>(info.info.x11.window);
#endif
    return 0;
}

bool Window::SetIconSizes(const std::vector<IconPixels>& icons)
{
    if (icons.empty())
        return false;
    const IconPixels& largest = icons.back();
    if (!SetIconPixels(largest.pixels, largest.width, largest.height))
        return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdlWindow_ || !SDL_GetWindowWMInfo(sdlWindow_, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    // CARDINAL[] of format 32 is an array of longs: width, height, then the
    // pixels row by row, for each size in turn.
    std::vector<unsigned long> data;
    for (const IconPixels& icon : icons) {
        if (!icon.pixels || icon.width <= 0 || icon.height <= 0 || icon.width > 1024 ||
            icon.height > 1024)
            continue;
        data.push_back(static_cast<unsigned long>(icon.width));
        data.push_back(static_cast<unsigned long>(icon.height));
        data.insert(data.end(), icon.pixels,
                    icon.pixels + size_t(icon.width) * size_t(icon.height));
    }
    Display* display = info.info.x11.display;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, info.info.x11.window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    XFlush(display);
#endif
    return true;
}

bool Window::SetIconPixels(const uint32_t* pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0 || width > 1024 || height > 1024)
        return false;
    // The masks read each pixel as 0xAARRGGBB: 0xFFFF0000 is opaque red.
    SDL_Surface* surface =
        SDL_CreateRGBSurface(0, width, height, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    if (!surface)
        return false;
    for (int row = 0; row < height; ++row)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + row * surface->pitch,
                    pixels + size_t(row) * size_t(width), size_t(width) * 4);
    // The old icon goes only once the new one is filled. Without a window the new one waits in
    // icon_, and Run sets it when the window is made.
    if (icon_)
        SDL_FreeSurface(icon_);
    icon_ = surface;
    if (sdlWindow_)
        SDL_SetWindowIcon(sdlWindow_, icon_);
    return true;
}

}  // namespace Orbwright
