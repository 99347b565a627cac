// The editor's board tools through the shell, as the window drives them:
// the tool keys and drags on the board, the selection, the clipboard
// between levels and files, the whole-board tools, what each tells when it
// cannot do all, and one undo step for each.
#include "framework/core/KeyCodes.h"
#include "ShellFixture.h"

#include "framework/ui/UiConstants.h"
#include "game/editor/LevelSet.h"

#include <fstream>
#include <sstream>
#include <string>

using namespace ZbGame;
using namespace ZbApp;

namespace shelltest {
namespace {

namespace Key = Orbwright::KeyCode;

class EditorTools : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Level two: the flag at (1,1), a block at (2,2), the tank at (1,3).
        LevelText walk = OpenLevel("Walk");
        walk.rows = std::vector<std::string>(16);
        walk.Set(1, 1, "F");
        walk.Set(2, 2, "B");
        walk.Set(1, 3, "@");
        WriteLevels({OpenLevel("One"), walk, OpenLevel("Three")});
        StartShell();
        ASSERT_TRUE(game_.JumpToLevel(2));
        shell_->Command(Command::Editor);
        ASSERT_TRUE(Editor().Active());
    }
    EditorSession& Editor() { return shell_->Editor(); }
    const LevelRecord& Board() { return Editor().Level().Record(); }
    uint8_t At(int x, int y) { return Editor().Level().CodeAt(x, y); }
    void Press(int code) { shell_->OnKeyDown(code); }
    void CtrlKey(int code)
    {
        shell_->OnKeyDown(Key::LeftCtrl);
        shell_->OnKeyDown(code);
        shell_->OnKeyUp(Key::LeftCtrl);
    }
    void PointAt(int x, int y)
    {
        window_.mouseX = float(game_.Layout().boardLeft + x * game_.Layout().tileWidth + 2);
        window_.mouseY = float(game_.Layout().boardTop + y * game_.Layout().tileHeight + 2);
    }
    // A left-button drag from one cell to another, a frame on the way.
    void Drag(int x0, int y0, int x1, int y1)
    {
        PointAt(x0, y0);
        shell_->OnMouseDown(0);
        shell_->Update(true);
        PointAt(x1, y1);
        shell_->Update(true);
        shell_->OnMouseUp(0);
        shell_->Update(false);
    }
    void CursorTo(int x, int y)
    {
        while (Editor().CursorX() < x)
            Press(Key::Right);
        while (Editor().CursorX() > x)
            Press(Key::Left);
        while (Editor().CursorY() < y)
            Press(Key::Down);
        while (Editor().CursorY() > y)
            Press(Key::Up);
    }
    int Count(uint8_t code)
    {
        int n = 0;
        for (uint8_t c : Board().board)
            n += c == code;
        return n;
    }
    const std::string& Said(EdText text) { return Editor().Texts().Get(text); }
};

TEST_F(EditorTools, ARegionCopiedPastesIntoAnotherLevelAndAnotherFileAndOverTheEdgeItTells)
{
    Press(Key::S);
    Drag(0, 0, 2, 3);
    EXPECT_EQ(Editor().Selection(), (::Editor::Region{0, 0, 3, 4}));
    CtrlKey(Key::C);
    EXPECT_EQ(Editor().Status(), "Copied 3 x 4 cells: Ctrl+V pastes them at the cursor.");

    // Another level of the file: pasted at its edge, the cells beyond it
    // are left out and counted; the start it carries falls outside, so
    // the level keeps its own.
    Editor().GoToLevel(1);
    ASSERT_EQ(Editor().Index(), 2);
    const LevelRecord three = Board();
    CursorTo(14, 13);
    CtrlKey(Key::V);
    EXPECT_EQ(Editor().Status(),
              "Pasted up to the board's edge: 6 cells beyond it were left out (the clipboard "
              "keeps them).");
    EXPECT_EQ(At(15, 14), ObjFlag);
    EXPECT_EQ(At(14, 14), ObjGround);  // the level's own flag was there
    EXPECT_EQ(At(1, 1), ObjTankStart);
    EXPECT_EQ(Count(ObjTankStart), 1);
    CtrlKey(Key::Z);  // one step
    EXPECT_TRUE(::Editor::SameRecord(Board(), three));

    // Another file: the start the clip carries moves the new level's.
    ui_.filePicks = {Path("Other.lvl")};
    Editor().NewFile();
    ASSERT_EQ(Editor().Set().Path(), Path("Other.lvl"));
    CursorTo(4, 4);
    CtrlKey(Key::V);
    EXPECT_EQ(At(5, 5), ObjFlag);
    EXPECT_EQ(At(6, 6), ObjBlock);
    EXPECT_EQ(At(5, 7), ObjTankStart);
    EXPECT_EQ(Count(ObjTankStart), 1);
    EXPECT_EQ(Editor().Selection(), (::Editor::Region{4, 4, 3, 4}));
    CtrlKey(Key::S);
    ::Editor::LevelSet saved;
    std::string error;
    ASSERT_TRUE(saved.Load(Path("Other.lvl"), error)) << error;
    EXPECT_EQ(saved.Level(0).board[CellIndex(5, 7)], ObjTankStart);

    // Leaving the editor and coming back keeps the clipboard.
    Press(Key::F9);
    ASSERT_FALSE(Editor().Active());
    shell_->Command(Command::Editor);
    ASSERT_TRUE(Editor().Active());
    ASSERT_EQ(Editor().Set().Path(), Path("Other.lvl"));
    ASSERT_TRUE(Editor().CanPaste());
    CursorTo(10, 0);
    CtrlKey(Key::V);
    EXPECT_EQ(At(11, 1), ObjFlag);
}

