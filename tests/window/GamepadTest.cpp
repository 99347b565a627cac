// The gamepad through SDL's virtual joystick: a controller plugged in while
// the program runs is opened, its buttons and stick become the actions, a
// held direction repeats like a held key, a controller pulled out lets go,
// and each action stands for the key of the same command.
#include "framework/window/Gamepad.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Orbwright::Gamepad;
using Orbwright::GamepadAction;
using Orbwright::GamepadContext;
using Orbwright::GamepadKeyFor;
using Orbwright::GamepadPress;

// Each test gets its own SDL session, so a virtual controller from one test can't be seen by the
// next. Button and Axis only change the state of the virtual device; Drain turns that change into
// SDL events and hands them to pad_ with a time chosen by the test, so no test waits on a real
// clock.
class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override
    {
        // The handle is closed before its device is detached, and both happen before SDL_Quit. A
        // test that has already unplugged leaves nullptr and -1 here, which skips these steps.
        if (joystick_)
            SDL_JoystickClose(joystick_);
        if (device_ >= 0)
            SDL_JoystickDetachVirtual(device_);
        SDL_Quit();
    }
    // Plugs a virtual controller in and lets the gamepad see it arrive.
    void PlugIn()
    {
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                            SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device_, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(device_));
        joystick_ = SDL_JoystickOpen(device_);  // the test's own handle, to move the virtual parts
        ASSERT_NE(joystick_, nullptr);
        // The arrival is itself a queued event, so pad_ opens the controller only while this drain
        // runs; the count below depends on it. Time 0 does no harm because nothing is pressed yet.
        Drain(0);
        ASSERT_EQ(pad_.OpenControllers(), 1);
    }
    // Takes every queued event through the gamepad; returns what it pressed.
    std::vector<GamepadPress> Drain(uint32_t now)
    {
        std::vector<GamepadPress> out;
        // A virtual button or axis keeps its new value to itself until the joystick update
        // compares it with the last state and queues an event. Without this the loop below could
        // find nothing to handle.
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            pad_.HandleEvent(e, now, out);
        return out;
    }
    std::vector<GamepadPress> Button(int button, bool down, uint32_t now)
    {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
        return Drain(now);
    }
    std::vector<GamepadPress> Axis(int axis, int value, uint32_t now)
    {
        SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(value));
        return Drain(now);
    }

    Gamepad pad_;
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(GamepadTest, ButtonsBecomeActionsOncePerPress)
{
    PlugIn();
    // The controller button numbers are passed on as raw joystick button indexes, which the
    // virtual device accepts because it was attached with SDL_CONTROLLER_BUTTON_MAX buttons.
    const struct {
        int button;
        GamepadAction action;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, GamepadAction::A},
        {SDL_CONTROLLER_BUTTON_B, GamepadAction::B},
        {SDL_CONTROLLER_BUTTON_X, GamepadAction::X},
        {SDL_CONTROLLER_BUTTON_Y, GamepadAction::Y},
        {SDL_CONTROLLER_BUTTON_START, GamepadAction::Start},
        {SDL_CONTROLLER_BUTTON_BACK, GamepadAction::Back},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadAction::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadAction::Left},
    };
    // The first button goes down at 1000 and up at 1010, the second down at 1050, and so on. Each
    // is released before the next, so no held direction runs on into another case.
    uint32_t now = 1000;
    for (const auto& c : cases) {
        const auto down = Button(c.button, true, now);
        ASSERT_EQ(down.size(), 1u) << "button " << c.button;
        EXPECT_EQ(down[0].action, c.action);
        EXPECT_FALSE(down[0].repeat);
        EXPECT_TRUE(Button(c.button, false, now + 10).empty()) << "a release presses nothing";
        now += 50;
    }
}

TEST_F(GamepadTest, AHeldDirectionRepeatsLikeAHeldKey)
{
    PlugIn();
    ASSERT_EQ(Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true, 1000).size(), 1u);
    std::vector<GamepadPress> out;
    // One millisecond short of the delay, counted from the press at 1000, must still give nothing.
    pad_.Poll(1000 + Gamepad::kRepeatDelayMs - 1, out);
    EXPECT_TRUE(out.empty()) << "no repeat before the delay";
    // NextRepeatMs gives a point in time, not a remaining wait.
    EXPECT_EQ(pad_.NextRepeatMs(), 1000 + Gamepad::kRepeatDelayMs);
    // Poll appends to out, so one repeat at the end of the delay and one an interval later add up
    // to the two entries checked below.
    pad_.Poll(1000 + Gamepad::kRepeatDelayMs, out);
    pad_.Poll(1000 + Gamepad::kRepeatDelayMs + Gamepad::kRepeatIntervalMs, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].action, GamepadAction::Right);
    EXPECT_TRUE(out[0].repeat && out[1].repeat);
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false, 1700);
    out.clear();
    pad_.Poll(5000, out);
    EXPECT_TRUE(out.empty()) << "a released direction stops repeating";
    // Zero means that no repeat is pending.
    EXPECT_EQ(pad_.NextRepeatMs(), 0u);
}

