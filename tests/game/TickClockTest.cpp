// The tick clock that ticks at once for a key given at rest, against the
// plain 0.05 s clock and against FastReplay: every shipped solution, its
// keys arriving at random times (at rest, between ticks, during beams and
// slides) over frames of random length, goes through the same rule states
// with either clock and ends where FastReplay ends; a playback paused and
// resumed at random ends there too.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game/QuietTick.h"
#include "game/TickClock.h"
#include "tests/game/GameFixture.h"
#include "tests/support/SessionDoor.h"

using namespace ZbGame;

namespace {

// The rule state: the board without the sprites (the animation's frames
// are drawing, and ticks moved in time may show them in another phase).
std::vector<uint8_t> RuleState(const CZbox& game)
{
    const BoardState& b = game.board;
    std::vector<uint8_t> s(b.objects, b.objects + kCellCount);
    s.insert(s.end(), b.floors, b.floors + kCellCount);
    const int32_t numbers[] = {b.moves, b.shots,   int32_t(b.replayPos), b.tankX,
                               b.tankY, b.tankDir, b.tankWaiting,        game.beam.active ? 1 : 0};
    for (int32_t n : numbers)
        for (int i = 0; i < 4; ++i)
            s.push_back(uint8_t(uint32_t(n) >> (8 * i)));
    return s;
}

// Where two rule states differ, for the failure message.
std::string Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    std::string out;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            out +=
                " @" + std::to_string(i) + ":" + std::to_string(a[i]) + "/" + std::to_string(b[i]);
    return out;
}

// A tick's result: the rule state, the keys carried out so far, and
// whether the world was at rest.
struct Step {
    std::vector<uint8_t> state;
    uint32_t keysDone;
    bool atRest;
};

// The states of the ticks without the resting ones that a key follows at
// once: a beam ends early in a tick and a waiting key is carried out later
// in the same tick, so whether the rest between them is a tick's result of
// its own depends on when the key came (on either clock). Every state in
// motion, every state a key leaves and the last state stay.
std::vector<std::vector<uint8_t>> Steps(const std::vector<Step>& steps)
{
    std::vector<std::vector<uint8_t>> kept;
    for (size_t i = 0; i < steps.size(); ++i) {
        const bool keyNext = i + 1 < steps.size() && steps[i + 1].keysDone > steps[i].keysDone;
        if (!(steps[i].atRest && keyNext))
            kept.push_back(steps[i].state);
    }
    return kept;
}

struct Timing {
    std::vector<double> arrivals;  // when each key comes, in seconds
    std::vector<double> frames;    // frame lengths, used in turn
};

// Gaps between keys: a burst, a fast typist, a pause long enough for the
// world to come to rest; frames of 4 to 34 ms.
Timing RandomTiming(size_t keys, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> fast(0.0, 0.12), frame(0.004, 0.034);
    std::uniform_int_distribution<int> kind(0, 9);
    Timing t;
    double at = 0.2;
    for (size_t i = 0; i < keys; ++i) {
        const int k = kind(rng);
        at += k < 2 ? 0.0 : k < 8 ? fast(rng) : 0.3 + fast(rng);
        t.arrivals.push_back(at);
    }
    for (int i = 0; i < 997; ++i)
        t.frames.push_back(frame(rng));
    return t;
}

