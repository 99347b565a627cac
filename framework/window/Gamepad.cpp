/*
 * Turns controller events into GamepadPress entries and, through GamepadKeyFor and PushKeyPress,
 * into SDL key events. Direction buttons and the left stick both end in Press and Release, which
 * share one held_ record per direction. Poll reads those records later to emit repeats, and
 * NextRepeatMs tells a waiting loop when to call it. Times are milliseconds on the caller's
 * wrapping 32-bit clock, so HandleEvent, Poll and the reader of NextRepeatMs must all use the same
 * one.
 */
#include "framework/window/Gamepad.h"

namespace Orbwright {

namespace {

// The index into held_, stickHeld_ and kDirections; -1 marks an action that has no held state and
// so does not repeat.
int DirectionIndex(GamepadAction action)
{
    switch (action) {
    case GamepadAction::Up: return 0;
    case GamepadAction::Down: return 1;
    case GamepadAction::Left: return 2;
    case GamepadAction::Right: return 3;
    default: return -1;
    }
}

// Inverse of DirectionIndex: entry i must be the action that maps to i, or a repeat would go out
// as another direction than the one pressed.
constexpr GamepadAction kDirections[4] = {GamepadAction::Up, GamepadAction::Down,
                                          GamepadAction::Left, GamepadAction::Right};

// Leaves action unset and returns false for a button outside the table, so the caller must test
// the result before reading action.
bool ActionForButton(uint8_t button, GamepadAction& action)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: action = GamepadAction::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: action = GamepadAction::Down; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: action = GamepadAction::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: action = GamepadAction::Right; return true;
    case SDL_CONTROLLER_BUTTON_A: action = GamepadAction::A; return true;
    case SDL_CONTROLLER_BUTTON_B: action = GamepadAction::B; return true;
    case SDL_CONTROLLER_BUTTON_X: action = GamepadAction::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: action = GamepadAction::Y; return true;
    case SDL_CONTROLLER_BUTTON_START: action = GamepadAction::Start; return true;
    case SDL_CONTROLLER_BUTTON_BACK: action = GamepadAction::Back; return true;
    default: return false;
    }
}

// Whether a wrapping clock has reached a time.
bool Reached(uint32_t now, uint32_t when)
{
    // The unsigned difference wraps, and its sign as int32_t gives the order: now 5 against when
    // 0xFFFFFFFB differs by 10, so the time is reached. This holds while the two are less than
    // 2^31 ms apart, about 24 days.
    return int32_t(now - when) >= 0;
}

}  // namespace

SDL_Keycode GamepadKeyFor(GamepadAction action, GamepadContext context)
{
    switch (action) {
    case GamepadAction::Up: return SDLK_UP;
    case GamepadAction::Down: return SDLK_DOWN;
    case GamepadAction::Left: return SDLK_LEFT;
    case GamepadAction::Right: return SDLK_RIGHT;
    default: break;
    }
    // In a menu or box only A and B have a key beside the directions; the rest, Start and Back
    // included, give SDLK_UNKNOWN, which PushKeyPress drops.
    if (context == GamepadContext::Ui) {
        switch (action) {
        case GamepadAction::A: return SDLK_RETURN;
        case GamepadAction::B: return SDLK_ESCAPE;
        default: return SDLK_UNKNOWN;
        }
    }
    switch (action) {
    case GamepadAction::A: return SDLK_SPACE;  // fire
    case GamepadAction::B: return SDLK_u;      // undo
    case GamepadAction::X: return SDLK_r;      // restart
    case GamepadAction::Y: return SDLK_h;      // hint
    case GamepadAction::Back:
        return SDLK_l;  // the level picker
    // A new game on the opening screen; in play the menu bar (its Game menu).
    case GamepadAction::Start: return context == GamepadContext::Title ? SDLK_F2 : SDLK_F10;
    default: return SDLK_UNKNOWN;
    }
}

Gamepad::~Gamepad()
{
    CloseAll();
}

void Gamepad::CloseAll()
{
    for (auto& [id, controller] : controllers_)
        SDL_GameControllerClose(controller);
    controllers_.clear();
    // Without this a direction held at closing would go on repeating from Poll, with no release
    // event to end it.
    for (Held& h : held_)
        h.down = false;
    for (bool& s : stickHeld_)
        s = false;
}

