/*
 * Drives the win, death, about, recorder, playback and graphics boxes through the scripted UI host
 * and checks their texts, results and effect on the game. The Run functions return only when the
 * box has closed, so their steps are queued beforehand with ExpectBox. The Open functions return a
 * handle while the box is still up, and the test then acts on it with calls such as ClickNow.
 * Answers to message boxes are queued before the action that raises them. Controls are addressed
 * by their numeric ids.
 */
#include "BitmapFixture.h"
#include "DialogBoxFixture.h"
#include "game/format/ScoreFormat.h"
#include "game/format/GraphicsSetFile.h"

#include <cstring>
#include "framework/render/image/Image.h"
#include "tests/support/SessionDoor.h"

using namespace ZbGame;

using namespace Orbwright;
using namespace Orbwright::Win32;
using namespace ZbDialogs;
using namespace ZbTest;

namespace {

// Four levels but three score records: the second record is all zeros and the fourth level has
// none, so two count as completed. The mask 1 | 4 | 16 has three of its five bits set and gives
// three letters. Escape must leave the box open, because the Enter queued after it would otherwise
// remain in the script and fail ExpectNoUiErrors.
TEST_F(DialogBoxTest, WinBoxShowsCompletionAndDifficultySet)
{
    Levels({{"A", "", 1}, {"B", "", 2}, {"C", "", 4}, {"D", "", 8}}, 0);
    Write(game.Session().solvedFilePath, ScoreFile({{5, 1}, {0, 0}, {7, 2}}));
    game.SetDifficultyMask(1 | 4 | 16);
    ui.ExpectBox("WINBOX")
        .Inspect([](HDLG box) {
            EXPECT_EQ(GetDlgItemText(box, 801), "Completed 2 of 4 levels");
            EXPECT_EQ(GetDlgItemText(box, 802), "Difficulty Set =K M D    ");
            EXPECT_EQ(GetDlgItemText(box, 110), "Test.lvl");
            EXPECT_EQ(GetDlgItemText(box, 803), BuiltInAboutText());
            EXPECT_EQ(GetDlgItemFocus(box), 107);
            const DialogState* state = LookupDialog(box);
            ASSERT_NE(state, nullptr);
            EXPECT_TRUE(state->customColors);
            EXPECT_EQ(state->textColor, Rgb(255, 255, 0));
            EXPECT_EQ(state->backColor, Rgb(0, 0, 0));
        })
        .PressEscape()
        .PressEnter();
    EXPECT_EQ(RunWinBox(game), 1);
    ExpectNoUiErrors();
}

// Mask 2 is a partial set that would normally earn a difficulty line, but without a score file
// both lines stay empty.
TEST_F(DialogBoxTest, WinBoxWithoutScoreFileLeavesTheLinesEmpty)
{
    Levels({{"A", "", 1}}, 0);
    game.SetDifficultyMask(2);
    ui.ExpectBox("WINBOX")
        .Inspect([](HDLG box) {
            EXPECT_EQ(GetDlgItemText(box, 801), "");
            EXPECT_EQ(GetDlgItemText(box, 802), "");
        })
        .Click(107);
    EXPECT_EQ(RunWinBox(game), 1);
    ExpectNoUiErrors();
}

// Mask 31 has all five bits set, so there is no selection to report. The score file exists here,
// which is why the completion line appears even with nothing solved.
TEST_F(DialogBoxTest, WinBoxWithAllDifficultiesShowsNoDifficultyLine)
{
    Levels({{"A", "", 1}, {"B", "", 1}}, 0);
    Write(game.Session().solvedFilePath, ScoreFile({{0, 0}}));
    game.SetDifficultyMask(31);
    ui.ExpectBox("WINBOX")
        .Inspect([](HDLG box) {
            EXPECT_EQ(GetDlgItemText(box, 801), "Completed 0 of 2 levels");
            EXPECT_EQ(GetDlgItemText(box, 802), "");
        })
        .Click(107);
    EXPECT_EQ(RunWinBox(game), 1);
    ExpectNoUiErrors();
}

// With five keys played the result follows the button: Enter counts as 61 and Escape gives 2. With
// one key or none, 63 comes back whatever is pressed, so a click on 61 at replayPos 1 still
// returns 63.
TEST_F(DialogBoxTest, DeadBoxResults)
{
    struct Case {
        uint32_t replayPos;
        int press;  // control id, or 0 for Enter, -1 for Escape
        intptr_t result;
    } cases[] = {
        {5, 61, 61}, {5, 63, 63}, {5, 0, 61}, {5, -1, 2}, {1, 61, 63}, {1, -1, 63}, {0, 0, 63},
    };
    for (const Case& c : cases) {
        game.board.replayPos = c.replayPos;
        // The press chosen below is added to the steps of the box expected here, one box for each
        // case.
        ui.ExpectBox("DEADBOX");
        if (c.press > 0)
            ui.Click(c.press);
        else if (c.press == 0)
            ui.PressEnter();
        else
            ui.PressEscape();
        EXPECT_EQ(RunDeadBox(game), c.result) << c.replayPos << " " << c.press;
    }
    ExpectNoUiErrors();
}

// Enter and Escape are both sent first, and the second Inspect proves that the window survived
// them; only the click on 58 ends the box.
TEST_F(DialogBoxTest, AboutBoxClosesOnlyWithOk)
{
    ui.ExpectBox("ABOUTBOX")
        .Inspect([](HDLG box) {
            EXPECT_EQ(GetDlgItemText(box, 801), "Zentrobox");
            EXPECT_EQ(GetDlgItemText(box, 802), ZB_VERSION);
            EXPECT_EQ(GetDlgItemText(box, 804), BuiltInAboutText());
            EXPECT_EQ(GetWindowText(box), "About Zentrobox");
        })
        .PressEnter()
        .PressEscape()
        .Inspect([](HDLG box) { EXPECT_TRUE(IsWindow(box)); })
        .Click(58);
    EXPECT_EQ(RunAboutBox(game), 1);

    // A language's About text replaces the built-in one.
    MessagesOf(game).Set(153, u"Zentrobox 5.0.0\n");
    // Entries 153 and 154 are joined into one text, the line break coming from the end of 153.
    // Entry 57 replaces the window title.
    MessagesOf(game).Set(154, u"Texte fran\u00E7ais");
    MessagesOf(game).Set(57, u"\u00C0 propos de Zentrobox");
    ui.ExpectBox("ABOUTBOX")
        .Inspect([](HDLG box) {
            // The messages are set as UTF-16 and read back as UTF-8, so U+00E7 becomes the bytes
            // C3 A7. The literal is split after \xA7 because the a of "ais" is a hex digit and
            // would be taken into the escape.
            EXPECT_EQ(GetDlgItemText(box, 804), "Zentrobox 5.0.0\nTexte fran\xC3\xA7"
                                                "ais");
            EXPECT_EQ(GetWindowText(box), "\xC3\x80 propos de Zentrobox");
        })
        .Click(58);
    EXPECT_EQ(RunAboutBox(game), 1);
    ExpectNoUiErrors();
}

// No language entries are set here, so the box must show the embedded text unchanged. Its line
// breaks have to include the CR LF pair.
TEST_F(DialogBoxTest, AboutBoxFallsBackToTheEmbeddedText)
{
    const std::string embedded = BuiltInAboutText();
    ui.ExpectBox("ABOUTBOX")
        .Inspect([&](HDLG box) { EXPECT_EQ(GetDlgItemText(box, 804), embedded); })
        .Click(58);
    EXPECT_EQ(RunAboutBox(game), 1);
    EXPECT_NE(embedded.find("Zentrobox"), std::string::npos);
    EXPECT_NE(embedded.find("\r\n"), std::string::npos);
    ExpectNoUiErrors();
}

// The 33 typed characters are cut to 30: the 26 letters and 1234 stay, 567 is dropped. The cut
// name must reach both the outgoing header and the stored setting. Escape does not close this box
// either, since typing goes on after it.
TEST_F(DialogBoxTest, RecorderBoxStoresTheName)
{
    host.SetSetting("DATA", "Record Author", std::string("Previous Name"));
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz1234";
    ui.ExpectBox("RECBOX")
        .Inspect([](HDLG box) {
            EXPECT_EQ(GetDlgItemText(box, 101), "Previous Name");
            EXPECT_EQ(GetDlgItemFocus(box), 101);
        })
        .PressEscape()
        .Type(101, thirty + "567")
        .Click(136);
    EXPECT_EQ(RunRecorderBox(game), 1);
    EXPECT_EQ(std::string(game.Session().outgoingHeader.author), thirty);
    ASSERT_NE(LastWrite("Record Author"), nullptr);
    EXPECT_EQ(LastWrite("Record Author")->value, thirty);
    ExpectNoUiErrors();
}

// Starts with a 12-key recording whose level name matches the loaded level, which the box requires
// in order to stay open. The log buffer is far longer than the recording, so keyLogLength, not the
// buffer's size, says how many keys count.
class PlaybackBoxTest : public DialogBoxTest {
protected:
    void SetUp() override
    {
        Levels({{"Recorded", "", 1}}, 1);
        std::strcpy(SessionOf(game).loadedHeader.levelName, "Recorded");
        std::strcpy(SessionOf(game).loadedHeader.author, "Quill");
        SessionOf(game).loadedHeader.keyCount = 12;
        SessionOf(game).keyLog.assign(10000, 39);
        SessionOf(game).keyLogLength = 12;
        SessionOf(game).playback = true;
        SessionOf(game).speed = 2;
    }
};

// Follows one box from opening to closing. It is modeless, but the main window stays disabled
// until it closes.
TEST_F(PlaybackBoxTest, PlayResetSpeedAndCloseMidway)
{
    HDLG box = OpenPlaybackBox(game);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(IsWindow(box));
    EXPECT_FALSE(ui.IsMainWindowEnabled());
    EXPECT_TRUE(ui.Messages().empty()) << "the player was asked before the level was loaded";
    EXPECT_EQ(GetDlgItemText(box, 104), "12");
    EXPECT_EQ(IsDlgButtonChecked(box, 142), BST_CHECKED);

    EXPECT_EQ(ui.ClickNow(box, 139), InputResult::Done);
    EXPECT_TRUE(game.Session().playing);
    EXPECT_EQ(GetDlgItemText(box, 139), "&Pause");
    ui.ClickNow(box, 141);
    EXPECT_EQ(game.Session().speed, 1);
    // Gives Reset something to undo: it must stop play, go back to key 0 and clear hold, while all
    // 12 keys stay in the log.
    game.board.replayPos = 5;
    SessionOf(game).hold = true;
    ui.ClickNow(box, 140);
    EXPECT_FALSE(game.Session().playing);
    EXPECT_EQ(GetDlgItemText(box, 139), "&Play");
    EXPECT_EQ(game.board.replayPos, 0u);
    EXPECT_EQ(game.Session().keyLogLength, 12);
    EXPECT_FALSE(game.Session().hold);
    ASSERT_FALSE(host.commands.empty());
    EXPECT_EQ(host.commands.back(), 105);

    // Four of the twelve keys are done when the box closes, so the log is cut to those four and
    // playback mode ends.
    game.board.replayPos = 4;
    SessionOf(game).running = true;
    ui.ClickNow(box, 138);  // mid-playback: no question
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(game.Session().keyLogLength, 4);
    EXPECT_FALSE(game.Session().playback);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(ui.IsMainWindowEnabled());
    ExpectNoUiErrors();
}

// Over the control panel at the window's right edge, level with the board's
// top: the status lines below the panel stay in view.
TEST_F(PlaybackBoxTest, TheBoxSitsOverTheControlPanel)
{
    // The window size and board corner are set before opening, because the box takes its place
    // then. Its right edge must land on 609 and its top on the corner's 8.
    ui.SetMainWindowRect({0, 0, 609, 423});
    game.SetBoardCorner(8);
    HDLG box = OpenPlaybackBox(game);
    ASSERT_TRUE(IsWindow(box));
    DialogRect rect;
    ASSERT_TRUE(GetWindowRect(box, &rect));
    EXPECT_EQ(rect.x + rect.width, 609);
    EXPECT_EQ(rect.y, 8);
    ui.ClickNow(box, 138);
    ExpectNoUiErrors();
}

// With replayPos at 12, the full length of the recording, closing asks a question instead of
// cutting the log. Yes turns recording on and keeps the 12 keys, so new keys follow the old ones.
TEST_F(PlaybackBoxTest, ClosingAfterTheWholeRecordingOffersToContinueRecording)
{
    ui.AnswerMessage(IDYES);
    HDLG box = OpenPlaybackBox(game);
    ASSERT_TRUE(IsWindow(box));
    SessionOf(game).running = true;
    game.board.replayPos = 12;
    ui.ClickNow(box, 138);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].request.text, "Do You want to Continue Recording ?");
    EXPECT_TRUE(game.Session().recording);
    EXPECT_TRUE(host.MenuChecked(123));
    EXPECT_FALSE(host.MenuGrayed(117));
    EXPECT_EQ(game.Session().keyLogLength, 12);
    EXPECT_TRUE(ui.IsMainWindowEnabled());
    ExpectNoUiErrors();
}

