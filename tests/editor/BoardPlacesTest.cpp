// Places on the editor's board (the cursor's steps, the cell references of
// the editor's lines) and the list of recent level files.
#include <gtest/gtest.h>

#include <string>

#include "game/editor/BoardPlaces.h"
#include "game/editor/RecentFiles.h"

using namespace ZbGame::Editor;

TEST(BoardPlacesTest, TheCursorStopsAtEveryEdgeInsteadOfWrapping)
{
    struct Case {
        Cell from;
        int dx, dy;
        Cell to;
    } cases[] = {
        {{0, 7}, -1, 0, {0, 7}},  {{15, 7}, 1, 0, {15, 7}}, {{7, 0}, 0, -1, {7, 0}},
        {{7, 15}, 0, 1, {7, 15}}, {{0, 0}, -1, -1, {0, 0}}, {{15, 15}, 1, 1, {15, 15}},
        {{3, 4}, 1, 0, {4, 4}},   {{3, 4}, 0, -1, {3, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepCursor(c.from, c.dx, c.dy), c.to) << c.from.x << "," << c.from.y;
}

TEST(BoardPlacesTest, CellReferencesAreFoundWhereTheLinesWriteThem)
{
    const std::string line = "Decorations: Bricks (2,2), Mirror (15,0), Tunnel (red) (3,14)";
    const std::vector<CellRef> refs = FindCellRefs(line);
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0].cell, (Cell{2, 2}));
    EXPECT_EQ(line.substr(refs[0].begin, refs[0].end - refs[0].begin), "(2,2)");
    EXPECT_EQ(refs[1].cell, (Cell{15, 0}));
    EXPECT_EQ(refs[2].cell, (Cell{3, 14}));
    EXPECT_EQ(line.substr(refs[2].begin, refs[2].end - refs[2].begin), "(3,14)");
    EXPECT_EQ(CellText({3, 14}), "(3,14)");
    // Not a cell of the board, or not a cell at all: plain text.
    for (const char* plain : {"(16,0)", "(0,16)", "(100,1)", "(1,)", "(,1)", "(1;2)", "(1,2",
                              "(-1,2)", "(1, 2)", "((", "("})
        EXPECT_TRUE(FindCellRefs(plain).empty()) << plain;
    EXPECT_EQ(FindCellRefs("((1,2))").size(), 1u);
}

TEST(RecentFilesTest, NewestFirstWithoutRepeatsAndAtMostEight)
{
    RecentFiles list;
    for (int i = 0; i < 10; ++i)
        list.Add("/levels/" + std::to_string(i) + ".lvl");
    list.Add("/levels/5.lvl");
    list.Add("");
    ASSERT_EQ(list.Paths().size(), RecentFiles::kMost);
    EXPECT_EQ(list.Paths()[0], "/levels/5.lvl");
    EXPECT_EQ(list.Paths()[1], "/levels/9.lvl");
    EXPECT_EQ(list.Paths().back(), "/levels/2.lvl");
    list.Remove("/levels/9.lvl");
    EXPECT_EQ(list.Paths()[1], "/levels/8.lvl");
}

// The settings file quotes a value with no escape of its own: a path with a
// quote, a bar, a percent sign or a line break comes back as it was.
TEST(RecentFilesTest, EveryPathComesBackFromTheSettingsText)
{
    RecentFiles list;
    const std::string odd[] = {"/a/plain.lvl", "/b/\"quoted\".lvl", "/c/x|y.lvl",
                               "/d/50%.lvl",   "/e/two\nlines.lvl", "/f/é漢.lvl"};
    for (const std::string& p : odd)
        list.Add(p);
    const std::string text = list.Encode(4096);
    for (char c : text)
        EXPECT_FALSE(c == '"' || c == '\n' || c == '\r') << text;
    const RecentFiles back = RecentFiles::Decode(text);
    EXPECT_EQ(back.Paths(), list.Paths());
    // Too long for the value: the oldest paths are left out, whole.
    const RecentFiles cut = RecentFiles::Decode(list.Encode(30));
    ASSERT_FALSE(cut.Paths().empty());
    for (size_t i = 0; i < cut.Paths().size(); ++i)
        EXPECT_EQ(cut.Paths()[i], list.Paths()[i]);
    EXPECT_LT(cut.Paths().size(), list.Paths().size());
    // Damaged text: what cannot be read is left out, the rest kept.
    EXPECT_EQ(RecentFiles::Decode("/ok.lvl|/bad%4.lvl|/bad%zz.lvl||/ok2.lvl").Paths(),
              (std::vector<std::string>{"/ok.lvl", "/ok2.lvl"}));
    EXPECT_TRUE(RecentFiles::Decode("").Paths().empty());
}
