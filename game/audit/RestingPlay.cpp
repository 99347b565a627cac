/*
 * Runs the real game object without display or sound and reports how a play ended. A play has
 * three steps: Load puts a position on the board, AppendKey queues the keys, and Finish ticks the
 * game until the tank dies, the session ends, all is at rest or the ticks run out. Every play
 * reuses the one game object, and Load rewrites just the cells, the tank and the counters, so
 * StartOf has to load the level before the first Play.
 */
#include "game/audit/RestingPlay.h"

#include <cstring>

#include "game/CZbox.h"
#include "game/NullHost.h"

namespace ZbGame::Audit {
namespace {

// One key and everything it sets in motion; a longer chain is a loop.
constexpr int64_t kTicksPerKey = 20000;

}  // namespace

// The game object as a playback runs it: a reached flag ends the attempt
// without a score file or a next level, and a destroyed tank stops it.
class RestingPlay::Game final : public CZbox {
public:
    Game()
    {
        SetHost(&host);
        SetOption(Command::Sound, false);
        SetOption(Command::Animation, false);
        PlayAtFullPace();
    }
    void TankDestroyed() override
    {
        // Finish tests this flag before the session, so a play stopped by a death is not taken for
        // a win.
        dead = true;
        StopPlay();
    }
    void PlayGameSound(int) override {}

    NullHost host;
    bool dead = false;
};

bool SameBoard(const Position& a, const Position& b)
{
    return std::memcmp(a.objects, b.objects, kCellCount) == 0 &&
           std::memcmp(a.floors, b.floors, kCellCount) == 0;
}

uint8_t KeyOfDirection(int dir)
{
    switch (dir) {
    case DirUp: return KeyUp;
    case DirRight: return KeyRight;
    case DirDown: return KeyDown;
    default: return KeyLeft;
    }
}

RestingPlay::RestingPlay() : game_(std::make_unique<Game>()) {}
RestingPlay::~RestingPlay() = default;

Position RestingPlay::StartOf(const LevelRecord& level)
{
    Game& g = *game_;
    g.LoadBoardFrom(level);
    Position p{};
    std::memcpy(p.objects, g.board.objects, kCellCount);
    std::memcpy(p.floors, g.board.floors, kCellCount);
    p.tankCell = static_cast<uint8_t>(CellIndex(g.board.tankX, g.board.tankY));
    p.tankDir = static_cast<uint8_t>(g.board.tankDir);
    p.waiting = false;
    return p;
}

void RestingPlay::Load(const Position& from)
{
    Game& g = *game_;
    // The sprite layers stay as the level's start left them.
    BoardState b = g.board;
    std::memcpy(b.objects, from.objects, kCellCount);
    std::memcpy(b.floors, from.floors, kCellCount);
    b.tankX = from.tankCell / kBoardSize;
    b.tankY = from.tankCell % kBoardSize;
    b.tankDir = from.tankDir;
    b.tankWaiting = from.waiting ? 1 : 0;
    // From zero, the counters at the end are the cost of this play alone.
    b.moves = 0;
    b.shots = 0;
    g.StartFromPosition(b);
    g.dead = false;
}

PlayResult RestingPlay::Finish(int64_t tickLimit)
{
    Game& g = *game_;
    PlayResult r;
    for (int64_t ticks = 0;; ++ticks) {
        if (g.dead) {
            r.outcome = PlayOutcome::Dead;
            break;
        }
        if (!g.Session().running) {
            r.outcome = PlayOutcome::Won;
            break;
        }
        // Rest needs both: every queued key consumed and nothing left in motion.
        if (g.board.replayPos >= static_cast<uint32_t>(g.Session().keyLogLength) && g.AtRest()) {
            r.outcome = PlayOutcome::Rest;
            break;
        }
        // Tested after the other endings, so a play that settles on its very last tick still
        // counts. With a limit of 20000, the board after tick 20000 is looked at before the play
        // is called endless.
        if (ticks >= tickLimit) {
            r.outcome = PlayOutcome::Endless;
            break;
        }
        g.GameTick();
    }
    r.moves = g.board.moves;
    r.shots = g.board.shots;
    if (r.outcome == PlayOutcome::Rest) {
        std::memcpy(r.after.objects, g.board.objects, kCellCount);
        std::memcpy(r.after.floors, g.board.floors, kCellCount);
        r.after.tankCell = static_cast<uint8_t>(CellIndex(g.board.tankX, g.board.tankY));
        r.after.tankDir = static_cast<uint8_t>(g.board.tankDir);
        r.after.waiting = g.board.tankWaiting != 0;
    }
    return r;
}

PlayResult RestingPlay::Play(const Position& from, uint8_t key)
{
    Load(from);
    game_->AppendKey(key);
    return Finish(kTicksPerKey);
}

PlayResult RestingPlay::PlayLetters(const LevelRecord& level, std::string_view letters)
{
    const Position start = StartOf(level);
    Load(start);
    Game& g = *game_;
    int64_t keys = 0;
    for (char c : letters) {
        const uint8_t key = KeyOfLetter(c);
        if (key == 0)
            continue;
        g.AppendKey(key);
        ++keys;
    }
    // Three keys may take 80000 ticks; the extra share leaves an empty string a limit above zero.
    return Finish(kTicksPerKey * (keys + 1));
}

}  // namespace ZbGame::Audit