// Escape closes the box as Close does: mid-playback the keys carried out
// stay, the rest go.
TEST_F(PlaybackBoxTest, EscapeClosesTheBox)
{
    // Three keys of twelve have been carried out, so three must remain in the log.
    SessionOf(game).keyLogLength = 12;
    game.board.replayPos = 3;
    HDLG box = OpenPlaybackBox(game);
    ASSERT_TRUE(IsWindow(box));
    ui.EscapeNow(box);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_FALSE(game.Session().playback);
    EXPECT_EQ(game.Session().keyLogLength, 3);
    EXPECT_TRUE(ui.IsMainWindowEnabled());
    ExpectNoUiErrors();
}

// Opened over a level that is not the recorded one, the box ends at once
// and takes playback mode with it: the game takes keys again.
TEST_F(PlaybackBoxTest, AnotherLevelEndsTheBoxAndThePlaybackAtOnce)
{
    // The loaded level is still called Recorded, so the names no longer match. playing and hold
    // are set to show that the early end clears them as well.
    std::strcpy(SessionOf(game).loadedHeader.levelName, "Other");
    SessionOf(game).playing = true;
    SessionOf(game).hold = true;
    game.board.replayPos = 0;
    HDLG box = OpenPlaybackBox(game);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(ui.IsMainWindowEnabled());
    EXPECT_FALSE(game.Session().playback);
    EXPECT_FALSE(game.Session().playing);
    EXPECT_FALSE(game.Session().hold);
    EXPECT_EQ(game.Session().keyLogLength, 0)
        << "none of the recording's keys is left to carry out";
    ExpectNoUiErrors();
}

