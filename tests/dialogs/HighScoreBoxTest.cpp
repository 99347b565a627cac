/*
 * Drives the new-high-score box and the two score lists through scripted dialogs. A test writes
 * score files, queues the box it expects with the steps to play in it, then calls the function
 * that runs the box. Afterwards it checks the return value, the session and the settings written.
 * Record n of a score file belongs to level n, and the session's level number tells which one is
 * current. The last fixture swaps the host, so that recording a result opens the box by way of an
 * event.
 */
#include "DialogBoxFixture.h"
#include "dialogs/ColouredList.h"
#include "game/format/ScoreFormat.h"
#include "tests/support/SessionDoor.h"

#include <filesystem>

using namespace ZbGame;

using namespace Orbwright;
using namespace Orbwright::Win32;
using namespace ZbDialogs;
using namespace ZbTest;

namespace {

class HighScoreBoxTest : public DialogBoxTest {
protected:
    void SetUp() override
    {
        // The game stands on level 3 of three, won with 50 moves and 3 shots, so the third record
        // of a score file is the one that counts in the tests below.
        Levels({{"First", "", 1}, {"Second", "", 2}, {"Third", "", 4}}, 3);
        game.board.moves = 50;
        game.board.shots = 3;
    }
};

TEST_F(HighScoreBoxTest, ShowsTheResultTheOldScoreAndTheGlobalScore)
{
    // Before the box runs, the result buffer holds the old best; the box replaces it with the new
    // result and the initials.
    SessionOf(game).resultBuffer = Score(57, 12, "OLD");
    host.SetSetting("DATA", "Player", std::string("ABC"));
    Write(game.Session().globalScoresPath, ScoreFile({{1, 1}, {1, 1}, {50, 2, "GL"}}));
    // Escape does not end this box: the initials are still typed and button 115 is clicked after
    // it, and the call returns 1. The global 50 moves with 2 shots beat the player's 50 with 3, so
    // field 122 shows the record and stays disabled.
    ui.ExpectBox("HIGHBOX")
        .Inspect([](HDLG box) {
            EXPECT_EQ(GetWindowText(box), "! New High Score !");
            EXPECT_EQ(GetDlgItemText(box, 801), "3");
            EXPECT_EQ(GetDlgItemText(box, 102), "Third");
            EXPECT_EQ(GetDlgItemText(box, 103), "50");
            EXPECT_EQ(GetDlgItemText(box, 104), "3");
            EXPECT_EQ(GetDlgItemText(box, 106), "Old High Score > M:57 S: 12 I: OLD");
            EXPECT_FALSE(IsDlgItemEnabled(box, 106));
            EXPECT_EQ(GetDlgItemText(box, 105), "ABC");
            EXPECT_EQ(GetDlgItemText(box, 122), "M: 50 S: 2 I: GL");
            EXPECT_FALSE(IsDlgItemEnabled(box, 122));
            EXPECT_EQ(GetDlgItemFocus(box), 105);
        })
        .PressEscape()
        .Type(105, "abc")
        .Click(115);
    EXPECT_EQ(RunNewHighScoreBox(game), 1);
    // Same initials in another case: the stored spelling stays, no setting written.
    EXPECT_EQ(game.Session().resultBuffer.moves, 50);
    EXPECT_EQ(game.Session().resultBuffer.shots, 3);
    EXPECT_EQ(InitialsText(game.Session().resultBuffer), "ABC");
    EXPECT_EQ(LastWrite("Player"), nullptr);
    ExpectNoUiErrors();
}

TEST_F(HighScoreBoxTest, FirstWinBeatingTheGlobalScore)
{
    // Zero moves mean the level was not solved before, so the line for the old score stays empty.
    SessionOf(game).resultBuffer = Score(0, 0, "");
    // Moves are equal at 50, so the shots decide: 3 against 4 beats the global record.
    Write(game.Session().globalScoresPath, ScoreFile({{1, 1}, {1, 1}, {50, 4, "GL"}}));
    ui.ExpectBox("HIGHBOX")
        .Inspect([](HDLG box) {
            EXPECT_EQ(GetDlgItemText(box, 106), "");
            EXPECT_EQ(GetDlgItemText(box, 105), "");
            EXPECT_EQ(GetDlgItemText(box, 122), "Congratulation's You beat it !!");
            EXPECT_TRUE(IsDlgItemEnabled(box, 122));
        })
        .Type(105, "wxyz!")
        .PressEnter();
    EXPECT_EQ(RunNewHighScoreBox(game), 1);
    // Four of the five typed characters are kept, and the setting gets the same shortened text.
    EXPECT_EQ(InitialsText(game.Session().resultBuffer), "wxyz");
    ASSERT_NE(LastWrite("Player"), nullptr);
    EXPECT_EQ(LastWrite("Player")->value, "wxyz");
    ExpectNoUiErrors();
}

TEST_F(HighScoreBoxTest, NoGlobalRecordKeepsNoData)
{
    Write(game.Session().globalScoresPath, ScoreFile({{1, 1}, {1, 1}}));  // level 3 missing
    ui.ExpectBox("HIGHBOX")
        .Inspect([](HDLG box) { EXPECT_EQ(GetDlgItemText(box, 122), "- No Data -"); })
        .Click(115);
    EXPECT_EQ(RunNewHighScoreBox(game), 1);
    ExpectNoUiErrors();
}

TEST_F(HighScoreBoxTest, HighScoreListChoosesALevel)
{
    // The fourth record has no level and gets no line. The second has zero moves, so its line ends
    // after the name, which is padded to 30 columns.
    Write(game.Session().solvedFilePath,
          ScoreFile({{10, 2, "AA"}, {0, 0}, {7, 1, "CC"}, {4, 4, "DD"}}));
    ui.ExpectBox("HIGHLIST")
        .Inspect([&](HDLG box) {
            const std::vector<std::string> lines = Lines(box);
            ASSERT_EQ(lines.size(), 3u);  // one line per score record, up to the last level
            EXPECT_EQ(lines[0], "1   1 First" + std::string(25, ' ') + "   10      2  AA");
            EXPECT_EQ(lines[1], "2   2 Second" + std::string(24, ' '));
            // The list opens with the current level selected: level 3 is index 2.
            EXPECT_EQ(ListGetCurSel(box, 801), 2);
            EXPECT_EQ(GetDlgItemText(box, 125), "Test.lvl");
        })
        .Select(801, 0);
    EXPECT_EQ(RunHighScoreList(game), 1);
    // Choosing index 0 makes level 1 current. Escape, whether pressed in the list or in the box,
    // returns 0.
    EXPECT_EQ(game.Session().levelNumber, 1);
    ui.ExpectBox("HIGHLIST").ListKey(801, VK_ESCAPE);
    EXPECT_EQ(RunHighScoreList(game), 0);
    ui.ExpectBox("HIGHLIST").PressEscape();
    EXPECT_EQ(RunHighScoreList(game), 0);
    ExpectNoUiErrors();
}

TEST_F(HighScoreBoxTest, HighScoreListWithoutScoresIsEmpty)
{
    // No score file before the first solve is no error; a score file that
    // cannot be read, or a missing level file, is.
    struct Case {
        const char* what;
        bool scoreFolderInstead, levelFileMissing;
        const char* label;
    };
    const Case cases[] = {
        {"nothing solved yet", false, false, "Test.lvl"},
        {"unreadable score file", true, false, "- File Loading Error -"},
        {"missing level file", false, true, "- File Loading Error -"},
    };
    for (const Case& c : cases) {
        // The case before may have left a folder at this path; remove_all deletes a file or a
        // folder and accepts that neither exists.
        std::filesystem::remove_all(game.Session().solvedFilePath);
        if (c.scoreFolderInstead)
            std::filesystem::create_directory(game.Session().solvedFilePath);
        const std::string levelFile = game.Session().levelFilePath;
        if (c.levelFileMissing)
            SessionOf(game).levelFilePath = Path("Gone.lvl");
        // The script is put together in steps because just one case has a message to answer before
        // the list is inspected.
        ui.ExpectBox("HIGHLIST");
        if (c.scoreFolderInstead)
            ui.AnswerMessage(IDOK);  // the score file is a folder: the player is told
        ui.Inspect([&](HDLG box) {
              EXPECT_TRUE(Lines(box).empty()) << c.what;
              EXPECT_EQ(GetDlgItemText(box, 125), c.label) << c.what;
          }).PressEnter();
        EXPECT_EQ(RunHighScoreList(game), 1) << c.what;  // nothing selected: just ends
        EXPECT_EQ(game.Session().levelNumber, 3) << c.what;
        // The next case needs the real level file again.
        SessionOf(game).levelFilePath = levelFile;
    }
    std::filesystem::remove_all(game.Session().solvedFilePath);
    ExpectNoUiErrors();
}

TEST_F(HighScoreBoxTest, GlobalListSwitchesToBeatenLevelsAndBack)
{
    Write(game.Session().globalScoresPath, ScoreFile({{40, 3, "XY"}, {20, 2, "GG"}, {0, 0}}));
    // Level 1 is beaten with 38 moves against 40, level 2 is equal at 20 moves and 2 shots, and
    // level 3 is beaten because it has no global result. The shorter list therefore holds levels 1
    // and 3.
    Write(game.Session().solvedFilePath, ScoreFile({{38, 5, "AB"}, {20, 2, "EF"}, {9, 9, "ZZ"}}));
    ui.ExpectBox("GHIGHLIST")
        .Inspect([&](HDLG box) {
            const std::vector<std::string> lines = Lines(box);
            ASSERT_EQ(lines.size(), 3u);
            // The two stars take two columns from the name, so First is followed by 23 blanks
            // instead of 25.
            EXPECT_EQ(lines[0], "1   1** First" + std::string(23, ' ') +
                                    "    40     3    XY>   38      5  AB");
            EXPECT_EQ(LevelNumberOfLine(lines[2]), 3);
            EXPECT_EQ(ListGetCurSel(box, 801), 2);
            EXPECT_EQ(GetDlgItemText(box, 132), "Test.ghs");
        })
        .Click(133)
        .Inspect([&](HDLG box) {
            const std::vector<std::string> lines = Lines(box);
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(LevelNumberOfLine(lines[0]), 1);
            EXPECT_EQ(LevelNumberOfLine(lines[1]), 3);
            // The button names the list it switches to, so it reads All while the beaten levels
            // are shown.
            EXPECT_EQ(GetDlgItemText(box, 133), "All");
            EXPECT_EQ(ListGetCurSel(box, 801), LB_ERR);
        })
        .ListKey(801, VK_END)  // the last index counts all three records
        .Inspect([](HDLG box) { EXPECT_EQ(ListGetCurSel(box, 801), LB_ERR); })
        .Click(133)
        .Inspect([&](HDLG box) {
            EXPECT_EQ(Lines(box).size(), 3u);
            EXPECT_EQ(GetDlgItemText(box, 133), "Beat");
            EXPECT_EQ(ListGetCurSel(box, 801), 2);
        })
        .Select(801, 1);
    EXPECT_EQ(RunGlobalScoreList(game), 1);
    EXPECT_EQ(game.Session().levelNumber, 2);
    ExpectNoUiErrors();
}

TEST_F(HighScoreBoxTest, GlobalListWithOneRecordDoesNotChoose)
{
    Write(game.Session().globalScoresPath, ScoreFile({{40, 3, "XY"}}));
    // With one record, selecting its line neither closes the box nor changes the level; button 128
    // then ends it with 0.
    ui.ExpectBox("GHIGHLIST").Select(801, 0).Click(128);
    EXPECT_EQ(RunGlobalScoreList(game), 0);
    EXPECT_EQ(game.Session().levelNumber, 3);
    ExpectNoUiErrors();
}

TEST_F(HighScoreBoxTest, GlobalListWithoutGlobalFileNamesTheExpectedFile)
{
    // No global score file is written here, yet the label still gives the name the level file
    // leads to, and no error appears.
    ui.ExpectBox("GHIGHLIST")
        .Inspect([&](HDLG box) {
            EXPECT_TRUE(Lines(box).empty());
            EXPECT_EQ(GetDlgItemText(box, 132), "Test.ghs");
        })
        .Click(128);
    EXPECT_EQ(RunGlobalScoreList(game), 0);
    ExpectNoUiErrors();
}

}  // namespace