class TickClockTest : public GameTest {
protected:
    void OpenShippedSet()
    {
        std::filesystem::copy_file(ZB_SHIPPED_LEVELS, levelPath,
                                   std::filesystem::copy_options::overwrite_existing);
        host.SetSetting("DATA", "RLLFilename", levelPath);
        game.StartGame();
        ASSERT_TRUE(game.StartAtRememberedLevel());
    }
    // Level n afresh, played as the editor's test play: the flag stops the
    // game where it is reached, so the last state is the one at the flag.
    void Begin(int n)
    {
        ASSERT_TRUE(game.JumpToLevel(n, true));
        game.SetCrosshairCountdown(5);
        SessionOf(game).testPlay = true;
        SessionOf(game).testPlayWon = false;
        host.ClearRecords();
    }
    // The keys arriving as `timing` says; the rule states the ticks leave,
    // in order (see Steps).
    std::vector<std::vector<uint8_t>> PlayTimed(const std::vector<uint8_t>& keys,
                                                const Timing& timing, bool atOnce)
    {
        TickClock clock;
        double plain = 0.0, now = 0.0;
        size_t next = 0;
        std::vector<Step> steps{{RuleState(game), game.board.replayPos, true}};
        for (size_t f = 0; f < 200000 && game.Session().running; ++f) {
            const double delta = timing.frames[f % timing.frames.size()];
            now += delta;
            while (next < keys.size() && timing.arrivals[next] <= now)
                game.AppendKey(keys[next++]);
            if (next == keys.size() && game.Settled())
                break;
            plain += delta;
            const bool due = atOnce ? clock.Due(delta, game) : plain > TickClock::kTickSeconds;
            if (!due)
                continue;
            game.GameTick();
            clock.Ticked(game);
            plain = 0.0;
            Step step{RuleState(game), game.board.replayPos, game.AtRest()};
            if (step.state != steps.back().state)
                steps.push_back(std::move(step));
        }
        return Steps(steps);
    }
    std::vector<uint8_t> FastReplayed(const std::vector<uint8_t>& keys)
    {
        std::copy(keys.begin(), keys.end(), SessionOf(game).keyLog.begin());
        SessionOf(game).keyLogLength = int32_t(keys.size());
        game.FastReplay();
        // The replay stops at its last key; what that key set moving ends in
        // the ticks that follow.
        for (int i = 0; i < 10000 && game.Session().running && !game.Settled(); ++i)
            game.GameTick();
        return RuleState(game);
    }
};

struct Solution {
    int level;
    std::vector<uint8_t> keys;
};

std::vector<Solution> ShippedSolutions()
{
    std::vector<Solution> all;
    for (const auto& entry : std::filesystem::directory_iterator(ZB_SOLUTIONS_DIR)) {
        if (entry.path().extension() != ".keys")
            continue;
        std::ifstream in(entry.path());
        std::string line, letters;
        while (std::getline(in, line))
            if (line.rfind("//", 0) != 0)
                letters += line;
        all.push_back({std::stoi(entry.path().stem().string()), Keys(letters)});
    }
    std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.level < b.level; });
    return all;
}

}  // namespace

TEST_F(TickClockTest, EverySolutionGoesThroughTheSameStatesWithKeysAtRandomTimes)
{
    OpenShippedSet();
    const std::vector<Solution> solutions = ShippedSolutions();
    ASSERT_GE(solutions.size(), 60u);
    for (const Solution& s : solutions) {
        Begin(s.level);
        const std::vector<uint8_t> replayed = FastReplayed(s.keys);
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            const Timing timing = RandomTiming(s.keys.size(), seed * 1000 + uint32_t(s.level));
            Begin(s.level);
            const auto plain = PlayTimed(s.keys, timing, false);
            ASSERT_TRUE(game.Session().testPlayWon) << "level " << s.level << " on the plain clock";
            Begin(s.level);
            const auto atOnce = PlayTimed(s.keys, timing, true);
            ASSERT_TRUE(game.Session().testPlayWon) << "level " << s.level << ", seed " << seed;
            for (size_t i = 0; i < std::min(plain.size(), atOnce.size()); ++i)
                ASSERT_TRUE(atOnce[i] == plain[i])
                    << Difference(atOnce[i], plain[i]) << " level " << s.level << ", seed " << seed
                    << ", state " << i;
            ASSERT_EQ(atOnce.size(), plain.size()) << "level " << s.level << ", seed " << seed;
            EXPECT_TRUE(atOnce.back() == replayed)
                << Difference(atOnce.back(), replayed) << " level " << s.level;
        }
    }
}