// Fills the folder with two good sets, a damaged one, a file too short to be a set and a file with
// another extension. The installer only counts calls and notes the sheet's width, so no drawing is
// needed.
class GraphicsBoxTest : public DialogBoxTest {
protected:
    void SetUp() override
    {
        Levels({{"A", "", 1}}, 1);
        const Bytes sheet = Bmp24(320, 192, [](int, int) { return 0x336699u; });
        const Bytes mask = Bmp24(320, 192, [](int, int) { return 0xFFFFFFu; });
        Write(Path("b_night.zbg"), BuildZbg("Night", "Quill", "Dark colours", sheet, mask));
        Write(Path("a_day.zbg"), BuildZbg("Day", "Marsh", "Bright colours", sheet, mask));
        Bytes broken = BuildZbg("Broken", "Nobody", "Bad sheet", sheet, mask);
        // Damages one byte but leaves the title readable: the set is still listed and is refused
        // only when it is chosen.
        broken[324] = 'X';
        Write(Path("c_broken.zbg"), broken);
        Write(Path("d_short.zbg"), Bytes(100, 0));
        Write(Path("notaset.txt"), Bytes(400, 0));
        game.SetGraphicsFolder(folder);
        SetSheetInstaller([this](Image&& sheet) {
            ++installs;
            installedWidth = sheet.GetWidth();
        });
    }
    // The installer is global and its lambda holds this fixture's address, so it must be gone
    // before the fixture is.
    void TearDown() override { SetSheetInstaller(nullptr); }

