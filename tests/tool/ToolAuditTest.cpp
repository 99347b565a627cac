// zentrobox-tool audit as a level designer runs it: key pieces from the
// set's notes, the piece check skipped or cut short, and the progress on
// stderr naming each stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tool/ToolProcess.h"
#include "tools/zentrobox-tool/LevelFile.h"
#include "tools/zentrobox-tool/LevelText.h"

using namespace ZbGame;

namespace {

// Row 1: the tank walks round water that a wall would serve as well.
// Row 3: a block pushed into the water is the only way to the flag.
const char kLevels[] = "level\nname: Water Wall\ndifficulty: kids\nboard:\n"
                       "# # # # # # # # # # # # # # # #\n# @ ~ ~ F # # # # # # # # # # #\n"
                       "# . . . . # # # # # # # # # # #\n# # # # # # # # # # # # # # # #\n"
                       "# # # # # # # # # # # # # # # #\n# # # # # # # # # # # # # # # #\n"
                       "# # # # # # # # # # # # # # # #\n# # # # # # # # # # # # # # # #\n"
                       "# # # # # # # # # # # # # # # #\n# # # # # # # # # # # # # # # #\n"
                       "# # # # # # # # # # # # # # # #\n# # # # # # # # # # # # # # # #\n"
                       "# # # # # # # # # # # # # # # #\n# # # # # # # # # # # # # # # #\n"
                       "# # # # # # # # # # # # # # # #\n# # # # # # # # # # # # # # # #\n"
                       "level\nname: Bridge\ndifficulty: kids\nboard:\n"
                       "# # # # # # # # # # # # # # # #\n# # # # # # # # # # # # # # # #\n"
                       "# @ . B ~ F # # # # # # # # # #\n# # # # # # # # # # # # # # # #\n"
                       "# # # # # # # # # # # # # # # #\n# # # # # # # # # # # # # # # #\n"
                       "# # # # # # # # # # # # # # # #\n# # # # # # # # # # # # # # # #\n"
                       "# # # # # # # # # # # # # # # #\n# # # # # # # # # # # # # # # #\n"
                       "# # # # # # # # # # # # # # # #\n# # # # # # # # # # # # # # # #\n"
                       "# # # # # # # # # # # # # # # #\n# # # # # # # # # # # # # # # #\n"
                       "# # # # # # # # # # # # # # # #\n# # # # # # # # # # # # # # # #\n";

class ToolAudit : public ::testing::Test {
protected:
    void SetUp() override
    {
        LevelFile file;
        std::string error;
        ASSERT_TRUE(ZbTool::ParseLevelText(kLevels, "fixture", file, error)) << error;
        dir.Write("set.lvl", JoinLevelFile(file));
        lvl = dir.Path("set.lvl");
    }
    ScratchDir dir;
    std::string lvl;
};

TEST_F(ToolAudit, KeyPiecesComeFromTheNotesTable)
{
    const struct {
        const char* table;
        int exitCode;
        const char* expected;  // in stdout (exit 0 or 1) or stderr (exit 2)
    } cases[] = {
        {"| # | Name | Key pieces |\n|---|---|---|\n| 2 | Bridge | (3,2) (4,2) |\n", 0,
         "key piece: movable block at 3,2: needed"},
        {"| # | Name | Key pieces |\n| 2 | Bridge | (9,9) |\n", 1,
         "FAIL: key piece at 9,9: no piece stands there"},
        {"| # | Name | Key pieces |\n| 2 | Plank | (3,2) |\n", 1, "names level 2 \"Plank\""},
        {"| # | Name | Teaches |\n| 2 | Bridge | a bridge |\n", 2,
         "no table with a \"Key pieces\""},
        {"| # | Name | Key pieces |\n| 2 | Bridge | (3,16) |\n", 2, "(x,y) with 0 <= x, y < 16"},
    };
    for (const auto& c : cases) {
        dir.Write("LEVELS.md", c.table);
        const ToolOutput o = RunTool({"audit", lvl, "2", "--key-pieces", dir.Path("LEVELS.md")});
        EXPECT_EQ(o.exitCode, c.exitCode) << c.table << o.out << o.err;
        const std::string& where = c.exitCode == 2 ? o.err : o.out;
        EXPECT_NE(where.find(c.expected), std::string::npos) << c.table << where;
    }
    // A level the table does not list fails: every level names its key pieces.
    dir.Write("LEVELS.md", "| # | Name | Key pieces |\n| 2 | Bridge | (3,2) |\n");
    const ToolOutput o = RunTool({"audit", lvl, "1", "--key-pieces", dir.Path("LEVELS.md")});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.out.find("no key pieces named for it"), std::string::npos) << o.out;
}

TEST_F(ToolAudit, ThePieceCheckNamesItsFindingsAndCanBeSkippedOrCut)
{
    ToolOutput o = RunTool({"audit", lvl, "1", "--pieces"});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.out.find("FAIL: the water at 2,1 plays no part (replaced by wall"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("piece: water at 2,1 (2 cells): as floor changes the best, as wall same"),
              std::string::npos)
        << o.out;
    // Stage by stage on stderr, the answer as soon as it is known.
    EXPECT_NE(o.err.find("level 1: exploring"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("level 1: solvable, best 5 moves, 0 shots"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("level 1: checking pieces 1 of 1"), std::string::npos) << o.err;

    o = RunTool({"audit", lvl, "1", "--no-pieces"});
    EXPECT_EQ(o.exitCode, 0) << o.out;
    EXPECT_EQ(o.out.find("pieces checked"), std::string::npos) << o.out;

    o = RunTool({"audit", lvl, "--quiet"});
    EXPECT_TRUE(o.err.empty()) << o.err;
    EXPECT_EQ(RunTool({"audit", lvl, "--pieces-time", "0"}).exitCode, 2);
}

// The boards an outside review found with a piece each could do without:
// the audit fails every one of them, naming the piece.
TEST_F(ToolAudit, FailsEachOldBoardTheReviewFound)
{
    const std::string packed = dir.Path("old.lvl");
    ASSERT_EQ(
        RunTool({"pack", std::string(ZB_AUDIT_FIXTURES) + "/flagged-levels.txt", packed}).exitCode,
        0);
    const ToolOutput o = RunTool({"audit", packed, "--quiet"});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.out.find("7 levels failed the audit"), std::string::npos) << o.out;
    for (const char* fault : {
             "FAIL: the mirror at 3,5 plays no part (replaced by floor",   // Sidestep
             "FAIL: the water at 13,4 plays no part (replaced by floor",   // Ice Rink Bridge
             "FAIL: the tunnel at 12,3 plays no part (replaced by floor",  // Trapdoor
             "FAIL: the ice at 6,9 plays no part (replaced by floor",      // Return Ticket
             "FAIL: the mirror at 7,8 plays no part (replaced by floor",   // Last Train
             "FAIL: the water at 6,4 plays no part (replaced by floor",    // Toll Bridge
             "FAIL: the water at 11,4 plays no part (replaced by wall",    // Sorting Office
         })
        EXPECT_NE(o.out.find(fault), std::string::npos) << fault;
}

}  // namespace
