// The audit's search against the game itself. What the search says of a
// board (solvable or not, the best moves and shots, the keys) must be what
// the game does with it: the search's keys are played the way
// `zentrobox-tool run` plays them, and a brute force that plays every key
// from every position the game reaches (no regions, no free turns) must
// find the same best score, or none when the search finds none.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <queue>
#include <random>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "game/audit/LevelAudit.h"
#include "game/audit/RestingPlay.h"
#include "game/format/BoardNotation.h"
#include "game/format/LevelFormat.h"
#include "tests/support/BoardRows.h"
#include "tools/zentrobox-tool/HeadlessGame.h"

using namespace ZbGame;
namespace Audit = ZbGame::Audit;

namespace {

// Rows from the top in the board notation; every cell not given is a wall.
LevelRecord Board(const std::vector<std::string>& rows)
{
    LevelRecord level = LevelFromRows(rows, ObjSolid);
    std::strncpy(level.name, "Board", sizeof level.name - 1);
    return level;
}

std::string BoardText(const LevelRecord& level)
{
    std::string text;
    for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x)
            text += CellToken(level.board[CellIndex(x, y)]) + (x + 1 < kBoardSize ? " " : "\n");
    }
    return text;
}

// The game as `zentrobox-tool run` plays it: the level loaded from a level
// file, the keys queued, ticked until the attempt is over. The file holds
// the one level played last (the game looks round the file's folder on
// each load, so the folder stays small).
class RealGame {
public:
    RealGame()
    {
        static int count = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("zb-search-game-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "level.lvl").string();
    }
    ~RealGame() { std::filesystem::remove_all(dir_); }
    RealGame(const RealGame&) = delete;
    RealGame& operator=(const RealGame&) = delete;

    struct Run {
        ZbTool::Outcome outcome = ZbTool::Outcome::Unfinished;
        int moves = 0, shots = 0;
        uint32_t keysDone = 0;
    };
    // The level played with `letters` (U R D L F).
    Run Play(const LevelRecord& level, const std::string& letters)
    {
        if (!written_ || std::memcmp(&level, &last_, sizeof level) != 0) {
            const std::string bytes = JoinLevelFile({level}, "");
            std::ofstream(path_, std::ios::binary | std::ios::trunc)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            last_ = level;
            written_ = true;
        }
        auto game = std::make_unique<ZbTool::ToolGame>();
        std::string error;
        Run run;
        if (!ZbTool::LoadLevelForRun(*game, path_, 1, error)) {
            ADD_FAILURE() << error;
            return run;
        }
        for (char c : letters)
            game->AppendKey(KeyOfLetter(c));
        run.outcome = ZbTool::RunUntilStop(*game).outcome;
        run.moves = game->board.moves;
        run.shots = game->board.shots;
        run.keysDone = game->board.replayPos;
        return run;
    }

private:
    std::filesystem::path dir_;
    std::string path_;
    LevelRecord last_{};
    bool written_ = false;
};

// What a search answers, or the brute force.
struct Answer {
    bool solvable = false;
    int moves = 0, shots = 0;
    std::string keys;
};

// The solver's answer; nothing when it stopped at its cap.
std::optional<Answer> SolveAnswer(const LevelRecord& level, size_t capBytes)
{
    Audit::SolveLimits limits;
    limits.memoryCapBytes = capBytes;
    const Audit::SolveResult r = Audit::SolveLevel(level, limits);
    if (r.status != Audit::AuditStatus::Complete)
        return std::nullopt;
    return Answer{r.found, r.moves, r.shots, r.keys};
}

// The audit's proven answer (its exploration may stop at the cap, and the
// best score then be proven by a search of its own); nothing when unproven.
std::optional<Answer> AuditAnswer(const LevelRecord& level, size_t capBytes)
{
    Audit::AuditOptions options;
    options.memoryCapBytes = capBytes;
    options.checkPieces = false;
    const Audit::AuditReport r = Audit::AuditLevel(level, options);
    if (r.status == Audit::AuditStatus::Complete) {
        EXPECT_EQ(r.solvable, r.bestFound);
        EXPECT_TRUE(r.bestProven);
    }
    if (!r.bestProven)
        return std::nullopt;
    return Answer{r.solvable, r.bestMoves, r.bestShots, r.bestKeys};
}

// The game played one key at a time from every position at rest it
// reaches, each position with the tank's facing, every key tried: the
// cheapest win by the game's order (moves, shots, then keys). It stops
// after `maxExpanded` positions; `below` then says that no win is cheaper
// than (belowMoves, belowShots).
struct BruteForce {
    bool complete = false;  // every reachable position was tried
    Answer best;
    int belowMoves = 0, belowShots = 0;
    size_t expanded = 0;
};

std::string PositionKey(const Audit::Position& p)
{
    std::string key(reinterpret_cast<const char*>(p.objects), kCellCount);
    key.append(reinterpret_cast<const char*>(p.floors), kCellCount);
    key.push_back(static_cast<char>(p.tankCell));
    key.push_back(static_cast<char>(p.tankDir));
    key.push_back(p.waiting ? 'w' : '-');
    return key;
}

BruteForce PlayEveryKey(const LevelRecord& level, size_t maxExpanded)
{
    using Cost = std::tuple<int, int, int>;  // moves, shots, keys
    struct Entry {
        Audit::Position position;
        Cost cost;
        int parent;
        char letter;
    };
    Audit::RestingPlay play;
    std::vector<Entry> entries;
    std::map<std::string, int> seen;
    using Item = std::pair<Cost, int>;  // index, or -1 - index for a win after it
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    std::vector<std::pair<int, char>> wins;  // the entry a winning key is played from
    entries.push_back({play.StartOf(level), {0, 0, 0}, -1, 0});
    seen[PositionKey(entries[0].position)] = 0;
    open.push({{0, 0, 0}, 0});
    const char kLetters[] = "URDLF";
    const uint8_t kKeys[] = {KeyUp, KeyRight, KeyDown, KeyLeft, KeyFire};
    BruteForce out;
    const auto lettersTo = [&](int index) {
        std::string letters;
        for (; entries[static_cast<size_t>(index)].parent >= 0;
             index = entries[static_cast<size_t>(index)].parent)
            letters.insert(letters.begin(), entries[static_cast<size_t>(index)].letter);
        return letters;
    };
    while (!open.empty()) {
        const auto [cost, item] = open.top();
        open.pop();
        if (item < 0) {
            const auto& [from, letter] = wins[static_cast<size_t>(-1 - item)];
            out.complete = true;
            out.best = {true, std::get<0>(cost), std::get<1>(cost), lettersTo(from) + letter};
            return out;
        }
        if (entries[static_cast<size_t>(item)].cost != cost)
            continue;
        if (out.expanded == maxExpanded) {
            out.belowMoves = std::get<0>(cost);
            out.belowShots = std::get<1>(cost);
            return out;
        }
        ++out.expanded;
        const Audit::Position from = entries[static_cast<size_t>(item)].position;
        for (int k = 0; k < 5; ++k) {
            const Audit::PlayResult r = play.Play(from, kKeys[k]);
            if (r.outcome == Audit::PlayOutcome::Dead || r.outcome == Audit::PlayOutcome::Endless)
                continue;
            const Cost next{std::get<0>(cost) + r.moves, std::get<1>(cost) + r.shots,
                            std::get<2>(cost) + 1};
            if (r.outcome == Audit::PlayOutcome::Won) {
                wins.push_back({item, kLetters[k]});
                open.push({next, -static_cast<int>(wins.size())});
                continue;
            }
            const auto [it, fresh] =
                seen.try_emplace(PositionKey(r.after), static_cast<int>(entries.size()));
            if (fresh) {
                entries.push_back({r.after, next, item, kLetters[k]});
            } else {
                Entry& e = entries[static_cast<size_t>(it->second)];
                if (next >= e.cost)
                    continue;
                e.cost = next;
                e.parent = item;
                e.letter = kLetters[k];
            }
            open.push({next, it->second});
        }
    }
    out.complete = true;
    return out;
}

std::string Describe(const Answer& a)
{
    return a.solvable ? std::to_string(a.moves) + " moves, " + std::to_string(a.shots) +
                            " shots, keys " + a.keys
                      : std::string("no solution");
}

// Everything one board must satisfy: the solver and the audit give the
// same answer, their keys win in the game with the score they claim, and
// the brute force agrees (or, stopped early, finds nothing cheaper).
struct Checked {
    bool searched = false;  // the solver and the audit both answered
    bool solvable = false;
    bool bruteComplete = false;
};
Checked ExpectSearchAgreesWithGame(RealGame& game, const LevelRecord& level, size_t maxExpanded,
                                   size_t capBytes, const std::string& what)
{
    SCOPED_TRACE(what + "\n" + BoardText(level));
    const std::optional<Answer> solved = SolveAnswer(level, capBytes);
    const std::optional<Answer> audited = AuditAnswer(level, capBytes);
    if (!solved || !audited)
        return {};
    const Answer& solve = *solved;
    const Answer& audit = *audited;
    EXPECT_EQ(solve.solvable, audit.solvable);
    if (solve.solvable && audit.solvable) {
        EXPECT_EQ(solve.moves, audit.moves);
        EXPECT_EQ(solve.shots, audit.shots);
        EXPECT_EQ(solve.keys.size(), audit.keys.size());
    }
    for (const Answer* a : {&solve, &audit}) {
        if (!a->solvable)
            continue;
        const RealGame::Run run = game.Play(level, a->keys);
        EXPECT_STREQ(ZbTool::OutcomeWord(run.outcome), "won") << "the search's line " << a->keys;
        EXPECT_EQ(run.moves, a->moves) << a->keys;
        EXPECT_EQ(run.shots, a->shots) << a->keys;
    }
    const BruteForce brute = PlayEveryKey(level, maxExpanded);
    if (brute.best.solvable) {
        const RealGame::Run run = game.Play(level, brute.best.keys);
        EXPECT_STREQ(ZbTool::OutcomeWord(run.outcome), "won")
            << "the brute force's line " << brute.best.keys;
        EXPECT_EQ(run.moves, brute.best.moves);
        EXPECT_EQ(run.shots, brute.best.shots);
    }
    if (brute.complete) {
        EXPECT_EQ(solve.solvable, brute.best.solvable)
            << "search: " << Describe(solve) << "\nbrute force: " << Describe(brute.best);
        if (solve.solvable && brute.best.solvable) {
            EXPECT_EQ(solve.moves, brute.best.moves) << solve.keys << " / " << brute.best.keys;
            EXPECT_EQ(solve.shots, brute.best.shots) << solve.keys << " / " << brute.best.keys;
            EXPECT_EQ(solve.keys.size(), brute.best.keys.size())
                << solve.keys << " / " << brute.best.keys;
        }
    } else if (solve.solvable) {
        EXPECT_FALSE(Audit::BetterScore(
            static_cast<uint16_t>(solve.moves), static_cast<uint16_t>(solve.shots),
            static_cast<uint16_t>(brute.belowMoves), static_cast<uint16_t>(brute.belowShots)))
            << "the search claims " << Describe(solve) << ", the game has no win below "
            << brute.belowMoves << " moves, " << brute.belowShots << " shots";
    }
    return {true, solve.solvable, brute.complete};
}

constexpr size_t kCap = size_t{64} << 20;

struct GameCase {
    const char* what;
    std::vector<std::string> rows;
    bool solvable;
    int moves, shots;
    const char* firstKey;  // the first key of every best line; "" when any
};

// The tank starts facing up. A gun that already has it in its line fires
// after its first key, whatever the key is: only a step out of the line, or
// a shot that destroys the gun, can save it.
const GameCase kCases[] = {
    {"a gun on the left, the way out a turn away: every first key is punished",
     {
         "# # # # # # # # # #",
         "# # # # # # # # # #",
         "# # # # # # # A> @ #",
         "# # # # # # # # . #",
         "# # # # # # # # F #",
     },
     false,
     0,
     0,
     ""},
    {"a gun on the right, the way out a turn away",
     {
         "# # # # #",
         "# @ A< # #",
         "# . # # #",
         "# F # # #",
     },
     false,
     0,
     0,
     ""},
    {"a gun below, the tank faces away: a step up stays in its line",
     {
         "# # # # # #",
         "# # . # # #",
         "# F @ # # #",
         "# # A^ # # #",
     },
     false,
     0,
     0,
     ""},
    {"a gun above, facing the tank: the first shot destroys it",
     {
         "# # # # #",
         "# # Av # #",
         "# # . # #",
         "# F @ # #",
         "# # # # #",
     },
     true,
     1,
     1,
     "F"},
    {"a gun on the left: a step up out of its line first, then the way round",
     {
         "# # # # # # #",
         "# # # . . . #",
         "# # # . # . #",
         "# A> . @ # . #",
         "# # # . # . #",
         "# # # F . . #",
         "# # # # # # #",
     },
     true,
     10,
     0,
     "U"},
    {"a gun on the left, the flag straight up: the step needs no turn",
     {
         "# # # # #",
         "# # F # #",
         "# A> @ # #",
         "# # . # #",
         "# # # # #",
     },
     true,
     1,
     0,
     "U"},
    {"a gun two cells off on the right still fires after a turn",
     {
         "# # # # # # #",
         "# @ . A< # # #",
         "# . # # # # #",
         "# F # # # # #",
     },
     false,
     0,
     0,
     ""},
    {"a gun beside the tank facing away: turning is free",
     {
         "# # # # #",
         "# A^ @ # #",
         "# # . # #",
         "# # F # #",
     },
     true,
     2,
     0,
     ""},
    {"a gun behind a block: no line, turning is free",
     {
         "# # # # # #",
         "# A> B @ # #",
         "# # # . # #",
         "# # # F # #",
     },
     true,
     2,
     0,
     ""},
    {"a gun on the left: the tank shoots up first and dies when the beam is done",
     {
         "# # # # #",
         "# # % # #",
         "# A> @ # #",
         "# # . # #",
         "# # F # #",
     },
     false,
     0,
     0,
     ""},
};

TEST(SearchAgreesWithGame, ATankThatStartsInAGunsLine)
{
    std::vector<LevelRecord> levels;
    for (const GameCase& c : kCases)
        levels.push_back(Board(c.rows));
    RealGame game;
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const GameCase& c = kCases[i];
        SCOPED_TRACE(c.what);
        const Answer solve = SolveAnswer(levels[i], kCap).value_or(Answer{});
        EXPECT_EQ(solve.solvable, c.solvable) << Describe(solve);
        if (c.solvable && solve.solvable) {
            EXPECT_EQ(solve.moves, c.moves) << solve.keys;
            EXPECT_EQ(solve.shots, c.shots) << solve.keys;
            EXPECT_EQ(solve.keys.substr(0, std::strlen(c.firstKey)), c.firstKey);
        }
        if (!c.solvable) {
            // Every single first key loses, one tick or one beam later,
            // except a step out of the line into a dead end.
            for (const char* key : {"U", "R", "D", "L", "F"}) {
                const RealGame::Run run = game.Play(levels[i], key);
                EXPECT_STRNE(ZbTool::OutcomeWord(run.outcome), "won") << key;
            }
        }
        EXPECT_TRUE(ExpectSearchAgreesWithGame(game, levels[i], 100000, kCap, c.what).searched);
    }
}