    int installs = 0;
    uint64_t installedWidth = 0;
};

// Goes through choosing, closing, reopening and returning to the built-in graphics, checking at
// each close what is stored.
TEST_F(GraphicsBoxTest, ChoosingASetLoadsItAndClosingStoresTheChoice)
{
    HDLG box = OpenGraphicsBox(game);
    ASSERT_TRUE(IsWindow(box));
    EXPECT_FALSE(ui.IsMainWindowEnabled());
    // Sorted by title, not by file name, which would put Day first. The short file and the text
    // file are left out.
    EXPECT_EQ(Lines(box, 802), (std::vector<std::string>{"Broken", "Day", "Night"}));
    EXPECT_EQ(IsDlgButtonChecked(box, 75), BST_CHECKED);
    EXPECT_FALSE(IsDlgItemEnabled(box, 81));
    EXPECT_TRUE(IsDlgItemEnabled(box, 80));
    DialogRect rect;
    ASSERT_TRUE(GetWindowRect(box, &rect));
    EXPECT_EQ(rect.height, 183);  // collapsed: the choice only

    // Index 2 is Night. Choosing it loads the sheet at once, before the box is closed.
    ui.SelectNow(box, 802, 2);
    ASSERT_TRUE(GetWindowRect(box, &rect));
    EXPECT_EQ(rect.height, 288);  // expanded: description and author
    EXPECT_EQ(installs, 1);
    EXPECT_EQ(installedWidth, 320u);
    EXPECT_EQ(game.Layout().sheetMode, 2u);
    EXPECT_EQ(game.Layout().graphicsSet, "b_night.zbg");
    EXPECT_EQ(game.Layout().sheetMode, 2u);
    EXPECT_EQ(IsDlgButtonChecked(box, 75), BST_UNCHECKED);
    EXPECT_EQ(GetDlgItemText(box, 801), "Quill");
    EXPECT_EQ(GetDlgItemText(box, 803), "Dark colours");

    // Quick help is on only until the box closes: the click on 77 below turns it off again.
    ui.ClickNow(box, 80);
    EXPECT_TRUE(game.Options().quickHelp);
    ui.ClickNow(box, 77);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_TRUE(ui.IsMainWindowEnabled());
    EXPECT_FALSE(game.Options().quickHelp);
    ASSERT_NE(LastWrite("Graphics_Mode"), nullptr);
    EXPECT_EQ(LastWrite("Graphics_Mode")->value, "2");
    ASSERT_NE(LastWrite("Graphics_File"), nullptr);
    EXPECT_EQ(LastWrite("Graphics_File")->value, "b_night.zbg");

    // Reopened in mode 2: the set is loaded again and shown selected.
    box = OpenGraphicsBox(game);
    EXPECT_EQ(installs, 2);
    EXPECT_EQ(ListGetText(box, 802, ListGetCurSel(box, 802)), "Night");
    EXPECT_EQ(GetDlgItemText(box, 803), "Dark colours");
    ui.ClickNow(box, 75);
    EXPECT_EQ(game.Layout().sheetMode, 0u);
    EXPECT_EQ(game.Layout().sheetMode, 0u);
    EXPECT_EQ(ListGetCurSel(box, 802), LB_ERR);
    // Forgets the first close, so that the missing Graphics_File below shows that closing in mode
    // 0 does not write a file name.
    host.ClearRecords();
    ui.ClickNow(box, 77);
    ASSERT_NE(LastWrite("Graphics_Mode"), nullptr);
    EXPECT_EQ(LastWrite("Graphics_Mode")->value, "0");
    EXPECT_EQ(LastWrite("Graphics_File"), nullptr);
    ExpectNoUiErrors();
}

