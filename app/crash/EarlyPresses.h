// EarlyPresses: which input a crash box must not take as the player's answer.
// Keys and clicks that begin in the first moments of a box, or of its
// keyboard focus, are not an answer to it: a key held when the game crashed
// (or still held from the question, when the save box follows) would
// otherwise answer at once, for SDL reports the keys that are down when a
// window gets the focus as pressed then. Such a press is dropped, and so is
// all that follows from it while the key stays down (the keyboard's
// repeats, the text they type), so that neither they nor the release count.
#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <set>

namespace ZbApp {

class EarlyPresses {
public:
    static constexpr uint32_t kSettleMilliseconds = 300;

    // The box was shown, or got the keyboard focus, at `ticks`.
    void Restart(uint32_t ticks) { settleFrom_ = ticks; }

    // True when the event, seen at `ticks`, is to be dropped.
    bool Drop(const SDL_Event& event, uint32_t ticks)
    {
        const bool settled = ticks - settleFrom_ >= kSettleMilliseconds;
        switch (event.type) {
        case SDL_KEYDOWN:
            if (!settled || held_.count(event.key.keysym.scancode)) {
                held_.insert(event.key.keysym.scancode);
                return true;
            }
            return false;
        case SDL_KEYUP: held_.erase(event.key.keysym.scancode); return false;
        case SDL_TEXTINPUT: return !settled || !held_.empty();
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN: return !settled;
        default: return false;
        }
    }

private:
    uint32_t settleFrom_ = 0;
    std::set<SDL_Scancode> held_;
};

}  // namespace ZbApp
