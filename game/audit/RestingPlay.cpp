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
        playback = true;
        playing = true;
        speed = 1;
        slowPhase = 1;
    }
    void TankDestroyed() override
    {
        dead = true;
        running = false;
        ClearClickQueue();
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
    g.level = level;
    g.LoadBoardFromLevel();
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
    std::memcpy(g.board.objects, from.objects, kCellCount);
    std::memcpy(g.board.floors, from.floors, kCellCount);
    g.board.tankX = from.tankCell / kBoardSize;
    g.board.tankY = from.tankCell % kBoardSize;
    g.board.tankDir = from.tankDir;
    g.board.tankWaiting = from.waiting ? 1 : 0;
    g.board.moves = 0;
    g.board.shots = 0;
    g.board.replayPos = 0;
    g.keyLogLength = 0;
    g.StopAllMotion();
    g.beam.active = 0;
    g.movedByForce = false;
    g.ClearClickQueue();
    g.undoIndex = 0;
    g.dead = false;
    g.running = true;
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
        if (!g.running) {
            r.outcome = PlayOutcome::Won;
            break;
        }
        if (g.board.replayPos >= static_cast<uint32_t>(g.keyLogLength) && g.AtRest()) {
            r.outcome = PlayOutcome::Rest;
            break;
        }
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
        if (g.keyLogLength + 1 >= static_cast<int32_t>(g.keyLog.size()))
            break;
        g.keyLog[static_cast<size_t>(g.keyLogLength++)] = key;
        ++keys;
    }
    return Finish(kTicksPerKey * (keys + 1));
}

}  // namespace ZbGame::Audit
