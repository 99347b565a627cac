// The level audit on small boards written as text.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "game/audit/LevelAudit.h"
#include "game/audit/RestingPlay.h"

using namespace ZbGame;

namespace {

// Rows from the top; every cell not given is a wall. Legend: . ground,
// # wall, @ tank start, F flag, ~ water, B block, % bricks, C crystal,
// I ice, i thin ice, d gun facing down, l gun facing left, / mirror that
// turns a beam travelling right upwards (and down to the left).
LevelRecord Board(const std::vector<std::string>& rows)
{
    LevelRecord level{};
    // memset writes the wall code into every byte of the board, so the part a test does not draw
    // closes the drawn part in.
    std::memset(level.board, ObjSolid, sizeof level.board);
    // rows[y][x] becomes cell (x, y), counted from 0 at the top left. The text must fit the board,
    // as no size is checked.
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            uint8_t code = ObjSolid;
            switch (rows[y][x]) {
            case '.': code = ObjGround; break;
            case '@': code = ObjTankStart; break;
            case 'F': code = ObjFlag; break;
            case '~': code = ObjWater; break;
            case 'B': code = ObjBlock; break;
            case '%': code = ObjBricks; break;
            case 'C': code = ObjCrystal; break;
            case 'I': code = ObjIce; break;
            case 'i': code = ObjThinIce; break;
            case 'd': code = ObjAntiDown; break;
            case 'l': code = ObjAntiLeft; break;
            case '/': code = ObjMirror1; break;
            default: break;
            }
            level.board[CellIndex(static_cast<int>(x), static_cast<int>(y))] = code;
        }
    }
    return level;
}

// The default cap is 64 MiB. Options other than the cap keep their defaults; tests that need more
// of them call AuditLevel directly.
ZbGame::Audit::AuditReport Audit(const LevelRecord& level, size_t cap = size_t{64} << 20)
{
    ZbGame::Audit::AuditOptions options;
    options.memoryCapBytes = cap;
    return ZbGame::Audit::AuditLevel(level, options);
}

// The keys the audit reports must win with exactly the score it reports.
void ExpectKeysReachBest(const LevelRecord& level, const ZbGame::Audit::AuditReport& r)
{
    // Playing the keys out counts the score a second time, so a search that reports a score its
    // own keys do not earn fails here. Call it only for a solvable report.
    ZbGame::Audit::RestingPlay play;
    const ZbGame::Audit::PlayResult result = play.PlayLetters(level, r.bestKeys);
    EXPECT_EQ(result.outcome, ZbGame::Audit::PlayOutcome::Won) << r.bestKeys;
    EXPECT_EQ(result.moves, r.bestMoves) << r.bestKeys;
    EXPECT_EQ(result.shots, r.bestShots) << r.bestKeys;
}

TEST(LevelAudit, AWalkToTheFlagIsOnePositionAndCannotBeLost)
{
    const LevelRecord level = Board({
        "######",
        "#F...#",
        "#....#",
        "#...@#",
        "######",
    });
    const ZbGame::Audit::AuditReport r = Audit(level);
    EXPECT_EQ(r.status, ZbGame::Audit::AuditStatus::Complete);
    ASSERT_TRUE(r.solvable);
    // From (4,3) to (1,1) is three cells left and two up. Turning the tank does not count as a
    // move.
    EXPECT_EQ(r.bestMoves, 5);
    EXPECT_EQ(r.bestShots, 0);
    EXPECT_EQ(r.positions, 1u);  // free walking is one step
    EXPECT_EQ(r.deadEnds, 0u);
    EXPECT_FALSE(r.tankCanDie);
    EXPECT_EQ(r.suggestedBand, ZbGame::Audit::kBandKids);
    ExpectKeysReachBest(level, r);
}

TEST(LevelAudit, EqualMovesAreDecidedByFewerShots)
{
    // Two ways of four moves; the left one needs a shot at the bricks.
    const LevelRecord level = Board({
        "#####",
        "#..F#",
        "#%#.#",
        "#@..#",
        "#####",
    });
    const ZbGame::Audit::AuditReport r = Audit(level);
    ASSERT_TRUE(r.solvable);
    // Right, right, up, up takes four moves and no shot. Up, up, right, right takes four as well,
    // but only after a shot at the bricks at (1,2), so the shots decide.
    EXPECT_EQ(r.bestMoves, 4);
    EXPECT_EQ(r.bestShots, 0);
    ExpectKeysReachBest(level, r);
}