namespace {

// The shell's answer to event 1027: the new-high-score box.
class BoxOpeningHost : public FakeHost {
public:
    using FakeHost::FakeHost;
    // Runs the box inside the event call, so the new initials are in the result buffer when the
    // code that raised the event goes on. Other events, and a new best while no game is set, go to
    // the base class.
    void RaiseEvent(int code) override
    {
        if (code == GameEvent::NewBest && game)
            RunNewHighScoreBox(*game);
        else
            FakeHost::RaiseEvent(code);
    }
    // Not owned; the fixture sets it before the host is attached.
    CZbox* game = nullptr;
};

class RecordResultTest : public HighScoreBoxTest {
protected:
    void SetUp() override
    {
        HighScoreBoxTest::SetUp();
        boxHost.game = &game;
        boxHost.Attach(&game);
    }
    // This fixture's boxHost is destroyed before the base fixture's members, so the game gets the
    // base's host back first and is not left with a dangling one.
    void TearDown() override { host.Attach(&game); }

    BoxOpeningHost boxHost;
};

TEST_F(RecordResultTest, ANewBestIsTypedInAndWrittenAtTheLevelsSlot)
{
    // Level 3 won with a score file of one record: one empty record is added
    // before the new one.
    Write(game.Session().solvedFilePath, ScoreFile({{9, 9, "ZZ"}}));
    // Settings belong to a host, so this one must be set on boxHost, which the game is attached to
    // here, and not on the base's host.
    boxHost.SetSetting("DATA", "Player", std::string("QM"));
    ui.ExpectBox("HIGHBOX")
        .Inspect([](HDLG box) { EXPECT_EQ(GetDlgItemText(box, 105), "QM"); })
        .Type(105, "Ann")
        .Click(115);
    game.RecordResult();
    ExpectNoUiErrors();
    const Bytes expected = ScoreFile({{9, 9, "ZZ"}, {0, 0}, {50, 3, "Ann"}});
    // Binary mode keeps the bytes as they are; text mode on Windows would translate line ends and
    // could stop early.
    std::ifstream in(game.Session().solvedFilePath, std::ios::binary);
    const Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, expected);
    ASSERT_FALSE(boxHost.settingWrites.empty());
    EXPECT_EQ(boxHost.settingWrites.back().name, "Player");
    EXPECT_EQ(boxHost.settingWrites.back().value, "Ann");
}

TEST_F(RecordResultTest, AnEqualResultOpensNoBox)
{
    // The stored best has the same 50 moves and 3 shots, and a tie is not a new best.
    Write(game.Session().solvedFilePath, ScoreFile({{0, 0}, {0, 0}, {50, 3, "OLD"}}));
    game.RecordResult();
    EXPECT_TRUE(ui.Boxes().empty());
    ExpectNoUiErrors();
}

}  // namespace
