// Keys and mouse: the key table, the left-Ctrl combinations and the clicks.
#include "ShellFixture.h"
#include "framework/core/KeyCodes.h"

using namespace ZbGame;

using namespace ZbApp;

namespace shelltest {
namespace {

using namespace Orbwright::Win32;

// Feeds key codes and clicks to the shell as the window would, and checks what comes of them:
// bytes in the key log, boxes in ui_.log, options, the level number or the board. Each test starts
// with a running shell and a file of six levels but no level loaded, so a test that needs a game
// first calls JumpToLevel. The shell remembers whether left Ctrl is down between calls, so the
// order of key-down and key-up calls decides what a letter means.
class Input : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Six levels are needed by the F2 test, which goes on from level 5 to level 6.
        WriteLevels({OpenLevel("One"), OpenLevel("Two"), OpenLevel("Three"), OpenLevel("Four"),
                     OpenLevel("Five"), OpenLevel("Six")});
        StartShell();
    }
    // Copies just the first keyLogLength bytes, the part of the buffer in use, so that a
    // comparison also checks the length.
    std::vector<uint8_t> KeyLog() const
    {
        return std::vector<uint8_t>(game_.Session().keyLog.begin(),
                                    game_.Session().keyLog.begin() + game_.Session().keyLogLength);
    }
};

TEST_F(Input, ArrowsAndSpaceGoIntoTheKeyLog)
{
    ASSERT_TRUE(game_.JumpToLevel(1));
    // Keyboard scan codes go in and Win32 virtual key codes come out: Up is 200 here and 38 in the
    // log, Space is 57 and becomes 32.
    for (int code : {200, 208, 203, 205, 57})
        shell_->OnKeyDown(code);
    EXPECT_EQ(KeyLog(), (std::vector<uint8_t>{38, 40, 37, 39, 32}));
    // Held keys repeat as the window repeats them.
    shell_->OnKeyDown(Orbwright::KeyCode::Right);
    shell_->OnKeyDown(Orbwright::KeyCode::Right);
    // Five keys from the loop and two presses of Right with no release between them: a repeated
    // key-down is logged again.
    EXPECT_EQ(game_.Session().keyLogLength, 7);
}

TEST_F(Input, KeysDoNothingOutsideAGameOrUnderQuickHelp)
{
    // No level is loaded yet, so the arrow has no game to go to. The second Up below does have
    // one, but quick help covers it.
    shell_->OnKeyDown(Orbwright::KeyCode::Up);
    EXPECT_EQ(game_.Session().keyLogLength, 0);
    ASSERT_TRUE(game_.JumpToLevel(1));
    shell_->OnKeyDown(Orbwright::KeyCode::F1);
    EXPECT_TRUE(game_.Options().quickHelp);
    shell_->OnKeyDown(Orbwright::KeyCode::Up);
    EXPECT_EQ(game_.Session().keyLogLength, 0);
}

TEST_F(Input, LetterAndFunctionKeysRunTheirCommands)
{
    struct Case {
        int code;
        const char* expected;  // the box or dialog the command opens
    };
    // Scan codes, in order: L, D, G, V, O, F7 and F8.
    const Case cases[] = {
        {38, "dialog:LOADLEV"},
        {32, "dialog:DIFFBOX"},
        {34, "dialog:GHIGHLIST"},
        {47, "dialog:HIGHLIST"},
        {24, "open:Pick Zentrobox Level File"},
        {65, "open:Open Playback file"},
        {66, "open:Open Playback file for Resume"},
    };
    ASSERT_TRUE(game_.JumpToLevel(1));
    for (const Case& c : cases) {
        // Emptied for each key, so that the first entry belongs to the key just pressed.
        ui_.log.clear();
        shell_->OnKeyDown(c.code);
        ASSERT_FALSE(ui_.log.empty()) << c.code;
        EXPECT_EQ(ui_.log[0], c.expected) << c.code;
    }
    shell_->OnKeyDown(Orbwright::KeyCode::A);
    EXPECT_FALSE(game_.Options().animation);
    shell_->OnKeyDown(Orbwright::KeyCode::N);
    EXPECT_FALSE(game_.Options().sound);
    shell_->OnKeyDown(Orbwright::KeyCode::S);  // skips to level 2
    EXPECT_EQ(game_.Session().levelNumber, 2);
    // Relies on S having moved to level 2 just before; from level 1 there would be no level to go
    // back to.
    shell_->OnKeyDown(Orbwright::KeyCode::P);  // back to level 1
    EXPECT_EQ(game_.Session().levelNumber, 1);
    shell_->OnKeyDown(Orbwright::KeyCode::F5);
    EXPECT_TRUE(game_.Session().recording);
}

