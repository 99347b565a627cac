// A level file saved by the editor goes through `zentrobox-tool unpack`
// and `pack` and comes back byte for byte, and the packed file loads as
// the same levels.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/editor/LevelEditor.h"
#include "game/editor/LevelSet.h"
#include "game/editor/Palette.h"
#include "tests/tool/ToolProcess.h"

using namespace ZbGame;

using namespace Editor;

namespace {
// Reads in binary mode, so the comparison of the two level files sees every byte unchanged.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

TEST(ToolRoundTripTest, AnEditedSetSurvivesUnpackAndPack)
{
    ScratchDir dir;
    LevelEditor first;
    // The first level covers contents that a text form could damage: an accented character, a line
    // break in the hint and every palette code.
    first.SetField(Field::Name, "Caf\xC3\xA9 crossing");
    first.SetField(Field::Author, "the Zentrobox team");
    first.SetField(Field::Hint, "Two lines:\nmind the ice.");
    first.SetDifficulty(8);
    int x = 0;
    for (uint8_t code : PaletteCodes())
        if (code != ObjTankStart) {
            // One code per cell from the top left. The tank start is left out because it is placed
            // last, in row 12, below the rows these codes fill; a piece put onto the start would
            // be refused.
            first.Place(x % 16, x / 16, code);
            ++x;
        }
    first.Place(3, 12, ObjTankStart);
    LevelEditor second;
    // The second level has the longest name and hint the fields accept, to catch a limit that is
    // off by one.
    second.SetField(Field::Name, std::string(30, 'n'));
    second.SetField(Field::Hint, std::string(255, 'h'));

    LevelSet set;
    set.StartNew(dir.Path("made.lvl"));
    set.Insert(0, first.Record());
    set.Insert(1, second.Record());
    std::string error;
    ASSERT_TRUE(set.Save(error)) << error;

    const ToolOutput text = RunTool({"unpack", dir.Path("made.lvl")});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Caf\xC3\xA9 crossing"), std::string::npos);
    dir.Write("made.txt", text.out);
    const ToolOutput packed = RunTool({"pack", dir.Path("made.txt"), dir.Path("again.lvl")});
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    // Equal bytes also cover the unused ends of the text fields, which a comparison of the texts
    // would miss.
    EXPECT_EQ(ReadAll(dir.Path("again.lvl")), ReadAll(dir.Path("made.lvl")));

    LevelSet again;
    ASSERT_TRUE(again.Load(dir.Path("again.lvl"), error)) << error;
    ASSERT_EQ(again.Count(), 2);
    // Compared with the editors' own records, so an error made in the save itself would show too,
    // not just one in the tool.
    EXPECT_TRUE(SameRecord(again.Level(0), first.Record()));
    EXPECT_TRUE(SameRecord(again.Level(1), second.Record()));
}
