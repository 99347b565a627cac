// The editor session's board tools: the tool modes and their drags on the
// board, the selection, the clipboard and the whole-board tools. The board
// work itself is the model's (LevelEditor); this file turns keys and
// gestures into its calls and tells the designer what could not be done.
#include "app/shell/editor/EditorSession.h"

#include "framework/core/KeyCodes.h"
#include "game/editor/Palette.h"

using namespace ZbGame;

namespace ZbApp {

using Editor::Region;
using Editor::ToolResult;
using Editor::Turn;

namespace {
namespace Key = Orbwright::KeyCode;
}  // namespace

// A drag under way is dropped without acting, so a half-drawn rectangle fills nothing. The
// selection stays, so a region marked with Select can still be copied or moved after changing to
// another tool.
void EditorSession::SetTool(Tool tool)
{
    tool_ = tool;
    toolDrag_ = ToolDragKind::None;
}

Region EditorSession::DragRegion() const
{
    switch (toolDrag_) {
    case ToolDragKind::None: return {};
    case ToolDragKind::Rectangle:
    case ToolDragKind::Select: return Editor::RegionBetween(anchorX_, anchorY_, dragX_, dragY_);
    // The selection itself stays put until the button is released; only its outline is offset
    // here. A 4 x 2 selection at (2,3) grabbed at (3,3) and dragged to (5,4) gives a 4 x 2 region
    // at (4,4).
    case ToolDragKind::Move:
        return {selection_.x + dragX_ - anchorX_, selection_.y + dragY_ - anchorY_, selection_.w,
                selection_.h};
    }
    return {};
}

// A changed board makes the undone level steps in setRedo_ invalid, so they are dropped before the
// board is shown.
void EditorSession::Told(const ToolResult& result)
{
    if (result.changed) {
        setRedo_.clear();
        ShowBoard();
    }
    // The status line holds one message, so cells left off the board come before a kept tank
    // start. A plain success clears an older message, while a use that changed nothing leaves it
    // standing.
    if (result.cellsOffBoard > 0)
        Report(FillIn(texts_.Get(EdText::PasteClipped),
                      {static_cast<unsigned long long>(result.cellsOffBoard)}));
    else if (result.startsKept > 0)
        Report(texts_.Get(EdText::TankStartKept));
    else if (result.changed)
        status_.clear();
}

// The chosen tool does not change: the marked board serves copy, cut, clear and border even with
// the pen in hand.
void EditorSession::SelectAll()
{
    selection_ = Editor::kWholeBoard;
}

void EditorSession::DropSelection()
{
    selection_ = {};
    toolDrag_ = ToolDragKind::None;
}

// With nothing selected the clipboard keeps its earlier content. Copying leaves the board alone,
// so neither Told nor the redo steps are involved.
void EditorSession::CopySelection()
{
    if (selection_.Empty()) {
        Report(texts_.Get(EdText::NothingSelected));
        return;
    }
    clip_ = editor_.Copy(selection_);
    Report(FillIn(texts_.Get(EdText::Copied), {static_cast<unsigned long long>(clip_.w),
                                               static_cast<unsigned long long>(clip_.h)}));
}

void EditorSession::CutSelection()
{
    if (selection_.Empty()) {
        Report(texts_.Get(EdText::NothingSelected));
        return;
    }
    const ToolResult result = editor_.Cut(selection_, clip_);
    Told(result);
    // This line is built and reported after Told, because Told may clear the status or fill it
    // with the tank start message alone. Both facts are joined here.
    std::string line =
        FillIn(texts_.Get(EdText::CutDone), {static_cast<unsigned long long>(clip_.w),
                                             static_cast<unsigned long long>(clip_.h)});
    if (result.startsKept > 0)
        line += " " + texts_.Get(EdText::TankStartKept);
    Report(line);
}

void EditorSession::Paste()
{
    if (clip_.Empty()) {
        Report(texts_.Get(EdText::NothingToPaste));
        return;
    }
    const ToolResult result = editor_.Paste(cursorX_, cursorY_, clip_);
    Told(result);
    // The far corner is inclusive, hence the -1: a 3 x 2 clip pasted at (5,6) marks (5,6) to
    // (7,7). A refused paste leaves the earlier selection.
    if (!result.refused) {
        // The pasted cells are marked, ready to be moved.
        selection_ = Editor::RegionBetween(cursorX_, cursorY_, cursorX_ + clip_.w - 1,
                                           cursorY_ + clip_.h - 1);
    }
}

void EditorSession::ClearSelection()
{
    if (selection_.Empty()) {
        Report(texts_.Get(EdText::NothingSelected));
        return;
    }
    Told(editor_.Fill(selection_, ObjGround));
}

// Serves both Ctrl+arrows, one cell at a time, and the end of a Move drag, which passes the whole
// distance at once.
void EditorSession::MoveSelection(int dx, int dy)
{
    if (selection_.Empty()) {
        Told(editor_.Shift(dx, dy));
        return;
    }
    const ToolResult result = editor_.MoveRegion(selection_, dx, dy);
    if (result.refused) {
        Report(texts_.Get(EdText::MoveOffBoard));
        return;
    }
    // The mark follows its cells only after the model accepted the move; shifting it before the
    // refusal check would leave it over cells that never moved.
    selection_.x += dx;
    selection_.y += dy;
    Told(result);
}

void EditorSession::DrawBorder()
{
    const ToolResult result =
        editor_.Border(selection_.Empty() ? Editor::kWholeBoard : selection_, selected_);
    if (result.refused)
        Report(texts_.Get(EdText::ToolStartRefused));
    else
        Told(result);
}

// The selection is dropped even when the model reports no change; in that case the status line and
// redo steps stay as they are.
void EditorSession::ClearBoard()
{
    if (editor_.ClearBoard())
        Told({true});
    selection_ = {};
}

void EditorSession::TurnBoard(Turn turn)
{
    // The marked cells would now be other cells.
    selection_ = {};
    const ToolResult result = editor_.TurnBoard(turn);
    Told(result);
    // A shot turns a rotary mirror clockwise whichever way the board was
    // flipped: the mirror image of such a level is another puzzle.
    const bool flip = turn == Turn::FlipLeftRight || turn == Turn::FlipTopBottom;
    // The note must come after Told, which would otherwise clear it. The board is scanned after
    // the turn, and one rotary mirror is enough to report it.
    if (flip && result.changed)
        for (uint8_t c : editor_.Record().board)
            if (c >= ObjRotary1 && c <= ObjRotary4) {
                Report(texts_.Get(EdText::FlipRotaryNote));
                break;
            }
}

bool EditorSession::ToolKey(int code, bool ctrl)
{
    if (ctrl) {
        switch (code) {
        case Key::C: CopySelection(); return true;
        case Key::X: CutSelection(); return true;
        case Key::V: Paste(); return true;
        case Key::A: SelectAll(); return true;
        // What changes the whole board takes Ctrl, so letters typed while
        // no field has the focus cannot turn it.
        case Key::B: DrawBorder(); return true;
        case Key::H: TurnBoard(Turn::FlipLeftRight); return true;
        case Key::U: TurnBoard(Turn::FlipTopBottom); return true;
        case Key::L: TurnBoard(Turn::RotateAnticlockwise); return true;
        case Key::R: TurnBoard(Turn::RotateClockwise); return true;
        case Key::Up: MoveSelection(0, -1); return true;
        case Key::Down: MoveSelection(0, 1); return true;
        case Key::Left: MoveSelection(-1, 0); return true;
        case Key::Right: MoveSelection(1, 0); return true;
        // Other Ctrl keys go back to the caller. Returning here also keeps Ctrl+S from reaching
        // the plain S below, which would choose Select instead of saving.
        default: return false;
        }
    }
    switch (code) {
    case Key::P: SetTool(Tool::Pen); return true;
    case Key::R: SetTool(Tool::Rectangle); return true;
    case Key::F: SetTool(Tool::Flood); return true;
    case Key::S: SetTool(Tool::Select); return true;
    case Key::Delete:
    case Key::Backspace:
        if (selection_.Empty())
            return false;  // ground under the cursor
        ClearSelection();
        return true;
    case Key::Escape:
        // Escape first lets go of what is marked; with nothing marked it leaves.
        if (selection_.Empty() && toolDrag_ == ToolDragKind::None)
            return false;
        DropSelection();
        return true;
    default: return false;
    }
}

// The start cell is stored for each tool before the switch; a false return leaves the pen's click
// to the caller. Flood fill finishes on the press, so it starts no drag.
bool EditorSession::ToolMouseDown(int cx, int cy)
{
    anchorX_ = dragX_ = cx;
    anchorY_ = dragY_ = cy;
    switch (tool_) {
    case Tool::Pen: return false;
    case Tool::Rectangle: toolDrag_ = ToolDragKind::Rectangle; return true;
    case Tool::Flood: {
        const ToolResult result = editor_.FloodFill(cx, cy, selected_);
        if (result.refused)
            Report(texts_.Get(EdText::ToolStartRefused));
        else
            Told(result);
        return true;
    }
    case Tool::Select:
        if (selection_.Contains(cx, cy)) {
            toolDrag_ = ToolDragKind::Move;
        } else {
            // The pressed cell is selected at once, so a click without movement still marks a 1 x
            // 1 region and replaces the old one.
            toolDrag_ = ToolDragKind::Select;
            selection_ = {cx, cy, 1, 1};
        }
        return true;
    }
    return false;
}

void EditorSession::ToolDrag(bool leftHeld, float x, float y)
{
    if (toolDrag_ == ToolDragKind::None)
        return;
    int cx, cy;
    // Off the board the last cell reached is kept, so a release outside the board ends the drag
    // there.
    if (BoardCell(x, y, cx, cy)) {
        // The cursor stays where the drag began, as with the pen.
        dragX_ = cx, dragY_ = cy;
        if (toolDrag_ == ToolDragKind::Select)
            selection_ = DragRegion();
    }
    // The position is taken before the release is handled, so the final cell counts even when the
    // pointer moved and the button went up in the same frame.
    if (!leftHeld)
        EndToolDrag();
}

void EditorSession::EndToolDrag()
{
    const ToolDragKind kind = toolDrag_;
    // The drag is ended before its action runs. MoveSelection changes selection_, and DragRegion
    // would add the drag distance to it a second time if the Move state were still set.
    toolDrag_ = ToolDragKind::None;
    switch (kind) {
    case ToolDragKind::None: break;
    case ToolDragKind::Rectangle: {
        const ToolResult result =
            editor_.Fill(Editor::RegionBetween(anchorX_, anchorY_, dragX_, dragY_), selected_);
        if (result.refused)
            Report(texts_.Get(EdText::ToolStartRefused));
        else
            Told(result);
        break;
    }
    case ToolDragKind::Select:
        selection_ = Editor::RegionBetween(anchorX_, anchorY_, dragX_, dragY_);
        break;
    case ToolDragKind::Move:
        // Without this test a click inside the selection would become a move by (0,0).
        if (dragX_ != anchorX_ || dragY_ != anchorY_)
            MoveSelection(dragX_ - anchorX_, dragY_ - anchorY_);
        break;
    }
}

}  // namespace ZbApp