TEST_F(Input, F9EscapeAndUnknownKeysDoNothing)
{
    ASSERT_TRUE(game_.JumpToLevel(1));
    // The list includes F9 (67), Escape (1), Enter (28) and Tab (15). 200 - 128 is 72, the
    // keypad's 8, which shares the arrow's code but for the added 128 and must not act as Up.
    for (int code : {67, 1, 28, 15, 71, 72, 200 - 128, 88})
        shell_->OnKeyDown(code);
    EXPECT_TRUE(ui_.log.empty());
    EXPECT_EQ(game_.Session().keyLogLength, 0);
    EXPECT_TRUE(game_.Session().running);
}

TEST_F(Input, LeftCtrlCombinations)
{
    ASSERT_TRUE(game_.JumpToLevel(1));
    // C alone does nothing; Ctrl+C saves the position.
    shell_->OnKeyDown(Orbwright::KeyCode::C);
    EXPECT_FALSE(game_.Session().savedPositionValid);
    shell_->OnKeyDown(Orbwright::KeyCode::LeftCtrl);
    EXPECT_TRUE(shell_->Input().LeftCtrlHeld());
    shell_->OnKeyDown(Orbwright::KeyCode::C);
    EXPECT_TRUE(game_.Session().savedPositionValid);
    // The status area says so for a moment.
    EXPECT_EQ(shell_->Context().notice.text, "Position saved");
    EXPECT_TRUE(shell_->Context().notice.Showing());
    // Goes a tenth of a second past the notice's time, so the check does not hang on the exact
    // moment it ends.
    shell_->Advance(ZbApp::kBriefNoticeSeconds + 0.1);
    EXPECT_FALSE(shell_->Context().notice.Showing());
    // Ctrl is still down from above, so G opens the graphics box, which is modeless, instead of
    // the high-score list it opens alone.
    shell_->OnKeyDown(Orbwright::KeyCode::G);  // Ctrl+G
    EXPECT_EQ(ui_.openModeless, std::vector<std::string>{"GRAPHBOX"});
    shell_->OnKeyUp(Orbwright::KeyCode::LeftCtrl);
    EXPECT_FALSE(shell_->Input().LeftCtrlHeld());
    shell_->OnKeyDown(Orbwright::KeyCode::G);
    EXPECT_EQ(ui_.log.back(), "dialog:GHIGHLIST");

    shell_->OnKeyDown(Orbwright::KeyCode::LeftCtrl);
    // The reset comes with Ctrl still down and no key-up. It has to clear the held state itself,
    // or the next plain letter would be taken for a Ctrl combination.
    shell_->OnReset();
    EXPECT_FALSE(shell_->Input().LeftCtrlHeld());
    // After a reset G is G again.
    shell_->OnKeyDown(Orbwright::KeyCode::G);
    EXPECT_EQ(ui_.log.back(), "dialog:GHIGHLIST");
}

bool Grayed(const Orbwright::Menu& menu, int id)
{
    return (menu.GetMenuState(static_cast<unsigned>(id), Orbwright::Win32::MF_BYCOMMAND) &
            Orbwright::Win32::MF_GRAYED) != 0;
}

// Ctrl+Y redoes what U undid; Y alone does nothing.
TEST_F(Input, CtrlYRedoesTheUndoneStep)
{
    ASSERT_TRUE(game_.JumpToLevel(1));
    PlayKeys({KeyDown, KeyDown, KeyDown});  // a turn and two moves
    // The tank starts in row 1; the first Down turns it and the other two move it to row 3.
    ASSERT_EQ(game_.board.tankY, 3);
    shell_->OnKeyDown(Orbwright::KeyCode::U);
    ASSERT_EQ(game_.board.tankY, 2);
    EXPECT_FALSE(Grayed(*menu_, Command::Redo));
    shell_->OnKeyDown(Orbwright::KeyCode::Y);
    // The same empty PlayKeys follows both presses of Y, so the two checks differ only in whether
    // Ctrl was held.
    PlayKeys({});
    EXPECT_EQ(game_.board.tankY, 2);
    shell_->OnKeyDown(Orbwright::KeyCode::LeftCtrl);
    shell_->OnKeyDown(Orbwright::KeyCode::Y);
    shell_->OnKeyUp(Orbwright::KeyCode::LeftCtrl);
    PlayKeys({});
    EXPECT_EQ(game_.board.tankY, 3);
    // Two moves from three keys: the turn does not count as a move.
    EXPECT_EQ(game_.board.moves, 2);
    // One step was undone and one redone, so nothing is left to redo and the menu item is grayed
    // again.
    EXPECT_TRUE(Grayed(*menu_, Command::Redo));
}