// The refusal must come before the installer is called: installs stays at 1 and Day remains the
// sheet in use.
TEST_F(GraphicsBoxTest, ABrokenSetIsRefusedAndThePreviousChoiceStays)
{
    HDLG box = OpenGraphicsBox(game);
    ui.SelectNow(box, 802, 1);  // Day
    ASSERT_EQ(installs, 1);
    ui.AnswerMessage(IDOK);
    ui.SelectNow(box, 802, 0);  // Broken
    EXPECT_EQ(installs, 1);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].request.text, "NOT a Valid Zentrobox Graphics Set");
    EXPECT_EQ(game.Layout().sheetMode, 2u);
    EXPECT_EQ(game.Layout().graphicsSet, "a_day.zbg");
    // The list shows the set still in use, with its description.
    EXPECT_EQ(ListGetText(box, 802, ListGetCurSel(box, 802)), "Day");
    EXPECT_EQ(GetDlgItemText(box, 803), "Bright colours");
    ui.ClickNow(box, 77);
    ExpectNoUiErrors();
}

// Unlike a broken set, this refusal does not return to the set in use: mode 2 with Night falls
// back to mode 0, the list selection is cleared and 0 is stored on closing.
TEST_F(GraphicsBoxTest, UserGraphicsHaveNoLoaderAndAreRefused)
{
    HDLG box = OpenGraphicsBox(game);
    ui.SelectNow(box, 802, 2);  // Night
    ASSERT_EQ(game.Layout().sheetMode, 2u);
    ui.AnswerMessage(IDOK);
    ui.ClickNow(box, 76);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].request.text, "game.bmp and/or mask.bmp Not Found");
    EXPECT_EQ(game.Layout().sheetMode, 0u);
    EXPECT_EQ(game.Layout().sheetMode, 0u);
    EXPECT_EQ(IsDlgButtonChecked(box, 75), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(box, 76), BST_UNCHECKED);
    EXPECT_EQ(ListGetCurSel(box, 802), LB_ERR);
    ui.ClickNow(box, 77);
    ASSERT_NE(LastWrite("Graphics_Mode"), nullptr);
    EXPECT_EQ(LastWrite("Graphics_Mode")->value, "0");
    ExpectNoUiErrors();
}