TEST(LevelAudit, ShootingThroughBricksBeatsTheLongWayRound)
{
    const LevelRecord level = Board({
        "#######",
        "#F....#",
        "#%###.#",
        "#.....#",
        "#@#####",
    });
    const ZbGame::Audit::AuditReport r = Audit(level);
    ASSERT_TRUE(r.solvable);
    // Straight up column 1 is three moves once the bricks at (1,2) are shot away. Going round by
    // column 5 needs no shot but 1 + 4 + 2 + 4 = 11 moves, so fewer moves count before fewer
    // shots.
    EXPECT_EQ(r.bestMoves, 3);
    EXPECT_EQ(r.bestShots, 1);
    ExpectKeysReachBest(level, r);
    EXPECT_TRUE(r.decorations.empty());
}

TEST(LevelAudit, AnUnreachableFlagIsUnsolvable)
{
    const LevelRecord level = Board({
        "#####",
        "#F#.#",
        "###@#",
        "#####",
    });
    const ZbGame::Audit::AuditReport r = Audit(level);
    // Having no solution is a finished result, not a failure of the search, so the status is still
    // Complete.
    EXPECT_EQ(r.status, ZbGame::Audit::AuditStatus::Complete);
    EXPECT_FALSE(r.solvable);
    // No position can lead to the flag, so every one counts as a dead end.
    EXPECT_EQ(r.deadEnds, r.positions);
}

TEST(LevelAudit, ThinIceCrossedTheWrongWayLeavesADeadEnd)
{
    const LevelRecord level = Board({
        "#######",
        "#F@i..#",
        "#######",
    });
    const ZbGame::Audit::AuditReport r = Audit(level);
    EXPECT_EQ(r.status, ZbGame::Audit::AuditStatus::Complete);
    ASSERT_TRUE(r.solvable);
    // In one position the tank still stands on the flag's side with the ice whole. In the other it
    // has crossed to the right and the way back is gone, so one of two positions is dead, a share
    // of 0.5.
    EXPECT_EQ(r.positions, 2u);
    EXPECT_EQ(r.deadEnds, 1u);
    EXPECT_DOUBLE_EQ(r.deadEndShare, 0.5);
}

TEST(LevelAudit, ABlockBridgesTheWaterAndAGunCanKill)
{
    // The gun watches the left column.
    const LevelRecord level = Board({
        "#######",
        "#d....#",
        "#.###.#",
        "#.#F#.#",
        "#.#~#.#",
        "#.#B..#",
        "#..@#.#",
        "#######",
    });
    const ZbGame::Audit::AuditReport r = Audit(level);
    EXPECT_EQ(r.status, ZbGame::Audit::AuditStatus::Complete);
    ASSERT_TRUE(r.solvable);
    // The flag at (3,3) has walls on its other sides, so the block must first fill the water at
    // (3,4). The tank can also drive left along the bottom row into column 1, in front of the gun
    // at (1,1), so a loss is possible although the best keys avoid it.
    EXPECT_TRUE(r.tankCanDie);
    ExpectKeysReachBest(level, r);
}

TEST(LevelAudit, AGunThatNeverSeesTheTankIsADecoration)
{
    const LevelRecord level = Board({
        "#######",
        "#F...##",
        "####.#d",
        "#@...##",
        "#######",
    });
    const ZbGame::Audit::AuditReport r = Audit(level);
    ASSERT_TRUE(r.solvable);
    // The gun at (6,2) looks down at the wall at (6,3), and more wall parts it from the tank's
    // cells. It can neither hit the tank nor change a route.
    ASSERT_EQ(r.decorations.size(), 1u);
    EXPECT_EQ(r.decorations[0].x, 6);
    EXPECT_EQ(r.decorations[0].y, 2);
    EXPECT_EQ(r.decorations[0].code, ObjAntiDown);
    EXPECT_FALSE(r.tankCanDie);
}