TEST(SearchAgreesWithGame, TheDesignersBoardDiesAfterAnyFirstKey)
{
    const std::vector<LevelRecord> levels = {Board(kCases[0].rows)};
    RealGame game;
    for (const char* keys : {"U", "R", "D", "L", "F", "DDD"}) {
        const RealGame::Run run = game.Play(levels[0], keys);
        EXPECT_STREQ(ZbTool::OutcomeWord(run.outcome), "dead") << keys;
        EXPECT_EQ(run.keysDone, 1u) << keys;
    }
    Audit::AuditOptions options;
    options.memoryCapBytes = kCap;
    options.checkPieces = false;
    const Audit::AuditReport report = Audit::AuditLevel(levels[0], options);
    EXPECT_FALSE(report.solvable);
    EXPECT_TRUE(report.tankCanDie);
    EXPECT_EQ(report.positionsToFirstWin, 0u);
}

// A small random room: walls round an open rectangle, the tank, the flag
// and a few pieces; often a gun already has the tank in its line.
LevelRecord RandomBoard(std::mt19937& random)
{
    const auto below = [&](uint32_t n) { return static_cast<int>(random() % n); };
    LevelRecord level{};
    std::memset(level.board, ObjSolid, sizeof level.board);
    std::strncpy(level.name, "Random", sizeof level.name - 1);
    const int w = 2 + below(4), h = 2 + below(4);
    std::vector<int> cells;
    for (int x = 1; x <= w; ++x)
        for (int y = 1; y <= h; ++y)
            cells.push_back(CellIndex(x, y));
    for (int c : cells)
        level.board[c] = ObjGround;
    const auto freeCell = [&]() {
        for (int tries = 0; tries < 50; ++tries) {
            const int c = cells[static_cast<size_t>(below(static_cast<uint32_t>(cells.size())))];
            if (level.board[c] == ObjGround)
                return c;
        }
        return -1;
    };
    const int tank = freeCell();
    level.board[tank] = ObjTankStart;
    if (const int flag = freeCell(); flag >= 0)
        level.board[flag] = ObjFlag;
    // A gun in the tank's row or column, facing it.
    if (below(2) == 0) {
        const int tx = tank / kBoardSize, ty = tank % kBoardSize;
        const int side = below(4);
        const int dx = side == 0 ? -1 : side == 1 ? 1 : 0, dy = side == 2 ? -1 : side == 3 ? 1 : 0;
        const int reach = 1 + below(3);
        const int gx = tx + dx * reach, gy = ty + dy * reach;
        if (OnBoard(gx, gy) && level.board[CellIndex(gx, gy)] != ObjTankStart)
            level.board[CellIndex(gx, gy)] = dx == -1   ? ObjAntiRight
                                             : dx == 1  ? ObjAntiLeft
                                             : dy == -1 ? ObjAntiDown
                                                        : ObjAntiUp;
    }
    static const uint8_t kPieces[] = {
        ObjWater,    ObjWater,   ObjBlock,   ObjBlock,   ObjBricks,    ObjAntiUp,
        ObjAntiLeft, ObjMirror1, ObjMirror3, ObjMoverUp, ObjMoverLeft, ObjCrystal,
        ObjRotary2,  ObjIce,     ObjIce,     ObjThinIce, ObjSolid,     ObjTunnelBase,
    };
    const int pieces = below(8);
    for (int i = 0; i < pieces; ++i) {
        const int c = freeCell();
        if (c < 0)
            break;
        uint8_t piece = kPieces[below(std::size(kPieces))];
        if (piece == ObjAntiUp || piece == ObjAntiLeft)
            piece = static_cast<uint8_t>(ObjAntiUp + below(4));
        else if (piece == ObjMirror1 || piece == ObjMirror3)
            piece = static_cast<uint8_t>(ObjMirror1 + below(4));
        else if (piece == ObjMoverUp || piece == ObjMoverLeft)
            piece = static_cast<uint8_t>(ObjMoverUp + below(4));
        else if (piece == ObjRotary2)
            piece = static_cast<uint8_t>(ObjRotary1 + below(4));
        level.board[c] = piece;
        // Tunnels come in pairs, now and then alone.
        if (piece == ObjTunnelBase && below(4) != 0)
            if (const int other = freeCell(); other >= 0)
                level.board[other] = ObjTunnelBase;
    }
    return level;
}

