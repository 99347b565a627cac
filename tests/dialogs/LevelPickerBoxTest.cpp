/*
 * Drives the level picker, the filter box it opens and the difficulty box through scripted user
 * input, and checks what the player sees and what the game keeps. A test first queues its clicks,
 * keys and checks on ui, then calls the box's Run function, which plays the script, so the Inspect
 * lambdas run inside that call. The picker returns 0 when it is cancelled and 100 plus the level
 * number when a level is chosen. The tests vary the session's filter, the score file and the level
 * file around one fixed list of levels.
 */
#include "DialogBoxFixture.h"
#include "dialogs/ColouredList.h"
#include "game/format/FileLimits.h"
#include "tests/support/RefusedFiles.h"
#include "tests/support/SessionDoor.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace ZbGame;

using namespace Orbwright;
using namespace Orbwright::Win32;
using namespace ZbDialogs;
using namespace ZbTest;

namespace {

// Level 6 is the current one, so the picker opens on list index 5. Indexes count from 0 and levels
// from 1, which is why the expected values differ by one while the list is unfiltered.
class LevelPickerTest : public DialogBoxTest {
protected:
    void SetUp() override
    {
        std::vector<LevelSpec> levels;
        // The rating is a single bit chosen by i % 5: levels 2, 7, 12 and 22 get 1 << 2 = 4, while
        // level 17 is stored as 0. Even levels, 12 of them, are by Marsh. The filter tests count
        // on these numbers.
        for (int i = 1; i <= 25; ++i)
            levels.push_back({"Level " + std::to_string(i), i % 2 ? "Quill" : "Marsh",
                              static_cast<uint16_t>(i == 17 ? 0 : 1 << (i % 5))});
        // Both names hold "ice" in different case, so a title search has to ignore case to find
        // the two.
        levels[16].name = "Ice Palace";  // level 17
        levels[3].name = "ice rink";     // level 4
        Levels(levels, 6);
    }
};

TEST_F(LevelPickerTest, OpensWithEveryLevelAndTheCurrentOneSelected)
{
    ui.ExpectBox("LOADLEV")
        .Inspect([&](HDLG box) {
            const std::vector<std::string> lines = Lines(box);
            // A wrong count leaves this lambda here, before lines[16] could read past the end.
            ASSERT_EQ(lines.size(), 25u);
            EXPECT_EQ(lines[16], "0  17   Ice Palace                     Quill");
            EXPECT_EQ(ListGetCurSel(box, 801), 5);
            EXPECT_EQ(GetDlgItemText(box, 86), "Test.lvl");
            EXPECT_EQ(GetWindowText(box), "Pick Level to Load");
        })
        .Click(83);
    EXPECT_EQ(RunLevelPicker(game), 0);
    ExpectNoUiErrors();
}

TEST_F(LevelPickerTest, ClickingALineChoosesItsLevel)
{
    // No button follows the selection: choosing a line ends the picker by itself. Index 11 is
    // level 12, hence 112.
    ui.ExpectBox("LOADLEV").Select(801, 11);
    EXPECT_EQ(RunLevelPicker(game), 112);
    ExpectNoUiErrors();
}

TEST_F(LevelPickerTest, DirectEntryWinsOverTheSelectionUnlessItIsZero)
{
    // The picker does not compare the typed number with its 25 lines, so 42 comes back as 100 +
    // 42. A zero counts as no entry.
    ui.ExpectBox("LOADLEV").Type(802, "42").PressEnter();
    EXPECT_EQ(RunLevelPicker(game), 142);  // beyond the file: the caller's load fails
    ui.ExpectBox("LOADLEV").Type(802, "0").PressEnter();
    EXPECT_EQ(RunLevelPicker(game), 106);  // the selected line (level 6)
    ExpectNoUiErrors();
}

TEST_F(LevelPickerTest, KeysMoveTheSelectionWithoutChoosing)
{
    // Page Down adds 10 to the index, and does nothing when the target is outside the list instead
    // of stopping at the end: 5 + 10 = 15 works, 15 + 10 = 25 does not, the last index being 24.
    // Page Up from 5 would give -5 and is ignored in the same way.
    ui.ExpectBox("LOADLEV")
        .ListKey(801, VK_NEXT)
        .Inspect([](HDLG box) { EXPECT_EQ(ListGetCurSel(box, 801), 15); })
        .ListKey(801, VK_NEXT)  // 25 is past the last line: nothing
        .Inspect([](HDLG box) { EXPECT_EQ(ListGetCurSel(box, 801), 15); })
        .ListKey(801, VK_END)
        .Inspect([](HDLG box) { EXPECT_EQ(ListGetCurSel(box, 801), 24); })
        .ListKey(801, VK_HOME)
        .ListKey(801, VK_DOWN)
        .ListKey(801, VK_DOWN)
        .ListKey(801, VK_DOWN)
        .ListKey(801, VK_DOWN)
        .ListKey(801, VK_DOWN)
        .ListKey(801, VK_PRIOR)  // line 5: Page Up does nothing
        .Inspect([](HDLG box) { EXPECT_EQ(ListGetCurSel(box, 801), 5); })
        .ListKey(801, VK_ESCAPE);
    EXPECT_EQ(RunLevelPicker(game), 0);
    ExpectNoUiErrors();
}

TEST_F(LevelPickerTest, FilterNarrowsTheListAndKeepsLevelNumbers)
{
    ui.ExpectBox("LOADLEV")
        .Click(84)
        .ExpectBox("SEARCH")
        .Inspect([](HDLG box) {
            EXPECT_EQ(IsDlgButtonChecked(box, 95), BST_CHECKED);
            EXPECT_FALSE(IsDlgItemEnabled(box, 101));
        })
        .Type(801, "ice")
        .Click(98)
        .Inspect([&](HDLG box) {
            const std::vector<std::string> lines = Lines(box);
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(LevelNumberOfLine(lines[0]), 4);
            EXPECT_EQ(LevelNumberOfLine(lines[1]), 17);
            // The selection is dropped when the list is filled again: the old index 5 does not
            // exist in a list of two lines.
            EXPECT_EQ(ListGetCurSel(box, 801), LB_ERR);
        })
        .Select(801, 1);
    // Index 1 of the filtered list is level 17, so the result follows the number in the line, not
    // its index.
    EXPECT_EQ(RunLevelPicker(game), 117);
    // The pattern is kept in capitals though it was typed as "ice", and mask 255 is what stays
    // when no difficulty filter was switched on.
    EXPECT_EQ(game.Session().levelFilter.pattern, "ICE");
    EXPECT_EQ(game.Session().levelFilter.difficultyMask, 255);
    ExpectNoUiErrors();
}

TEST_F(LevelPickerTest, FilterByDifficultyAndUnsolvedOnly)
{
    // Level 7 solved; the unrated level 17 passes every difficulty filter.
    Write(game.Session().solvedFilePath,
          ScoreFile({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {9, 1, "AB"}}));
    // In the first filter level 7 has the right rating but drops out, because the seventh score
    // record is filled in. The second filter leaves the 12 even levels by Marsh; level 7 is odd,
    // so its being solved does not alter that count.
    ui.ExpectBox("LOADLEV")
        .Click(84)
        .ExpectBox("SEARCH")
        .Click(100)
        .Inspect([](HDLG box) {
            for (int id = 101; id <= 105; ++id)
                EXPECT_TRUE(IsDlgItemEnabled(box, id)) << id;
        })
        .Click(103)  // Medium (bit 4): levels 2, 7, 12, 17 (unrated), 22
        .Click(99)
        .Click(98)
        .Inspect([&](HDLG box) {
            std::vector<int> numbers;
            for (const std::string& line : Lines(box))
                numbers.push_back(LevelNumberOfLine(line));
            EXPECT_EQ(numbers, (std::vector<int>{2, 12, 17, 22}));
        })
        .Click(84)
        .ExpectBox("SEARCH")
        .Click(96)
        .Type(801, "MARSH")
        .Click(100)
        .Click(100)  // off again: no difficulty filter
        .Click(99)
        .Click(98)
        .Inspect([&](HDLG box) { EXPECT_EQ(Lines(box).size(), 12u); })
        .Click(84)
        .ExpectBox("SEARCH")
        .Click(100)  // on, with no difficulty checked: nothing passes
        .Click(98)
        .Inspect([&](HDLG box) { EXPECT_TRUE(Lines(box).empty()); })
        .Click(83);
    EXPECT_EQ(RunLevelPicker(game), 0);
    ExpectNoUiErrors();
}

// The keyboard alone, through the routing the game window uses: typing
// goes to the focused edit only, Tab moves the focus (and the typing) on,
// Space presses the focused control, a letter with no edit focused presses
// the control it marks.
TEST_F(LevelPickerTest, TabMovesTypingOutOfTheSearchText)
{
    ui.ExpectBox("LOADLEV")
        .Click(84)
        .ExpectBox("SEARCH")
        .TypeText("the")
        .PressKey(VK_TAB)  // to "Title"
        .TypeText("z")     // no control of that letter: nothing
        .Inspect([](HDLG box) {
            EXPECT_EQ(GetDlgItemText(box, 801), "the");
            EXPECT_EQ(GetDlgItemFocus(box), 95);
        })
        .PressKey(VK_TAB)  // to "Author"
        .PressKey(VK_SPACE)
        .Inspect([](HDLG box) {
            EXPECT_EQ(GetDlgItemText(box, 801), "the");
            EXPECT_EQ(IsDlgButtonChecked(box, 96), BST_CHECKED);
            EXPECT_EQ(IsDlgButtonChecked(box, 95), BST_UNCHECKED);
        })
        .PressKey(VK_TAB)  // to "Filter by Difficulty"
        .PressKey(VK_SPACE)
        .Inspect([](HDLG box) { EXPECT_EQ(IsDlgButtonChecked(box, 100), BST_CHECKED); })
        .PressKey(VK_TAB, true)  // back to "Author"
        .PressKey(VK_TAB, true)  // "Title"
        .PressKey(VK_TAB, true)  // the search text: typing goes there again
        .TypeText("n")
        .PressKey(VK_BACK)
        .TypeText("me")
        .TypeText("u")  // "Only &Unsolved Levels" is not pressed while typing
        .Inspect([](HDLG box) {
            // The text is "the", then "n" taken away by Backspace, then "me" and "u".
            EXPECT_EQ(GetDlgItemText(box, 801), "themeu");
            EXPECT_EQ(IsDlgButtonChecked(box, 99), BST_UNCHECKED);
        })
        .PressKey(VK_TAB)
        .TypeText("u")  // focus on a radio button: "u" presses "Only &Unsolved ..."
        .Inspect([](HDLG box) { EXPECT_EQ(IsDlgButtonChecked(box, 99), BST_CHECKED); })
        .PressKey('C', false, true);  // Alt+C: "&Cancel"
    // Alt+C closes only the filter box. The picker underneath is still open and needs this click
    // to end.
    ui.Click(83);
    EXPECT_EQ(RunLevelPicker(game), 0);
    ExpectNoUiErrors();
}

TEST_F(LevelPickerTest, TypedDigitsGoOnlyToTheFocusedEntry)
{
    // The first "7" has to be lost: had it reached the entry, the second would make "77" and the
    // result 177.
    ui.ExpectBox("LOADLEV")
        .TypeText("7")  // the list has the focus: no control takes "7"
        .Inspect([](HDLG box) {
            EXPECT_EQ(GetDlgItemFocus(box), 801);
            EXPECT_EQ(GetDlgItemText(box, 802), "");
        })
        .PressKey(VK_TAB)
        .TypeText("7")
        .Inspect([](HDLG box) { EXPECT_EQ(GetDlgItemText(box, 802), "7"); })
        .PressKey(VK_RETURN);
    EXPECT_EQ(RunLevelPicker(game), 107);
    ExpectNoUiErrors();
}

TEST_F(LevelPickerTest, AClickOnTheSelectedLineChoosesIt)
{
    // The click does not change the selection, so the picker cannot wait for a change; the click
    // itself has to count as the choice.
    ui.ExpectBox("LOADLEV").Select(801, 5);  // level 6 is the current level, selected
    EXPECT_EQ(RunLevelPicker(game), 106);
    ExpectNoUiErrors();
}

TEST_F(LevelPickerTest, CancelledFilterChangesNothing)
{
    LevelFilter keep;
    keep.pattern = "KEEP";
    game.SetLevelFilter(keep);
    // No title or author contains "KEEP", yet all 25 lines are listed, so the stored filter does
    // not narrow the list here. "zzz" matches nothing either: had Escape applied it, the list
    // would be empty.
    ui.ExpectBox("LOADLEV")
        .Click(84)
        .ExpectBox("SEARCH")
        .Type(801, "zzz")
        .PressEscape()
        .Inspect([&](HDLG box) { EXPECT_EQ(Lines(box).size(), 25u); })
        .Click(83);
    EXPECT_EQ(RunLevelPicker(game), 0);
    EXPECT_EQ(game.Session().levelFilter.pattern, "KEEP");
    ExpectNoUiErrors();
}

// After the filter box, however it was left, the keys reach the list again:
// the arrows move its selection and Escape ends the picker.
TEST_F(LevelPickerTest, AfterTheFilterBoxTheKeysReachTheListAgain)
{
    struct Case {
        const char* what;
        std::function<void(ScriptedUiHost&)> leave;
        int firstLine;  // selected after the first Down
    };
    // Leaving without accepting keeps index 5 selected, so Down goes to 6. Accepting fills the
    // list again with nothing selected, so Down starts at 0.
    const Case cases[] = {
        {"Cancel", [](ScriptedUiHost& u) { u.Click(97); }, 6},
        {"Escape", [](ScriptedUiHost& u) { u.PressEscape(); }, 6},
        {"its close button", [](ScriptedUiHost& u) { u.CloseBox(); }, 6},
        {"Ok", [](ScriptedUiHost& u) { u.Click(98); }, 0},
        {"Enter", [](ScriptedUiHost& u) { u.PressEnter(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The script is built in three parts, with the case's own way out in the middle. The
        // lambdas hold c by reference, which works because the picker runs within the same pass of
        // the loop.
        ui.ExpectBox("LOADLEV").Click(84).ExpectBox("SEARCH");
        c.leave(ui);
        ui.Inspect([](HDLG box) { EXPECT_EQ(GetDlgItemFocus(box), 801); })
            .PressKey(VK_DOWN)
            .Inspect([&](HDLG box) { EXPECT_EQ(ListGetCurSel(box, 801), c.firstLine); })
            .PressKey(VK_ESCAPE);
        EXPECT_EQ(RunLevelPicker(game), 0);
        // Steps left over would otherwise be played into the next case's picker.
        EXPECT_TRUE(ui.ScriptDone());
        ExpectNoUiErrors();
    }
}

TEST_F(LevelPickerTest, MissingLevelFileShowsAnEmptyList)
{
    SessionOf(game).levelFilePath = Path("Missing.lvl");
    ui.ExpectBox("LOADLEV")
        .Inspect([&](HDLG box) {
            EXPECT_TRUE(Lines(box).empty());
            EXPECT_EQ(GetDlgItemText(box, 86), "- File Loading Error -");
        })
        .PressEnter();
    // Enter still counts as a choice, so the result is 100 + 0 and can be told from the 0 of a
    // cancelled picker.
    EXPECT_EQ(RunLevelPicker(game), 100);  // nothing selected, nothing typed
    ExpectNoUiErrors();
}

TEST_F(LevelPickerTest, FrenchTextsReplaceTheTemplateTexts)
{
    MessagesOf(game).Set(82, u"Choisir le niveau à charger");
    MessagesOf(game).Set(83, u"&Annuler");
    ui.ExpectBox("LOADLEV")
        .Inspect([](HDLG box) {
            // The message is set as UTF-16 and read back from the window as UTF-8, where "à" is
            // the two bytes C3 A0.
            EXPECT_EQ(GetWindowText(box), "Choisir le niveau \xC3\xA0 charger");
            EXPECT_EQ(GetDlgItemText(box, 83), "&Annuler");
            EXPECT_EQ(GetDlgItemText(box, 84), "&Filter");  // empty entry keeps the template text
        })
        .Click(83);
    EXPECT_EQ(RunLevelPicker(game), 0);
    ExpectNoUiErrors();
}

TEST_F(DialogBoxTest, DifficultyBoxCannotBeLeftWithoutADifficulty)
{
    // Mask 9 has bits 1 and 8, so 66 and 69 start checked. Clicking both brings it to 0, and then
    // neither button 65 nor Escape may end the box.
    game.SetDifficultyMask(1 | 8);
    ui.ExpectBox("DIFFBOX")
        .Inspect([](HDLG box) {
            EXPECT_EQ(IsDlgButtonChecked(box, 66), BST_CHECKED);
            EXPECT_EQ(IsDlgButtonChecked(box, 67), BST_UNCHECKED);
            EXPECT_EQ(IsDlgButtonChecked(box, 69), BST_CHECKED);
        })
        .Click(66)
        .Click(69)
        .Click(65)
        .PressEscape()
        .Inspect([&](HDLG box) {
            EXPECT_TRUE(IsWindow(box));
            EXPECT_EQ(game.Options().difficultyMask, 0u);
        })
        .Click(71)
        .Click(68)
        .PressEnter();
    EXPECT_EQ(RunDifficultyBox(game), 0);
    // Button 71 checks all five difficulties, 31, and the click on 68 takes bit 4 away again: 31 -
    // 4 = 27.
    EXPECT_EQ(game.Options().difficultyMask, 1u | 2u | 8u | 16u);
    // The empty mask is written too, but the two failed attempts to leave add just one write
    // between them.
    ASSERT_EQ(host.settingWrites.size(), 2u);
    EXPECT_EQ(host.settingWrites[0].value, "0");
    EXPECT_EQ(host.settingWrites[1].section, "DATA");
    EXPECT_EQ(host.settingWrites[1].name, "Diff_Setting");
    EXPECT_EQ(host.settingWrites[1].value, "27");
    ExpectNoUiErrors();
}

}  // namespace

// A level file that is no regular file, or one past the readers' limit
// (sparse, so nothing is allocated), fills no list: the player is told
// what it is and the file stays as it was.
TEST_F(LevelPickerTest, LevelFileThatIsNoFileOrTooLargeIsToldAndLeftAlone)
{
    // The loop points the session at other files; the last check needs the fixture's own file
    // again.
    const std::string saved = game.Session().levelFilePath;
    for (const RefusedFile& c : RefusedFiles(DataFile::Level)) {
        const std::string path = Path("Odd.lvl");
        // The path may hold something other than a regular file, and each case needs the name to
        // be free.
        std::filesystem::remove_all(path);
        c.make(path);
        SessionOf(game).levelFilePath = path;
        // Messages pile up over the cases, so each case is measured against the count before it.
        const size_t before = ui.Messages().size();
        ui.ExpectBox("LOADLEV")
            .AnswerMessage(IDOK)
            .Inspect([&](HDLG box) { EXPECT_TRUE(Lines(box).empty()) << c.what; })
            .Click(83);
        EXPECT_EQ(RunLevelPicker(game), 0) << c.what;
        ASSERT_EQ(ui.Messages().size(), before + 1) << c.what;
        const std::string& text = ui.Messages().back().request.text;
        EXPECT_NE(text.find(c.words), std::string::npos) << c.what << ": " << text;
        EXPECT_NE(text.find(path), std::string::npos) << c.what;
        std::filesystem::remove_all(path);
    }
    // The largest file the limit allows is read whole.
    SessionOf(game).levelFilePath = saved;
    // truncate lengthens the file with zero bytes up to the limit. The padding counts as levels,
    // so the list shows kMaxLevels lines and not 25.
    ASSERT_EQ(truncate(saved.c_str(), off_t(kMaxLevelFileBytes)), 0);
    ui.ExpectBox("LOADLEV")
        .Inspect([&](HDLG box) { EXPECT_EQ(Lines(box).size(), size_t(kMaxLevels)); })
        .Click(83);
    EXPECT_EQ(RunLevelPicker(game), 0);
    ExpectNoUiErrors();
}