TEST_F(GamepadTest, TheLeftStickLeansIntoDirectionsWithoutChatter)
{
    PlugIn();
    // SDL's vertical stick axis grows downwards, so a large positive value is Down.
    auto down = Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000, 1000);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].action, GamepadAction::Down);
    // Wobbling between the release and press lines neither lets go nor presses again.
    EXPECT_TRUE(Axis(SDL_CONTROLLER_AXIS_LEFTY, 12000, 1010).empty());
    // Had 12000 counted as letting go, this stronger lean could press Down a second time. The
    // empty result shows that the direction stayed held throughout.
    EXPECT_TRUE(Axis(SDL_CONTROLLER_AXIS_LEFTY, 20000, 1020).empty());
    std::vector<GamepadPress> out;
    // The delay still counts from the first lean at 1000. If the wobble at 1010 or 1020 had
    // restarted it, this poll would come too early and return nothing.
    pad_.Poll(1000 + Gamepad::kRepeatDelayMs, out);
    EXPECT_EQ(out.size(), 1u) << "the leaning stick repeats";
    // Centring the stick ends Down, so the next check sees the horizontal axis alone.
    EXPECT_TRUE(Axis(SDL_CONTROLLER_AXIS_LEFTY, 0, 1500).empty());
    auto left = Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000, 1600);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].action, GamepadAction::Left);
    EXPECT_TRUE(Axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000, 1700).empty())
        << "the right stick is not used";
}

TEST_F(GamepadTest, HotPluggingOpensAndClosesControllers)
{
    std::vector<GamepadPress> out;
    EXPECT_EQ(pad_.OpenControllers(), 0);
    PlugIn();  // arrives while running
    // Up is deliberately left held, so that the unplugging below has a repeat to cancel.
    ASSERT_EQ(Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true, 1000).size(), 1u);
    // Clearing both members after the unplugging keeps TearDown from closing the same handle again
    // and lets PlugIn store the new device.
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(device_);
    device_ = -1;
    // The removal, like the arrival, reaches pad_ as an event and takes effect only once drained.
    Drain(1100);
    EXPECT_EQ(pad_.OpenControllers(), 0);
    // By 5000 a direction held since 1000 would be long overdue for a repeat.
    pad_.Poll(5000, out);
    EXPECT_TRUE(out.empty()) << "a pulled-out controller holds nothing";
    // PlugIn expects exactly one open controller, so this also shows that the old one was not kept
    // in the count.
    PlugIn();  // and again
    EXPECT_EQ(Button(SDL_CONTROLLER_BUTTON_A, true, 6000).size(), 1u);
}

// Each action stands for the key of its command, by where the player is.
TEST(GamepadKeys, EachActionIsTheKeyOfItsCommand)
{
    // The context decides the key: Start is F2 on the title but F10 in play, and A is Space in
    // play but Return in the interface. SDLK_UNKNOWN marks an action with no key there.
    const struct {
        GamepadAction action;
        GamepadContext context;
        SDL_Keycode key;
    } cases[] = {
        {GamepadAction::Up, GamepadContext::Play, SDLK_UP},
        {GamepadAction::Left, GamepadContext::Ui, SDLK_LEFT},
        {GamepadAction::A, GamepadContext::Play, SDLK_SPACE},
        {GamepadAction::B, GamepadContext::Play, SDLK_u},
        {GamepadAction::X, GamepadContext::Play, SDLK_r},
        {GamepadAction::Y, GamepadContext::Play, SDLK_h},
        {GamepadAction::Back, GamepadContext::Play, SDLK_l},
        {GamepadAction::Start, GamepadContext::Title, SDLK_F2},
        {GamepadAction::Start, GamepadContext::Play, SDLK_F10},
        {GamepadAction::A, GamepadContext::Ui, SDLK_RETURN},
        {GamepadAction::B, GamepadContext::Ui, SDLK_ESCAPE},
        {GamepadAction::X, GamepadContext::Ui, SDLK_UNKNOWN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GamepadKeyFor(c.action, c.context), c.key)
            << "action " << int(c.action) << " in context " << int(c.context);
}

TEST(GamepadKeys, APressGoesIntoTheQueueAsAKeyDownAndUp)
{
    // The dummy video driver: the key table that gives the scancode comes with video.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // SDL picks the video driver during this call, so the hint has to be set before it.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Starting video can queue events of its own, and one of those would be polled first in place
    // of the key press.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Orbwright::PushKeyPress(SDLK_SPACE, false);
    SDL_Event e;
    ASSERT_TRUE(SDL_PollEvent(&e));
    EXPECT_EQ(e.type, SDL_KEYDOWN);
    EXPECT_EQ(e.key.keysym.sym, SDLK_SPACE);
    EXPECT_EQ(e.key.keysym.scancode, SDL_SCANCODE_SPACE);
    ASSERT_TRUE(SDL_PollEvent(&e));
    EXPECT_EQ(e.type, SDL_KEYUP);
    // An empty queue here proves that one press makes exactly two events.
    EXPECT_FALSE(SDL_PollEvent(&e));
    SDL_Quit();
}

}  // namespace