// Many random rooms (seeded): every line the search claims wins in the
// game with the same moves and shots, and the brute force of every key
// finds the same best score, or no win when the search finds none.
TEST(SearchAgreesWithGame, RandomSmallRooms)
{
    std::mt19937 random(20270104);
    constexpr int kBoards = ZB_SANITIZED ? 500 : 2000;
    std::vector<LevelRecord> levels;
    for (int i = 0; i < kBoards; ++i)
        levels.push_back(RandomBoard(random));
    RealGame game;
    int searched = 0, solvable = 0, complete = 0, inLine = 0;
    for (int i = 0; i < kBoards; ++i) {
        // A small cap: a room of many blocks is skipped, not explored whole.
        const Checked c =
            ExpectSearchAgreesWithGame(game, levels[static_cast<size_t>(i)], 4000, size_t{8} << 20,
                                       "random room " + std::to_string(i + 1));
        searched += c.searched;
        solvable += c.solvable;
        complete += c.bruteComplete;
        // A turn as the first key loses only in a gun's line.
        inLine += game.Play(levels[static_cast<size_t>(i)], "R").outcome == ZbTool::Outcome::Dead;
        if (HasFailure())
            break;
    }
    std::printf("%d rooms: %d answered by the searches within their cap, %d solvable, %d start "
                "in a gun's line, %d searched whole by the brute force\n",
                kBoards, searched, solvable, inLine, complete);
    EXPECT_GT(searched, kBoards * 9 / 10);
    // The rooms must hold all kinds, or the check proves little.
    EXPECT_GT(solvable, kBoards / 5);
    EXPECT_LT(solvable, kBoards * 9 / 10);
    EXPECT_GT(inLine, kBoards / 10);
    EXPECT_GT(complete, kBoards / 2);
}

}  // namespace