TEST_F(TickClockTest, AKeyAtRestTicksInTheNextFrameAndTheClockCountsFromThere)
{
    StartBoard({"@"});
    TickClock clock;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(clock.Due(0.051, game));
        game.GameTick();
        clock.Ticked(game);
    }
    EXPECT_FALSE(clock.Due(0.016, game));
    game.AppendKey(KeyRight);
    EXPECT_EQ(clock.DueIn(game), 0.0);
    ASSERT_TRUE(clock.Due(0.001, game));  // the next frame, not the next 0.05 s
    game.GameTick();
    clock.Ticked(game);
    EXPECT_EQ(game.board.tankDir, DirRight);
    // A second key while the first one's turn is fresh waits for the clock.
    game.AppendKey(KeyRight);
    EXPECT_FALSE(clock.Due(0.016, game));
    EXPECT_NEAR(clock.DueIn(game), TickClock::kTickSeconds - 0.016, 1e-9);
    EXPECT_FALSE(clock.Due(0.016, game));
    EXPECT_TRUE(clock.Due(0.02, game));
}

TEST_F(TickClockTest, APlaybackPausedAndResumedAtRandomEndsWhereFastReplayEnds)
{
    OpenShippedSet();
    std::mt19937 rng(7);
    for (const Solution& s : ShippedSolutions()) {
        Begin(s.level);
        const std::vector<uint8_t> replayed = FastReplayed(s.keys);
        Begin(s.level);
        ASSERT_EQ(game.Session().levelNumber, s.level);
        SessionOf(game).testPlay = false;
        std::copy(s.keys.begin(), s.keys.end(), SessionOf(game).keyLog.begin());
        SessionOf(game).keyLogLength = int32_t(s.keys.size());
        SessionOf(game).playback = true;
        SessionOf(game).playing = true;
        game.SetPlaybackSpeed(1 + int(rng() % 2));
        TickClock clock;
        std::uniform_real_distribution<double> frame(0.004, 0.034);
        for (int f = 0; f < 400000 && game.Session().running && !game.Settled(); ++f) {
            if (rng() % 10 == 0)
                SessionOf(game).playing = !SessionOf(game).playing;  // the hold, at any moment
            if (clock.Due(frame(rng), game)) {
                game.GameTick();
                clock.Ticked(game);
            }
        }
        EXPECT_TRUE(RuleState(game) == replayed)
            << Difference(RuleState(game), replayed) << " level " << s.level;
        SessionOf(game).playback = SessionOf(game).playing = false;
    }
}

// With animation off a playback that its box holds at rest needs no tick, so
// the window may sleep until input: a tick there changes no rule state.
// Playing, or at the slow speed (whose held ticks count the slow phase), it
// still ticks.
TEST_F(TickClockTest, AHeldPlaybackAtRestNeedsNoTickUnlessSlowOrPlaying)
{
    OpenShippedSet();
    const Solution s = ShippedSolutions().front();
    Begin(s.level);
    game.SetOption(Command::Animation, false);
    SessionOf(game).testPlay = false;
    std::copy(s.keys.begin(), s.keys.end(), SessionOf(game).keyLog.begin());
    SessionOf(game).keyLogLength = int32_t(s.keys.size());
    SessionOf(game).playback = true;
    SessionOf(game).playing = false;
    game.SetPlaybackSpeed(1);
    for (int i = 0; i < 5; ++i)
        game.GameTick();  // the start's crosshair goes
    ASSERT_EQ(game.Drawing().crosshairCountdown, 0);
    EXPECT_TRUE(game.TickChangesNothing());
    const std::vector<uint8_t> held = RuleState(game);
    for (int i = 0; i < 20; ++i)
        game.GameTick();
    EXPECT_TRUE(RuleState(game) == held) << Difference(RuleState(game), held);
    game.SetPlaybackSpeed(2);
    EXPECT_FALSE(game.TickChangesNothing());
    game.SetPlaybackSpeed(1);
    SessionOf(game).playing = true;
    EXPECT_FALSE(game.TickChangesNothing());
    SessionOf(game).playback = SessionOf(game).playing = false;
}

