// The level audit on small boards written as text.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "game/audit/LevelAudit.h"
#include "game/audit/RestingPlay.h"
#include "tests/support/BoardRows.h"

#include <optional>

using namespace ZbGame;

namespace {

// Rows from the top in the board notation; every cell not given is a wall.
LevelRecord Board(const std::vector<std::string>& rows)
{
    return LevelFromRows(rows, ObjSolid);
}

// The default cap is 64 MiB (64 << 20 = 67108864 bytes). A test that wants the search cut short
// passes a tiny one.
ZbGame::Audit::AuditReport Audit(const LevelRecord& level, size_t cap = size_t{64} << 20)
{
    ZbGame::Audit::AuditOptions options;
    options.memoryCapBytes = cap;
    return ZbGame::Audit::AuditLevel(level, options);
}

// The keys the audit reports must win with exactly the score it reports.
void ExpectKeysReachBest(const LevelRecord& level, const ZbGame::Audit::AuditReport& r)
{
    // The score is checked by playing the reported keys on the level again, so keys and numbers
    // that do not belong together fail here even when the numbers match the table.
    ZbGame::Audit::RestingPlay play;
    const ZbGame::Audit::PlayResult result = play.PlayLetters(level, r.bestKeys);
    EXPECT_EQ(result.outcome, ZbGame::Audit::PlayOutcome::Won) << r.bestKeys;
    EXPECT_EQ(result.moves, r.bestMoves) << r.bestKeys;
    EXPECT_EQ(result.shots, r.bestShots) << r.bestKeys;
}

// Board -> audit -> what it finds. A field left empty is not checked; a
// solvable case's keys must reach the best score it reports.
struct AuditCase {
    // The cases below fill these fields by position, so a new field belongs at the end or every
    // row must change. An empty optional skips its check, while a 0 is compared: shots 0 demands a
    // win without a shot.
    const char* what;
    std::vector<std::string> rows;
    bool solvable;
    std::optional<int> moves, shots;
    std::optional<size_t> positions, deadEnds;
    std::optional<bool> tankCanDie;
    std::optional<size_t> decorations;
};

// TheFindingsInDetail picks boards 0, 4 and 6 by index, so new boards go at the end. Coordinates
// count from zero at the top left. In the first board the tank at 4,3 needs three steps left and
// two up to the flag at 1,1, which makes the five moves. The whole walk counts as one position,
// because moving over open floor changes nothing on the board.
const AuditCase kAuditCases[] = {
    {"a walk to the flag is one position and cannot be lost",
     {
         "# # # # # #",
         "# F . . . #",
         "# . . . . #",
         "# . . . @ #",
         "# # # # # #",
     },
     true,
     5,
     0,
     1u,
     0u,
     false,
     {}},
    // Two ways of four moves; the left one needs a shot at the bricks.
    {"equal moves are decided by fewer shots",
     {
         "# # # # #",
         "# . . F #",
         "# % # . #",
         "# @ . . #",
         "# # # # #",
     },
     true,
     4,
     0,
     {},
     {},
     {},
     {}},
    {"shooting through bricks beats the long way round",
     {
         "# # # # # # #",
         "# F . . . . #",
         "# % # # # . #",
         "# . . . . . #",
         "# @ # # # # #",
     },
     true,
     3,
     1,
     {},
     {},
     {},
     0u},
    {"an unreachable flag is unsolvable",
     {
         "# # # # #",
         "# F # . #",
         "# # # @ #",
         "# # # # #",
     },
     false,
     {},
     {},
     {},
     {},
     {},
     {}},
    {"thin ice crossed the wrong way leaves a dead end",
     {
         "# # # # # # #",
         "# F @ i . . #",
         "# # # # # # #",
     },
     true,
     {},
     {},
     2u,
     1u,
     {},
     {}},
    // The gun watches the left column.
    {"a block bridges the water and a gun can kill",
     {
         "# # # # # # #",
         "# Av . . . . #",
         "# . # # # . #",
         "# . # F # . #",
         "# . # ~ # . #",
         "# . # B . . #",
         "# . . @ # . #",
         "# # # # # # #",
     },
     true,
     {},
     {},
     {},
     {},
     true,
     {}},
    // Guns are obstacles the measure judges, not pieces: the idle piece is a
    // mirror no beam needs.
    {"a mirror no beam needs is a decoration",
     {
         "# # # # # # #",
         "# F . . . # #",
         "# # # # . # M1",
         "# @ . . . # #",
         "# # # # # # #",
     },
     true,
     {},
     {},
     {},
     {},
     false,
     1u},
    // Without the gun the left column is the short way; with it, the tank
    // must go all the way round.
    {"a gun that guards a shortcut plays a part",
     {
         "# # # # # # # # #",
         "# F . . . . . . #",
         "# . A< # # # # . #",
         "# . # # # # # . #",
         "# @ . . . . . . #",
         "# # # # # # # # #",
     },
     true,
     {},
     {},
     {},
     {},
     true,
     0u},
};

TEST(LevelAudit, EachBoardGivesItsFindings)
{
    for (const AuditCase& c : kAuditCases) {
        SCOPED_TRACE(c.what);
        const LevelRecord level = Board(c.rows);
        const ZbGame::Audit::AuditReport r = Audit(level);
        EXPECT_EQ(r.status, ZbGame::Audit::AuditStatus::Complete);
        // This check is fatal and leaves the whole test, so boards after a wrong answer are not
        // tried. The checks that follow are not fatal and let one board show several wrong
        // findings at once.
        ASSERT_EQ(r.solvable, c.solvable);
        if (c.moves) {
            EXPECT_EQ(r.bestMoves, *c.moves);
        }
        if (c.shots) {
            EXPECT_EQ(r.bestShots, *c.shots);
        }
        if (c.positions) {
            EXPECT_EQ(r.positions, *c.positions);
        }
        if (c.deadEnds) {
            EXPECT_EQ(r.deadEnds, *c.deadEnds);
        }
        if (c.tankCanDie) {
            EXPECT_EQ(r.tankCanDie, *c.tankCanDie);
        }
        if (c.decorations) {
            EXPECT_EQ(r.decorations.size(), *c.decorations);
        }
        if (r.solvable) {
            ExpectKeysReachBest(level, r);
        } else {
            // A dead end is a position from which the flag can no longer be reached, so on an
            // unsolvable board the two counts must agree.
            EXPECT_EQ(r.deadEnds, r.positions) << "every position is a dead end";
        }
    }
}

// What the table does not say of three of its boards.
TEST(LevelAudit, TheFindingsInDetail)
{
    const ZbGame::Audit::AuditReport walk = Audit(Board(kAuditCases[0].rows));
    EXPECT_EQ(walk.suggestedBand, ZbGame::Audit::kBandKids);
    const ZbGame::Audit::AuditReport ice = Audit(Board(kAuditCases[4].rows));
    // The ice board has two positions, before and after the ice is crossed, and only the second is
    // lost: 1 / 2 = 0.5.
    EXPECT_DOUBLE_EQ(ice.deadEndShare, 0.5);
    const ZbGame::Audit::AuditReport idle = Audit(Board(kAuditCases[6].rows));
    // The list must hold its one entry before element 0 is read.
    ASSERT_EQ(idle.decorations.size(), 1u);
    // The mirror stands in the last column of the third row, in a gap of the right-hand wall,
    // which is x 6 and y 2 counted from zero. The entry's code names the piece that stands there,
    // not what could replace it.
    EXPECT_EQ(idle.decorations[0].x, 6);
    EXPECT_EQ(idle.decorations[0].y, 2);
    EXPECT_EQ(idle.decorations[0].code, ObjMirror1);
}

TEST(LevelAudit, TheMemoryCapStopsTheSearchAndSaysSo)
{
    const LevelRecord level = Board({
        "# # # # # # # # # #",
        "# . . . . . . . . #",
        "# . B . B . B . . #",
        "# . . . . . . . . #",
        "# . B . B . B . . #",
        "# . . . . . . . . #",
        "# @ . . . . . . F #",
        "# # # # # # # # # #",
    });
    // A cap of one byte is less than any search needs, so the outcome does not hang on how many
    // positions the six movable blocks give. Only the status is checked, as a search cut short may
    // leave the other findings open.
    const ZbGame::Audit::AuditReport r = Audit(level, 1);
    EXPECT_EQ(r.status, ZbGame::Audit::AuditStatus::MemoryCapped);
}

TEST(LevelAudit, ACancelledAuditStopsAndSaysSo)
{
    const LevelRecord level = Board({"# # # #", "# @ F #", "# # # #"});
    // The flag is set before the audit begins, so the result does not depend on timing. The board
    // is a single step from its flag, which shows that even the smallest audit heeds the flag.
    std::atomic<bool> cancel{true};
    const ZbGame::Audit::AuditReport r = ZbGame::Audit::AuditLevel(level, {}, {}, &cancel);
    EXPECT_EQ(r.status, ZbGame::Audit::AuditStatus::Cancelled);
}

TEST(LevelAudit, ProgressIsReportedFromTheAuditingThread)
{
    const LevelRecord level = Board({
        "# # # # # # #",
        "# F % . . . #",
        "# . # # # . #",
        "# @ . . . . #",
        "# # # # # # #",
    });
    // A plain int is enough because the callback runs on the thread that called AuditLevel. Calls
    // from another thread would need an atomic counter. How many reports come is left open, only
    // that there is at least one.
    int calls = 0;
    ZbGame::Audit::AuditOptions options;
    const ZbGame::Audit::AuditReport r = ZbGame::Audit::AuditLevel(
        level, options, [&](const ZbGame::Audit::AuditProgress&) { ++calls; });
    EXPECT_TRUE(r.solvable);
    EXPECT_GT(calls, 0);
}

TEST(LevelAudit, TheShippedSolutionIsMeasuredAgainstTheBest)
{
    const LevelRecord level = Board({
        "# # # # #",
        "# F . . #",
        "# . . @ #",
        "# # # # #",
    });
    ZbGame::Audit::AuditOptions options;
    // Nine keys make five moves because a key that changes the direction only turns the tank. From
    // 3,2 the first U steps up at once, then LL, DD, LL and UU each turn and step: 3,1, 2,1, 2,2,
    // 1,2 and the flag at 1,1. The direct way is one step up and two left, the three moves
    // expected below.
    options.shippedKeys = "ULLDDLLUU";  // a detour of five moves
    const ZbGame::Audit::AuditReport r = ZbGame::Audit::AuditLevel(level, options);
    // The fields of the shipped score mean something only when keys were given and measured, so
    // this is checked first.
    ASSERT_TRUE(r.shipped.present);
    EXPECT_TRUE(r.shipped.wins);
    EXPECT_EQ(r.shipped.moves, 5);
    EXPECT_EQ(r.bestMoves, 3);
    // The score that should be better goes first, moves before shots: 3 moves beat 5.
    EXPECT_TRUE(
        ZbGame::Audit::BetterScore(r.bestMoves, r.bestShots, r.shipped.moves, r.shipped.shots));
}

TEST(LevelAudit, BandsFollowTheDifficulty)
{
    EXPECT_EQ(ZbGame::Audit::BandOfDifficulty(0), ZbGame::Audit::kBandKids);
    EXPECT_EQ(ZbGame::Audit::BandOfDifficulty(100), ZbGame::Audit::kBandDeadly);
    // Neighbours a quarter apart are compared from 0 up to 12, so by the chain of comparisons no
    // sampled difficulty gets a lower band than an easier one. Equal bands are allowed, as a band
    // spans a range. Steps of 0.25 are exact in binary, so the loop gathers no rounding error.
    for (double d = 0; d < 12; d += 0.25)
        EXPECT_LE(ZbGame::Audit::BandIndex(ZbGame::Audit::BandOfDifficulty(d)),
                  ZbGame::Audit::BandIndex(ZbGame::Audit::BandOfDifficulty(d + 0.25)));
}

}  // namespace
