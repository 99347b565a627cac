// Gamepad: game controllers through SDL's game-controller API, turned into
// the keys the program already understands.
//
// A controller's d-pad and left stick give the four directions; its face
// buttons and Start/Back give actions. What key an action means depends on
// where the player is (GamepadKeyFor): in play A fires and B undoes, in a
// menu or a box A chooses and B cancels. The keys are put into SDL's event
// queue as ordinary key presses, so they take exactly the paths of the
// keyboard: the same commands, recordings, undo, question flows, menus and
// box focus.
//
// Controllers may come and go while the program runs (hot-plugging). A held
// direction repeats like a held key: first after kRepeatDelayMs, then every
// kRepeatIntervalMs.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

namespace Orbwright {

enum class GamepadAction { Up, Down, Left, Right, A, B, X, Y, Start, Back };

// Where the keys of an action go.
enum class GamepadContext {
    Title,  // the opening screen: Start starts a new game
    Play,   // a level on the board
    Ui,     // a menu or a box has the keyboard
};

// The key an action stands for there; SDLK_UNKNOWN when none.
SDL_Keycode GamepadKeyFor(GamepadAction action, GamepadContext context);

struct GamepadPress {
    GamepadAction action;
    bool repeat;  // a held direction repeating
};

class Gamepad {
public:
    static constexpr uint32_t kRepeatDelayMs = 400;
    static constexpr uint32_t kRepeatIntervalMs = 130;
    // How far the stick must lean (of 32767) to count as a direction, and
    // how far back before it lets go: the gap keeps a stick resting near the
    // line from chattering.
    static constexpr int kStickPress = 16000;
    static constexpr int kStickRelease = 10000;

    Gamepad() = default;
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Opens the controllers already plugged in (call once SDL's
    // game-controller subsystem is up); CloseAll before SDL shuts down.
    void OpenAttached();
    void CloseAll();
    // Takes one SDL event: true when it was a controller event (it is then
    // consumed), with the presses it makes appended to `out`.
    bool HandleEvent(const SDL_Event& event, uint32_t nowMs, std::vector<GamepadPress>& out);
    // The repeats of held directions that are due by `nowMs`.
    void Poll(uint32_t nowMs, std::vector<GamepadPress>& out);
    // When the next repeat is due; 0 when no direction is held.
    uint32_t NextRepeatMs() const;
    int OpenControllers() const { return int(controllers_.size()); }

private:
    struct Held {
        bool down = false;
        uint32_t nextRepeat = 0;
    };
    void Press(GamepadAction action, uint32_t nowMs, std::vector<GamepadPress>& out);
    void Release(GamepadAction action);
    void Stick(int axis, int value, uint32_t nowMs, std::vector<GamepadPress>& out);

    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    Held held_[4];            // Up, Down, Left, Right
    bool stickHeld_[4] = {};  // which of them the stick holds
};

// Puts a key press (down and up) into SDL's event queue, as the keyboard
// would, for the window to take like any other key.
void PushKeyPress(SDL_Keycode key, bool repeat);

}  // namespace Orbwright