TEST_F(Input, CtrlVBeforeCtrlCInThisLevelRestoresNothing)
{
    ASSERT_TRUE(game_.JumpToLevel(1));
    shell_->OnKeyDown(Orbwright::KeyCode::LeftCtrl);
    shell_->OnKeyDown(Orbwright::KeyCode::C);  // saved in level 1
    shell_->OnKeyUp(Orbwright::KeyCode::LeftCtrl);
    ASSERT_TRUE(game_.JumpToLevel(2));
    PlayKeys({KeyDown, KeyDown});
    // The whole board state is copied and compared byte by byte, so a change in any field shows,
    // not just in the tank's place.
    const BoardState before = game_.board;
    shell_->OnKeyDown(Orbwright::KeyCode::LeftCtrl);
    shell_->OnKeyDown(Orbwright::KeyCode::V);  // Ctrl+V
    EXPECT_EQ(std::memcmp(&before, &game_.board, sizeof before), 0);
    // V alone opens the high-score list. With nothing to restore, Ctrl+V must not fall back to
    // that.
    EXPECT_TRUE(ui_.log.empty());  // and no high-score list
}

TEST_F(Input, CtrlVRestoresTheSavedPosition)
{
    ASSERT_TRUE(game_.JumpToLevel(1));
    shell_->OnKeyDown(Orbwright::KeyCode::LeftCtrl);
    shell_->OnKeyDown(Orbwright::KeyCode::C);
    PlayKeys({KeyDown, KeyDown});
    ASSERT_EQ(game_.board.tankY, 2);
    shell_->OnKeyDown(Orbwright::KeyCode::V);
    EXPECT_EQ(game_.board.tankY, 1);
    // The position was saved before any key was played, so restoring it also takes the two Downs
    // out of the log.
    EXPECT_EQ(game_.Session().keyLogLength, 0);
}

TEST_F(Input, FirstClickStartsTheRememberedLevelAndF2TheOneAfter)
{
    store_->SetInt("DATA", "RLLLevel", 5);
    shell_->OnMouseDown(0);
    EXPECT_EQ(game_.Session().levelNumber, 5);
    EXPECT_TRUE(ui_.log.empty());

    // Set again so that F2 starts from a known value: with 5 remembered, the click started level 5
    // itself, while F2 starts level 6.
    store_->SetInt("DATA", "RLLLevel", 5);
    shell_->OnKeyDown(Orbwright::KeyCode::F2);
    EXPECT_EQ(game_.Session().levelNumber, 6);
}

TEST_F(Input, ClicksCloseQuickHelpThenQueueBoardCells)
{
    ASSERT_TRUE(game_.JumpToLevel(1));
    game_.SetCrosshairCountdown(0);
    game_.SetQuickHelp(true);
    shell_->OnMouseDown(0);
    // The click that closes quick help is used up by that and must not also reach the board, hence
    // the empty queue.
    EXPECT_FALSE(game_.Options().quickHelp);
    EXPECT_TRUE(game_.ClickQueueEmpty());

    // A click while the window lacks the focus must not queue a cell either.
    window_.focused = false;
    shell_->OnMouseDown(0);
    EXPECT_TRUE(game_.ClickQueueEmpty());

    window_.focused = true;
    // One pixel inside the cell at column 3, row 5, counted from the board's corner, so the point
    // is not on the line between two cells.
    window_.mouseX =
        static_cast<float>(game_.Layout().boardLeft + 3 * game_.Layout().tileWidth + 1);
    window_.mouseY =
        static_cast<float>(game_.Layout().boardTop + 5 * game_.Layout().tileHeight + 1);
    shell_->OnMouseDown(0);
    EXPECT_FALSE(game_.ClickQueueEmpty());
}

}  // namespace
}  // namespace shelltest
