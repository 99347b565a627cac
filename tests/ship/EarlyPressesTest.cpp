// What the crash boxes drop as not being the player's answer: presses that
// begin before a box has settled, and what follows from them until release.
#include "app/crash/EarlyPresses.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ZbApp::EarlyPresses;
// Feeds hand-made SDL events with chosen tick values to EarlyPresses and compares each verdict, so
// neither a window nor real waiting is needed. Restart sets the tick at which the wait begins, and
// Drop judges one event at a time. Drop remembers held keys from one call to the next, so the
// order of the steps in a case matters.
constexpr uint32_t kSettled = EarlyPresses::kSettleMilliseconds;

// The scancode tells keys apart; fields not set here stay zero.
SDL_Event Key(SDL_EventType type, SDL_Scancode code, bool repeat = false)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event Of(SDL_EventType type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

// The ticks are absolute, on the same clock as the value given to Restart, and not the time since
// the step before.
struct Step {
    SDL_Event event;
    uint32_t ticks;
    bool dropped;
};

struct Case {
    const char* what;
    std::vector<Step> steps;
};

TEST(EarlyPresses, DropsWhatBeginsBeforeTheBoxSettlesUntilItsKeyIsReleased)
{
    const SDL_Scancode esc = SDL_SCANCODE_ESCAPE, enter = SDL_SCANCODE_RETURN;
    // A press exactly at kSettled already counts as an answer. In the case of the held key, the
    // last press lacks the repeat flag and is still dropped: what counts is that the key was not
    // released, not how the event is marked.
    const std::vector<Case> cases = {
        {"a press once settled answers",
         {{Key(SDL_KEYDOWN, enter), kSettled, false},
          {Key(SDL_KEYUP, enter), kSettled + 50, false}}},
        {"a press at once is dropped, its release passes",
         {{Key(SDL_KEYDOWN, esc), 10, true}, {Key(SDL_KEYUP, esc), 20, false}}},
        {"the repeats of a held key stay dropped once settled",
         {{Key(SDL_KEYDOWN, esc), 10, true},
          {Key(SDL_KEYDOWN, esc, true), kSettled + 100, true},
          {Key(SDL_KEYDOWN, esc), kSettled + 140, true}}},
        {"after its release the key answers again",
         {{Key(SDL_KEYDOWN, esc), 10, true},
          {Key(SDL_KEYUP, esc), kSettled + 10, false},
          {Key(SDL_KEYDOWN, esc), kSettled + 20, false}}},
        {"another key is not held back by a held one",
         {{Key(SDL_KEYDOWN, esc), 10, true}, {Key(SDL_KEYDOWN, enter), kSettled + 1, false}}},
        {"text typed while a key from before is held is dropped",
         {{Key(SDL_KEYDOWN, SDL_SCANCODE_A), 10, true},
          {Of(SDL_TEXTINPUT), kSettled + 40, true},
          {Key(SDL_KEYUP, SDL_SCANCODE_A), kSettled + 50, false},
          {Of(SDL_TEXTINPUT), kSettled + 60, false}}},
        {"a click at once is dropped, a later one passes",
         {{Of(SDL_MOUSEBUTTONDOWN), 5, true},
          {Of(SDL_MOUSEBUTTONUP), 30, false},
          {Of(SDL_MOUSEBUTTONDOWN), kSettled, false}}},
        {"other events always pass",
         {{Of(SDL_MOUSEMOTION), 0, false}, {Of(SDL_WINDOWEVENT), 0, false}}},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that no key held in one case carries over into the next.
        EarlyPresses early;
        early.Restart(0);
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(early.Drop(c.steps[i].event, c.steps[i].ticks), c.steps[i].dropped)
                << c.what << ", step " << i;
    }
}

TEST(EarlyPresses, GettingTheFocusAgainStartsTheWaitAgain)
{
    EarlyPresses early;
    early.Restart(0);
    EXPECT_FALSE(early.Drop(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), 1000));
    EXPECT_FALSE(early.Drop(Key(SDL_KEYUP, SDL_SCANCODE_RETURN), 1010));
    early.Restart(2000);  // the keys down now are reported as pressed
    // This is 2005 ms after the first start but only 5 ms after the second, and the second one
    // counts.
    EXPECT_TRUE(early.Drop(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), 2005));
    EXPECT_FALSE(early.Drop(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), 2000 + kSettled));
}

}  // namespace