TEST(LevelAudit, AGunThatGuardsAShortcutPlaysAPart)
{
    // Without the gun the left column is the short way; with it, the tank
    // must go all the way round.
    const LevelRecord level = Board({
        "#########",
        "#F......#",
        "#.l####.#",
        "#.#####.#",
        "#@......#",
        "#########",
    });
    const ZbGame::Audit::AuditReport r = Audit(level);
    ASSERT_TRUE(r.solvable);
    EXPECT_TRUE(r.tankCanDie);
    // The gun at (2,2) covers (1,2), which lies on the three-move way up column 1. The way round
    // by column 7 takes 6 + 3 + 6 = 15 moves, so removing the gun would change the best score.
    EXPECT_TRUE(r.decorations.empty());
    ExpectKeysReachBest(level, r);
}

TEST(LevelAudit, TheMemoryCapStopsTheSearchAndSaysSo)
{
    const LevelRecord level = Board({
        "##########",
        "#........#",
        "#.B.B.B..#",
        "#........#",
        "#.B.B.B..#",
        "#........#",
        "#@......F#",
        "##########",
    });
    // One byte is too little for even a single stored position, so the cap is hit whatever the
    // search order. The flag is in plain reach along the bottom row, yet the report must not pass
    // for a complete one.
    const ZbGame::Audit::AuditReport r = Audit(level, 1);
    EXPECT_EQ(r.status, ZbGame::Audit::AuditStatus::MemoryCapped);
}

TEST(LevelAudit, ACancelledAuditStopsAndSaysSo)
{
    const LevelRecord level = Board({"####", "#@F#", "####"});
    // Raised before the audit starts, so the result does not depend on timing. The win is one move
    // away, and the audit must still report the cancellation.
    std::atomic<bool> cancel{true};
    const ZbGame::Audit::AuditReport r = ZbGame::Audit::AuditLevel(level, {}, {}, &cancel);
    EXPECT_EQ(r.status, ZbGame::Audit::AuditStatus::Cancelled);
}

TEST(LevelAudit, ProgressIsReportedFromTheAuditingThread)
{
    const LevelRecord level = Board({
        "#######",
        "#F%...#",
        "#.###.#",
        "#@....#",
        "#######",
    });
    // A plain int without a lock, which is right only while the callback runs on the thread that
    // called AuditLevel.
    int calls = 0;
    ZbGame::Audit::AuditOptions options;
    const ZbGame::Audit::AuditReport r = ZbGame::Audit::AuditLevel(
        level, options, [&](const ZbGame::Audit::AuditProgress&) { ++calls; });
    EXPECT_TRUE(r.solvable);
    // Asks for one call at least, which leaves the audit free to choose how often it reports.
    EXPECT_GT(calls, 0);
}

TEST(LevelAudit, TheShippedSolutionIsMeasuredAgainstTheBest)
{
    const LevelRecord level = Board({
        "#####",
        "#F..#",
        "#..@#",
        "#####",
    });
    ZbGame::Audit::AuditOptions options;
    // A key in a new direction only turns the tank and the next one moves it. U goes up, LL left,
    // DD down, LL left and UU up to the flag: nine keys, five moves. The best way is three, two
    // left and one up.
    options.shippedKeys = "ULLDDLLUU";  // a detour of five moves
    const ZbGame::Audit::AuditReport r = ZbGame::Audit::AuditLevel(level, options);
    ASSERT_TRUE(r.shipped.present);
    EXPECT_TRUE(r.shipped.wins);
    EXPECT_EQ(r.shipped.moves, 5);
    EXPECT_EQ(r.bestMoves, 3);
    // The score to be judged better goes first: three moves against five.
    EXPECT_TRUE(
        ZbGame::Audit::BetterScore(r.bestMoves, r.bestShots, r.shipped.moves, r.shipped.shots));
}

TEST(LevelAudit, BandsFollowTheDifficulty)
{
    EXPECT_EQ(ZbGame::Audit::BandOfDifficulty(0), ZbGame::Audit::kBandKids);
    EXPECT_EQ(ZbGame::Audit::BandOfDifficulty(100), ZbGame::Audit::kBandDeadly);
    // Compares neighbours 0.25 apart from 0 up to 12, so the band may stay or rise but never fall.
    // The test names no band limits, so these can move without breaking it.
    for (double d = 0; d < 12; d += 0.25)
        EXPECT_LE(ZbGame::Audit::BandIndex(ZbGame::Audit::BandOfDifficulty(d)),
                  ZbGame::Audit::BandIndex(ZbGame::Audit::BandOfDifficulty(d + 0.25)));
}

}  // namespace