TEST_F(EditorTools, NothingToCopyOrPasteIsToldAndChangesNothing)
{
    CtrlKey(Key::V);
    EXPECT_EQ(Editor().Status(), Said(EdText::NothingToPaste));
    CtrlKey(Key::C);
    EXPECT_EQ(Editor().Status(), Said(EdText::NothingSelected));
    CtrlKey(Key::X);
    EXPECT_EQ(Editor().Status(), Said(EdText::NothingSelected));
    EXPECT_FALSE(Editor().CanUndo());
}

TEST_F(EditorTools, CutThenPasteMovesTheRegionWithItsTankStartInTwoSteps)
{
    const LevelRecord before = Board();
    Press(Key::S);
    Drag(1, 1, 2, 3);
    CtrlKey(Key::X);
    EXPECT_EQ(At(1, 1), ObjGround);
    EXPECT_EQ(At(2, 2), ObjGround);
    EXPECT_EQ(At(1, 3), ObjTankStart);  // kept until the paste moves it
    EXPECT_NE(Editor().Status().find(Said(EdText::TankStartKept)), std::string::npos);
    CursorTo(9, 9);
    CtrlKey(Key::V);
    EXPECT_EQ(At(9, 9), ObjFlag);
    EXPECT_EQ(At(10, 10), ObjBlock);
    EXPECT_EQ(At(9, 11), ObjTankStart);
    EXPECT_EQ(At(1, 3), ObjGround);
    EXPECT_EQ(Count(ObjTankStart), 1);
    CtrlKey(Key::Z);
    CtrlKey(Key::Z);
    EXPECT_TRUE(::Editor::SameRecord(Board(), before));
}

TEST_F(EditorTools, ADragInsideTheSelectionMovesItAndCtrlArrowsNudgeIt)
{
    Press(Key::S);
    Drag(1, 1, 2, 3);
    Drag(1, 2, 5, 4);  // grabbed inside: moved 4 right, 2 down
    EXPECT_EQ(At(5, 3), ObjFlag);
    EXPECT_EQ(At(6, 4), ObjBlock);
    EXPECT_EQ(At(5, 5), ObjTankStart);
    EXPECT_EQ(At(1, 1), ObjGround);
    EXPECT_EQ(Editor().Selection(), (::Editor::Region{5, 3, 2, 3}));
    CtrlKey(Key::Up);
    EXPECT_EQ(At(5, 2), ObjFlag);
    EXPECT_EQ(Editor().Selection(), (::Editor::Region{5, 2, 2, 3}));
    for (int i = 0; i < 3; ++i)
        CtrlKey(Key::Up);  // the third would leave the board
    EXPECT_EQ(At(5, 0), ObjFlag);
    EXPECT_EQ(Editor().Status(), Said(EdText::MoveOffBoard));
    CtrlKey(Key::Z);
    CtrlKey(Key::Z);
    CtrlKey(Key::Z);
    EXPECT_EQ(At(5, 3), ObjFlag);
    CtrlKey(Key::Z);
    EXPECT_EQ(At(1, 1), ObjFlag);
    EXPECT_EQ(At(1, 3), ObjTankStart);
    EXPECT_FALSE(Editor().CanUndo());
    // Delete clears the selection (not the start outside it), Escape lets
    // go of it and stays in the editor.
    Drag(0, 0, 2, 2);
    Press(Key::Delete);
    EXPECT_EQ(At(1, 1), ObjGround);
    EXPECT_EQ(At(2, 2), ObjGround);
    EXPECT_EQ(At(1, 3), ObjTankStart);
    Press(Key::Escape);
    EXPECT_TRUE(Editor().Active());
    EXPECT_TRUE(Editor().Selection().Empty());
}