void Gamepad::OpenAttached()
{
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i))
            continue;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        // A controller may also be announced by an added event; both places key the map by
        // instance id, so it is opened and stored once.
        if (controllers_.count(id))
            continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i))
            controllers_[id] = c;
    }
}

bool Gamepad::HandleEvent(const SDL_Event& event, uint32_t nowMs, std::vector<GamepadPress>& out)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // `which` is a device index here; the instance id tells the devices apart.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
        if (!controllers_.count(id))
            if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which))
                controllers_[id] = c;
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = controllers_.find(event.cdevice.which);
        if (it != controllers_.end()) {
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
        }
        // Nothing stays held by a controller that is gone.
        for (GamepadAction a : kDirections)
            Release(a);
        for (bool& s : stickHeld_)
            s = false;
        return true;
    }
    case SDL_CONTROLLERDEVICEREMAPPED: return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        GamepadAction action;
        if (ActionForButton(event.cbutton.button, action)) {
            if (event.type == SDL_CONTROLLERBUTTONDOWN)
                Press(action, nowMs, out);
            else
                Release(action);
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
        Stick(event.caxis.axis, event.caxis.value, nowMs, out);
        return true;
    default: return false;
    }
}

void Gamepad::Press(GamepadAction action, uint32_t nowMs, std::vector<GamepadPress>& out)
{
    const int d = DirectionIndex(action);
    if (d >= 0) {
        // A second source for a direction already down, such as the d-pad while the stick leans
        // that way, makes no new press and does not restart the delay.
        if (held_[d].down)
            return;
        held_[d].down = true;
        held_[d].nextRepeat = nowMs + kRepeatDelayMs;
    }
    out.push_back({action, false});
}

void Gamepad::Release(GamepadAction action)
{
    const int d = DirectionIndex(action);
    if (d >= 0)
        held_[d].down = false;
}

void Gamepad::Stick(int axis, int value, uint32_t nowMs, std::vector<GamepadPress>& out)
{
    int negative, positive;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        negative = 2, positive = 3;
    else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
        negative = 0, positive = 1;  // SDL's y axis grows downwards
    else
        return;
    for (int d : {negative, positive}) {
        // Lean is positive towards d whichever side d is on: a value of -20000 on the x axis gives
        // 20000 for Left and -20000 for Right.
        const int lean = d == negative ? -value : value;
        if (!stickHeld_[d] && lean >= kStickPress) {
            stickHeld_[d] = true;
            Press(kDirections[d], nowMs, out);
        } else if (stickHeld_[d] && lean < kStickRelease) {
            stickHeld_[d] = false;
            Release(kDirections[d]);
        }
    }
}

void Gamepad::Poll(uint32_t nowMs, std::vector<GamepadPress>& out)
{
    for (int d = 0; d < 4; ++d) {
        Held& h = held_[d];
        if (h.down && Reached(nowMs, h.nextRepeat)) {
            out.push_back({kDirections[d], true});
            // Counted from now, not from the time missed, so a late call gives one repeat and not
            // a burst: due at 400 and polled at 700, the next comes at 830.
            h.nextRepeat = nowMs + kRepeatIntervalMs;
        }
    }
}

uint32_t Gamepad::NextRepeatMs() const
{
    uint32_t next = 0;
    bool any = false;
    for (const Held& h : held_)
        if (h.down && (!any || int32_t(h.nextRepeat - next) < 0)) {
            next = h.nextRepeat;
            any = true;
        }
    // 0 is kept for nothing held, so a repeat due at exactly 0 on the wrapped clock is given as 1,
    // a millisecond late.
    return any ? (next ? next : 1) : 0;
}

void PushKeyPress(SDL_Keycode key, bool repeat)
{
    if (key == SDLK_UNKNOWN)
        return;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = KMOD_NONE;
    e.key.windowID = 0;
    if (SDL_Window* focus = SDL_GetKeyboardFocus())
        e.key.windowID = SDL_GetWindowID(focus);
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.repeat = 0;
    SDL_PushEvent(&e);
}

}  // namespace Orbwright
