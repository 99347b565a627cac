// The audit's piece check (each piece replaced by floor and by wall, the
// proven best score compared), key pieces, and the audit's limits on a
// level too big for its memory cap. Boards are in the text level format
// (levels/FORMAT.md); the larger ones are fixtures in fixtures/.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/audit/LevelAudit.h"
#include "tools/zentrobox-tool/LevelText.h"

using namespace ZbGame;
namespace Audit = ZbGame::Audit;

namespace {

std::vector<LevelRecord> ReadLevels(const std::string& text, const std::string& source)
{
    LevelFile file;
    std::string error;
    EXPECT_TRUE(ZbTool::ParseLevelText(text, source, file, error)) << error;
    return file.records;
}

std::vector<LevelRecord> Fixture(const std::string& name)
{
    std::ifstream in(std::string(ZB_AUDIT_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    EXPECT_FALSE(all.str().empty()) << name;
    return ReadLevels(all.str(), name);
}

// One level from board rows (16 of 16 cells each, as the format writes them).
LevelRecord Level(const std::vector<std::string>& rows)
{
    std::string text = "level\nboard:\n";
    for (const std::string& row : rows)
        text += row + "\n";
    const std::vector<LevelRecord> levels = ReadLevels(text, "inline");
    return levels.empty() ? LevelRecord{} : levels[0];
}

std::string NameOf(const LevelRecord& level)
{
    return std::string(level.name, strnlen(level.name, sizeof level.name));
}

Audit::AuditReport AuditOf(const LevelRecord& level, std::vector<uint8_t> keyCells = {})
{
    Audit::AuditOptions options;
    options.memoryCapBytes = size_t{256} << 20;
    options.keyCells = std::move(keyCells);
    return Audit::AuditLevel(level, options);
}

bool Lists(const std::vector<Audit::Decoration>& list, int x, int y, uint8_t replacedBy)
{
    return std::any_of(list.begin(), list.end(), [&](const Audit::Decoration& d) {
        return d.x == x && d.y == y && d.replacedBy == replacedBy;
    });
}

// The tank walks round water that a wall would serve as well; the short
// way is through it.
const std::vector<std::string> kWaterWall = {
    "# # # # # # # # # # # # # # # #", "# @ ~ ~ F # # # # # # # # # # #",
    "# . . . . # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
};

// A walk to the flag, a pool walled in below it, and a mirror in a corner
// that no beam can reach in a way that matters.
const std::vector<std::string> kPoolAndIdleMirror = {
    "# # # # # # # # # # # # # # # #", "# @ . . F # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# ~ # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
};

// A block pushed into the water is the only way across: block and water
// both play their part; the gun at the top guards a shortcut and is an
// obstacle, so only a key-piece check tries it.
const std::vector<std::string> kBridge = {
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# @ . B ~ F # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #", "# # # # # # # # # # # # # # # #",
};

const std::vector<std::string> kGuardedShortcut = {
    "# # # # # # # # # # # # # # # #",  "# F . . . . . . # # # # # # # #",
    "# . A< # # # # . # # # # # # # #", "# . # # # # # . # # # # # # # #",
    "# @ . . . . . . # # # # # # # #",  "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #",  "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #",  "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #",  "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #",  "# # # # # # # # # # # # # # # #",
    "# # # # # # # # # # # # # # # #",  "# # # # # # # # # # # # # # # #",
};

// The old boards an outside review found wanting (the command-line test
// checks that the audit fails all seven); here what the rows say in detail.
TEST(PieceCheck, TheOldBoardsPiecesInDetail)
{
    struct Row {
        const char* level;
        int x, y;
        uint8_t replacedBy;
        int cells;
    };
    const Row rows[] = {
        {"Sidestep", 3, 5, ObjGround, 1},       {"Sidestep", 8, 5, ObjGround, 1},
        {"Toll Bridge", 6, 4, ObjGround, 1},    {"Toll Bridge", 6, 6, ObjGround, 1},
        {"Return Ticket", 6, 9, ObjGround, 21},  // the whole rink is one piece
    };
    std::map<std::string, Audit::AuditReport> reports;
    for (const LevelRecord& level : Fixture("flagged-levels.txt")) {
        const std::string name = NameOf(level);
        if (name != "Sidestep" && name != "Toll Bridge" && name != "Return Ticket")
            continue;
        const Audit::AuditReport r = AuditOf(level);
        ASSERT_TRUE(r.bestProven) << name;
        EXPECT_EQ(r.piecesStatus, Audit::AuditStatus::Complete) << name;
        reports[name] = r;
    }
    ASSERT_EQ(reports.size(), 3u);
    for (const Row& row : rows) {
        const std::vector<Audit::Decoration>& found = reports[row.level].decorations;
        const auto d = std::find_if(found.begin(), found.end(), [&](const Audit::Decoration& d) {
            return d.x == row.x && d.y == row.y;
        });
        ASSERT_NE(d, found.end()) << row.level << " " << row.x << "," << row.y;
        EXPECT_EQ(d->replacedBy, row.replacedBy);
        EXPECT_EQ(d->cells, row.cells);
    }
    // Sidestep's pool, walled in on four sides, is out of everything's way.
    EXPECT_TRUE(Lists(reports["Sidestep"].scenery, 13, 5, ObjGround));
}

TEST(PieceCheck, WaterThatAWallWouldServeIsFlaggedAndAnIdlePoolIsScenery)
{
    const Audit::AuditReport wall = AuditOf(Level(kWaterWall));
    ASSERT_TRUE(wall.bestProven);
    EXPECT_TRUE(Lists(wall.decorations, 2, 1, ObjSolid));
    EXPECT_TRUE(wall.scenery.empty());

    const Audit::AuditReport pool = AuditOf(Level(kPoolAndIdleMirror));
    ASSERT_TRUE(pool.bestProven);
    EXPECT_TRUE(Lists(pool.scenery, 1, 3, ObjGround));
    EXPECT_FALSE(Lists(pool.decorations, 1, 3, ObjGround));
}

TEST(PieceCheck, ABridgeBlockAndItsWaterPlayTheirPart)
{
    const Audit::AuditReport r = AuditOf(Level(kBridge));
    ASSERT_TRUE(r.bestProven);
    ASSERT_TRUE(r.solvable);
    EXPECT_TRUE(r.decorations.empty());
    EXPECT_TRUE(r.scenery.empty());
    ASSERT_EQ(r.pieces.size(), 2u);  // the block, the water
    for (const Audit::PieceResult& p : r.pieces) {
        EXPECT_EQ(p.asFloor, Audit::PieceVerdict::Changed);
        EXPECT_EQ(p.asWall, Audit::PieceVerdict::Changed);
    }
}

TEST(PieceCheck, KeyPiecesAreCheckedByFloorObstaclesIncluded)
{
    struct Case {
        const std::vector<std::string>* rows;
        int x, y;
        bool needed;
    };
    const Case cases[] = {
        {&kWaterWall, 2, 1, true},           // as floor the short way opens
        {&kPoolAndIdleMirror, 1, 3, false},  // the pool is in nobody's way
        {&kGuardedShortcut, 2, 2, true},     // a gun: untested as a piece, yet a key
        {&kBridge, 3, 2, true},
    };
    for (const Case& c : cases) {
        const Audit::AuditReport r =
            AuditOf(Level(*c.rows), {static_cast<uint8_t>(CellIndex(c.x, c.y))});
        ASSERT_EQ(r.keyPieces.size(), 1u) << c.x << "," << c.y;
        EXPECT_TRUE(r.keyPieces[0].sure);
        EXPECT_EQ(r.keyPieces[0].needed, c.needed) << c.x << "," << c.y;
    }
    // The gun is no piece of the check when it is not a key.
    const Audit::AuditReport plain = AuditOf(Level(kGuardedShortcut));
    EXPECT_TRUE(plain.pieces.empty());
    EXPECT_TRUE(plain.decorations.empty());
}

TEST(PieceCheck, ThePieceStageReportsItsCountAndCanBeStoppedAlone)
{
    std::vector<Audit::AuditProgress> seen;
    Audit::AuditOptions options;
    const Audit::AuditReport r = Audit::AuditLevel(
        Level(kBridge), options, [&](const Audit::AuditProgress& p) { seen.push_back(p); });
    const auto pieces = std::find_if(seen.begin(), seen.end(), [](const Audit::AuditProgress& p) {
        return p.phase == Audit::AuditPhase::Pieces;
    });
    ASSERT_NE(pieces, seen.end());
    EXPECT_EQ(pieces->elementsTotal, 2);
    EXPECT_TRUE(pieces->scored && pieces->proven && pieces->solvable);
    EXPECT_EQ(pieces->bestMoves, r.bestMoves);
    EXPECT_EQ(seen.back().elementsChecked, 2);
    EXPECT_STREQ(Audit::PhaseWord(Audit::AuditPhase::Pieces), "checking pieces");

    std::atomic<bool> stop{true};
    options.stopPieces = &stop;
    const Audit::AuditReport stopped = Audit::AuditLevel(Level(kBridge), options);
    EXPECT_EQ(stopped.status, Audit::AuditStatus::Complete);
    EXPECT_EQ(stopped.piecesStatus, Audit::AuditStatus::Cancelled);
    EXPECT_EQ(stopped.piecesChecked, 0);
    EXPECT_TRUE(stopped.bestProven);
    EXPECT_EQ(stopped.bestMoves, r.bestMoves);
    EXPECT_EQ(stopped.bestShots, r.bestShots);

    options.stopPieces = nullptr;
    options.checkPieces = false;
    EXPECT_FALSE(Audit::AuditLevel(Level(kBridge), options).piecesRun);
}

// A designer's level with seven tunnel pairs, mirrors and movers: its whole
// space is far beyond any cap the editor gives. The audit ends at the cap,
// holds no more than it, says which stage it is in, and still says the
// level can be won (a win is seen early) before it stops.
TEST(PieceCheck, TheDecoratedLevelStopsAtTheCapAndHoldsNoMore)
{
    const std::vector<LevelRecord> levels = Fixture("decorated.txt");
    ASSERT_EQ(levels.size(), 1u);
    constexpr size_t kCap = size_t{8} << 20;
    Audit::AuditOptions options;
    options.memoryCapBytes = kCap;
    std::vector<Audit::AuditPhase> phases;
    uint64_t mostHeld = 0;
    bool scoredSeen = false, winWhileExploring = false;
    const Audit::AuditReport r =
        Audit::AuditLevel(levels[0], options, [&](const Audit::AuditProgress& p) {
            winWhileExploring =
                winWhileExploring || (p.phase == Audit::AuditPhase::Exploring && p.winSeen);
            if (phases.empty() || phases.back() != p.phase)
                phases.push_back(p.phase);
            mostHeld = std::max(mostHeld, p.bytesUsed);
            EXPECT_EQ(p.bytesCap, kCap);
            scoredSeen = scoredSeen || p.scored;
        });
    EXPECT_EQ(r.status, Audit::AuditStatus::MemoryCapped);
    EXPECT_TRUE(r.solvable);
    EXPECT_FALSE(r.bestProven);
    EXPECT_LE(r.bytesUsed, kCap);
    EXPECT_LE(mostHeld, kCap);
    EXPECT_GT(r.positions, 1000u);
    EXPECT_TRUE(scoredSeen);
    EXPECT_TRUE(winWhileExploring);  // the answer to "can it be won" comes early
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front(), Audit::AuditPhase::Exploring);
    EXPECT_NE(std::find(phases.begin(), phases.end(), Audit::AuditPhase::Scoring), phases.end());
}

}  // namespace