TEST_F(EditorTools, RectangleAndFloodFillUseTheChosenPieceAndRefuseTheTankStart)
{
    Press(Key::R);
    Drag(6, 7, 3, 5);  // corners in either order
    for (int x = 3; x <= 6; ++x)
        for (int y = 5; y <= 7; ++y)
            EXPECT_EQ(At(x, y), ObjSolid) << x << "," << y;
    EXPECT_EQ(Count(ObjSolid), 12);
    CtrlKey(Key::Z);
    EXPECT_EQ(Count(ObjSolid), 0);

    Editor().SelectCode(ObjWater);
    Press(Key::F);
    PointAt(10, 10);
    shell_->OnMouseDown(0);
    shell_->OnMouseUp(0);
    shell_->Update(false);
    EXPECT_EQ(Count(ObjWater), 256 - 3);  // all the ground but the flag, block and start
    CtrlKey(Key::Z);
    EXPECT_EQ(Count(ObjWater), 0);

    Editor().SelectCode(ObjTankStart);
    Press(Key::R);
    Drag(8, 8, 9, 9);
    EXPECT_EQ(Editor().Status(), Said(EdText::ToolStartRefused));
    EXPECT_EQ(Count(ObjTankStart), 1);
    EXPECT_FALSE(Editor().CanUndo());
}

TEST_F(EditorTools, BorderClearFlipRotateAndShiftAreOneStepEach)
{
    const LevelRecord before = Board();
    CtrlKey(Key::B);  // the chosen piece, the solid block, round the board
    EXPECT_EQ(At(0, 0), ObjSolid);
    EXPECT_EQ(At(15, 7), ObjSolid);
    EXPECT_EQ(Count(ObjSolid), 60);
    CtrlKey(Key::H);  // the flag goes to the other side
    EXPECT_EQ(At(14, 1), ObjFlag);
    EXPECT_EQ(At(13, 2), ObjBlock);
    EXPECT_EQ(At(14, 3), ObjTankStart);
    CtrlKey(Key::R);  // a quarter turn clockwise
    EXPECT_EQ(At(14, 14), ObjFlag);
    CtrlKey(Key::L);
    CtrlKey(Key::U);
    EXPECT_EQ(At(14, 14), ObjFlag);
    CtrlKey(Key::Right);  // nothing marked: the whole board shifts, round the edge
    EXPECT_EQ(At(15, 14), ObjFlag);
    EXPECT_EQ(At(0, 7), ObjSolid);  // the right edge came in on the left
    EXPECT_EQ(At(1, 7), ObjSolid);
    EXPECT_EQ(At(15, 7), ObjGround);
    Editor().ClearBoard();
    EXPECT_EQ(Count(ObjGround), 255);
    EXPECT_EQ(At(7, 15), ObjTankStart);
    int undone = 0;
    while (Editor().CanUndo()) {
        CtrlKey(Key::Z);
        ++undone;
    }
    EXPECT_EQ(undone, 7);
    EXPECT_TRUE(::Editor::SameRecord(Board(), before));
    // The board shown follows: it is the game's board that test play uses.
    EXPECT_EQ(game_.Object(1, 1), ObjFlag);
}

TEST_F(EditorTools, AFlipOfALevelWithRotaryMirrorsSaysTheyStillTurnClockwise)
{
    CtrlKey(Key::H);
    EXPECT_EQ(Editor().Status(), "");
    Editor().SelectCode(ObjRotary1);
    PointAt(6, 6);
    shell_->OnMouseDown(0);
    shell_->OnMouseUp(0);
    shell_->Update(false);
    CtrlKey(Key::R);  // a quarter turn keeps their way of turning
    EXPECT_EQ(Editor().Status(), "");
    CtrlKey(Key::U);
    EXPECT_EQ(Editor().Status(), Said(EdText::FlipRotaryNote));
}

// A name typed while no field has the focus lands on the board: letters
// only switch tools, they never change the board.
TEST_F(EditorTools, LettersTypedOnTheBoardNeverChangeIt)
{
    const LevelRecord before = Board();
    for (int code : {Key::Q, Key::W, Key::E, Key::R, Key::T, Key::Y, Key::U, Key::I, Key::O,
                     Key::P, Key::A, Key::S, Key::D, Key::F, Key::G, Key::H, Key::J, Key::K,
                     Key::L, Key::Z, Key::X, Key::C, Key::V, Key::B, Key::N, Key::M})
        Press(code);
    EXPECT_TRUE(::Editor::SameRecord(Board(), before));
    EXPECT_FALSE(Editor().CanUndo());
    EXPECT_TRUE(Editor().Active());
}

TEST_F(EditorTools, TheToolTextsAndInstructionsComeInFrench)
{
    shell_->Command(Command::French);
    EXPECT_EQ(Said(EdText::ToolSelect), "S\xC3\xA9lection");
    EXPECT_EQ(Said(EdText::Paste), "Coller");
    const EditorTexts english;
    for (EdText t : {EdText::KeyTools, EdText::KeyClipboard, EdText::KeySelection,
                     EdText::KeyBoardTools, EdText::PasteClipped, EdText::Copied, EdText::CutDone,
                     EdText::NothingSelected, EdText::ToolStartRefused, EdText::MoveOffBoard,
                     EdText::FlipLeftRight, EdText::RotateRight})
        EXPECT_NE(Said(t), english.Get(t)) << Said(t);
    CtrlKey(Key::V);
    EXPECT_EQ(Editor().Status(),
              "Rien \xC3\xA0 coller : s\xC3\xA9lectionnez une zone, puis copiez-la ou "
              "coupez-la.");
}

}  // namespace
}  // namespace shelltest