TEST_F(GraphicsBoxTest, EveryChoiceTakesTheLanguageText)
{
    // The entries are set before the box opens, since it takes its texts then. The trailing space
    // in entry 76 must be kept.
    MessagesOf(game).Set(75, u"Graphismes &int\u00E9gr\u00E9s");
    MessagesOf(game).Set(76, u"Graphismes &personnels ");
    HDLG box = OpenGraphicsBox(game);
    EXPECT_EQ(GetDlgItemText(box, 75), "Graphismes &int\xC3\xA9gr\xC3\xA9s");
    EXPECT_EQ(GetDlgItemText(box, 76), "Graphismes &personnels ");
    // An entry the language leaves empty keeps the box's own text.
    EXPECT_EQ(GetDlgItemText(box, 80), "&View Opening Screen ");
    ui.ClickNow(box, 77);
    ExpectNoUiErrors();
}

// The list is filled on opening, so Night can still be chosen after its file is deleted. The load
// then fails with a message of its own, nothing is installed and the mode is 0.
TEST_F(GraphicsBoxTest, ASetWhoseFileWentAwayIsNotFound)
{
    HDLG box = OpenGraphicsBox(game);
    std::filesystem::remove(Path("b_night.zbg"));
    ui.AnswerMessage(IDOK);
    ui.SelectNow(box, 802, 2);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].request.text, "Zentrobox Graphics file Not Found !");
    EXPECT_EQ(game.Layout().sheetMode, 0u);
    EXPECT_EQ(installs, 0);
    ui.ClickNow(box, 77);
    ExpectNoUiErrors();
}

}  // namespace