namespace {

// What the board's picture is drawn from: the board with its sprites, the
// tank, the beam, the crosshair's countdown, the animation's frame, and
// whether the game runs and shows quick help.
std::vector<uint8_t> DrawnState(const CZbox& game)
{
    const auto* board = reinterpret_cast<const uint8_t*>(&game.board);
    std::vector<uint8_t> s(board, board + sizeof game.board);
    const LaserBeam& b = game.beam;
    const int32_t numbers[] = {b.active,
                               b.drawn,
                               b.turned,
                               int32_t(b.colour),
                               b.segment1.left,
                               b.segment1.top,
                               b.segment1.right,
                               b.segment1.bottom,
                               b.segment2.left,
                               b.segment2.top,
                               b.segment2.right,
                               b.segment2.bottom,
                               game.Drawing().crosshairCountdown,
                               game.Drawing().animationFrame,
                               game.Session().running ? 1 : 0,
                               game.Options().quickHelp ? 1 : 0};
    for (int32_t n : numbers)
        for (int i = 0; i < 4; ++i)
            s.push_back(uint8_t(uint32_t(n) >> (8 * i)));
    return s;
}

}  // namespace

// The window leaves out the frame of a tick that QuietTick calls quiet. Over
// every shipped solution, with animation on and each key given after a
// random pause: a quiet tick never changes what the picture is drawn from;
// no tick that carries out a key, moves a beam or a slide is quiet; and at
// rest every tick is but those that step the animation (one in four).
TEST_F(TickClockTest, AQuietTickChangesNothingThePictureIsDrawnFrom)
{
    OpenShippedSet();
    std::mt19937 rng(28);
    size_t quiet = 0, restingTicks = 0;
    for (const Solution& s : ShippedSolutions()) {
        Begin(s.level);
        game.SetOption(Command::Animation, true);
        for (size_t k = 0; k <= s.keys.size() && game.Session().running; ++k) {
            if (k < s.keys.size())
                game.AppendKey(s.keys[k]);
            const int pause = int(rng() % 12);
            for (int t = 0; t < 400 && game.Session().running; ++t) {
                const bool settledBefore = game.Settled();
                if (settledBefore && t >= pause)
                    break;
                const uint32_t keysBefore = game.board.replayPos;
                const std::vector<uint8_t> before = DrawnState(game);
                const int32_t frameBefore = game.Drawing().animationFrame;
                const bool crosshairBefore = game.Drawing().crosshairCountdown != 0;
                const QuietTick tick(game);
                game.GameTick();
                const bool wasQuiet = tick.LeftPictureAsItWas(game);
                ASSERT_TRUE(!wasQuiet || DrawnState(game) == before)
                    << "level " << s.level << ", key " << k << ", tick " << t
                    << Difference(DrawnState(game), before);
                if (!settledBefore || game.board.replayPos != keysBefore) {
                    ASSERT_FALSE(wasQuiet) << "level " << s.level << ", key " << k;
                }
                const bool stepped = game.Drawing().animationFrame != frameBefore;
                if (settledBefore && !crosshairBefore && game.Session().running) {
                    ++restingTicks;
                    quiet += wasQuiet ? 1 : 0;
                    ASSERT_EQ(wasQuiet, !stepped) << "level " << s.level << ", key " << k;
                }
            }
        }
    }
    ASSERT_GT(restingTicks, 400u);
    // At rest every tick but the animation's steps, one in four, is quiet.
    EXPECT_GT(quiet * 2, restingTicks);
}
