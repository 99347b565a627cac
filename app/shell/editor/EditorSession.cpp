// Sections: 1. entering and leaving  2. input  3. actions  4. state for the panel
#include "app/shell/editor/EditorSession.h"

#include "app/shell/FileDialogs.h"
#include "app/shell/Languages.h"
#include "app/shell/PlayKeys.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUi.h"
#include "app/status/PanelLayout.h"
#include "framework/core/KeyCodes.h"
#include "framework/core/SessionEndFiles.h"
#include "framework/core/Utf.h"
#include "framework/ui/UiConstants.h"
#include "game/CZbox.h"
#include "game/editor/Palette.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <initializer_list>

using namespace ZbGame;

namespace ZbApp {

using namespace Orbwright::Win32;
using Editor::Field;
using Editor::PlaceResult;

namespace {

namespace Key = Orbwright::KeyCode;

}  // namespace

// Runs the level editor inside the shell: it holds one level file in memory, puts one of its
// levels on the board for editing, and test plays, audits and saves it. Input arrives through
// OnKeyDown, OnMouseDown and the per-frame Update. Board edits go to editor_, and CommitLevel
// copies its record into set_, which Save writes out. Text typed in the panel waits in drafts_
// until CommitFields, so actions that read or replace the level commit first. Undo works on two
// layers, the shown board's own history and snapshots of the whole set, with parked_ holding the
// histories of levels not on the board.
EditorSession::EditorSession(ShellContext& context, const LanguageSelector& languages)
    : ctx_(context), languages_(languages)
{
}

std::string EditorSession::Message(int n) const
{
    return Orbwright::Utf16ToUtf8(ctx_.game.Messages().Get(n));
}

// 1. Entering and leaving ---------------------------------------------------------------
void EditorSession::Toggle()
{
    if (active_)
        Leave();
    else
        Enter();
}

// Loads the file the game has open and shows the level being played. Each early return leaves
// active_ false, so a refused confirmation or an unreadable file keeps the player in the game.
void EditorSession::Enter()
{
    if (active_)
        return;
    CZbox& game = ctx_.game;
    if (!game.ConfirmLeavingGame())
        return;
    texts_.LoadBeside(languages_.TextFilePath());
    // Kept for Leave, which falls back to this level when the one last edited is not in the file
    // on disk.
    levelBefore_ = game.Session().levelNumber;
    std::string error;
    struct stat st {};
    if (!set_.Load(game.Session().levelFilePath, error)) {
        // A failed load has two causes that need different answers. If stat finds the file, it
        // exists but could not be read and entering stops; if stat fails too, the editor starts a
        // new file at that path.
        if (::stat(game.Session().levelFilePath.c_str(), &st) == 0) {
            // There but unreadable: saving over it could lose what it holds.
            ctx_.ui.MessageBox(texts_.Get(EdText::FileUnreadable) + "\n" + error,
                               Message(Msg::EditorCaption), MB_OK | MB_ICONWARNING);
            return;
        }
        set_.StartNew(game.Session().levelFilePath);  // nothing there yet: a new file
    }
    status_.clear();
    // Parked histories and set steps belong to the set loaded before. They go before EditLevel
    // runs, because that method would otherwise look among them for a history to bring back.
    ForgetHistories();
    recent_ =
        Editor::RecentFiles::Decode(ctx_.settings.StringOrDefault(Setting::EditorRecentFiles));
    // Only a file that is really on disk enters the recent list. A set just started at this path
    // joins it when it is first saved.
    if (::stat(set_.Path().c_str(), &st) == 0)
        RememberFile(set_.Path());
    pointer_.reset();
    marked_.reset();
    // The game counts levels from 1 and the set from 0, so level 3 is edited at index 2. A number
    // of 0, or one past the end of the file, falls through to a new level.
    if (game.Session().levelNumber > 0 && game.Session().levelNumber <= set_.Count()) {
        EditLevel(game.Session().levelNumber - 1, set_.Level(game.Session().levelNumber - 1));
    } else {
        LevelRecord empty = Editor::EmptyLevel();
        Editor::WriteField(empty, Field::Author,
                           ctx_.settings.StringOrDefault(Setting::RecordAuthor));
        // An index equal to the count stands for a level not yet in the set. CommitLevel appends
        // it when it is first committed.
        EditLevel(set_.Count(), empty);
    }
    active_ = true;
    testPlaying_ = false;
    ShowBoard();
}

// Returns false when the designer cancels or a requested save does not go through; the editor then
// stays active, though a running test has already been ended.
bool EditorSession::Leave()
{
    if (!active_)
        return true;
    // Drafts must reach the level before the question about unsaved changes, or text just typed
    // would not count as a change.
    CommitFields();
    if (testPlaying_)
        ToggleTestPlay();
    if (!ConfirmDropUnsaved())
        return false;
    active_ = false;
    dragging_ = false;
    toolDrag_ = ToolDragKind::None;
    CZbox& game = ctx_.game;
    game.LeaveEditor();
    // Play goes on in the file the editor worked on, at the level it showed
    // when that level is in the file, otherwise where play was.
    std::string error;
    // The file is read again instead of asking set_, because set_ may hold levels the designer
    // chose not to save. The game can only jump to levels that are on disk.
    Editor::LevelSet onDisk;
    const bool fileThere = onDisk.Load(set_.Path(), error);
    if (set_.Path() != game.Session().levelFilePath && fileThere)
        game.OpenLevelFile(set_.Path());
    int level = index_ + 1;
    // With 10 levels on disk and a discarded new level at index 10, level is 11 and falls back to
    // levelBefore_. If that was 4, play resumes at 4; if it was 40, from a longer file, it is cut
    // to 10. Zero means there is no level to return to, and the game forgets its level.
    if (!fileThere || level > onDisk.Count())
        level = levelBefore_ > 0 && fileThere ? std::min(levelBefore_, onDisk.Count()) : 0;
    if (level > 0)
        game.JumpToLevel(level, true);
    else
        game.ForgetLevel();
    return true;
}

// Keeps the bytes of the unsaved work registered under the given slot, so that they can be written
// out if the session ends. Once nothing is unsaved, the slot is dropped, and only if something had
// been put there.
void EditorSession::KeepUnsavedReady(int slot)
{
    Unsaved& u = unsaved_;
    if (!active_ || !(set_.Modified() || editor_.Modified())) {
        if (u.kept)
            Orbwright::DropReady(slot);
        u = Unsaved();
        return;
    }
    const LevelRecord& record = editor_.Record();
    // Building the bytes of the whole set is needless while nothing changed, so the last kept
    // state is compared first. The set's revision and count cover changes to the set, the record
    // covers edits of the shown level that are not committed yet.
    if (u.kept && u.path == set_.Path() && u.revision == set_.Revision() && u.index == index_ &&
        u.count == set_.Count() && Editor::SameRecord(u.record, record))
        return;
    u = {true, set_.Path(), set_.Revision(), index_, set_.Count(), record};
    Orbwright::ReadyFile file;
    // The suffix gives the copy a name of its own, so the level file is not overwritten by work
    // the designer never chose to save.
    file.path = u.path + kUnsavedSuffix;
    // The shown level is merged into the bytes without calling CommitLevel, so keeping a copy does
    // not alter the set or its revision.
    file.bytes = set_.BytesWith(index_, record);
    file.savedText = kUnsavedKeptText;
    file.failedText = kUnsavedNotKeptText;
    Orbwright::KeepReady(slot, file);
}

// Hands the edited board to the game for drawing and drops what an edit makes untrue. Methods that
// change the board or switch levels call it afterwards; those with something to tell mostly call
// Report after it, since it may clear the status line.
void EditorSession::ShowBoard()
{
    // "Saved: <file>" is no longer true once the level changes again.
    if (savedShown_ && Modified()) {
        status_.clear();
        savedShown_ = false;
    }
    // The marked cell was chosen by GoToCell on the board as it was before.
    marked_.reset();
    // Every edit shows the board: an audit of the board as it was is of no
    // use any more.
    if (audit_.Running() && !Editor::SameBoard(audit_.Audited(), editor_.Record()))
        audit_.Cancel();
    ctx_.game.ShowEditorBoard(editor_.Record());
}

// Makes the given record the one being edited. Held drafts are thrown away here, not committed, so
// text that should survive has to pass through CommitFields first. The caller shows the board.
void EditorSession::EditLevel(int index, const LevelRecord& record)
{
    audit_.Clear();
    for (Draft& d : drafts_)
        d = Draft();
    // The clipboard stays; a selection belongs to the board it was made on.
    selection_ = {};
    toolDrag_ = ToolDragKind::None;
    index_ = index;
    // One slot per level in the set. For a new level the index equals the count and has no slot,
    // which the size test below allows for.
    parked_.resize(size_t(set_.Count()));
    // A level edited before comes back with its history.
    if (size_t(index) < parked_.size() && parked_[size_t(index)] &&
        Editor::SameRecord(parked_[size_t(index)]->Record(), record))
        editor_ = *parked_[size_t(index)];
    else
        editor_ = Editor::LevelEditor(record);
}

void EditorSession::ForgetHistories()
{
    parked_.clear();
    setUndo_.clear();
    setRedo_.clear();
}

// Stores a copy of the shown level's editor, history included, in its slot. A new level is
// skipped: it gets a slot only after CommitLevel has put it into the set.
void EditorSession::Park()
{
    parked_.resize(size_t(set_.Count()));
    if (!IndexIsNew())
        parked_[size_t(index_)] = editor_;
}

// A snapshot of the set, the shown level and the histories together. Restoring one brings back the
// board undo steps as they stood at that moment too.
EditorSession::SetState EditorSession::CurrentState() const
{
    return {set_, index_, editor_, parked_};
}

// Puts a snapshot back in place of the current state. The caller has to save the current state
// first if it should stay reachable, as Undo and Redo do, and show the board afterwards.
void EditorSession::RestoreState(SetState state)
{
    audit_.Clear();
    set_.TakeLevelsOf(state.set);
    index_ = state.index;
    editor_ = std::move(state.editor);
    parked_ = std::move(state.parked);
    parked_.resize(size_t(set_.Count()));
}

// First half of a change to the set itself: insert, delete or move. The order is PushSetStep, then
// the change, then SetStepDone. Committing and parking come before the snapshot, so it includes
// the latest text, board and history.
void EditorSession::PushSetStep()
{
    CommitFields();
    CommitLevel();
    Park();
    // The two zeros are placeholders; SetStepDone fills in where the editor stood once the change
    // was made.
    setUndo_.push_back({CurrentState(), 0, 0});
    setRedo_.clear();
}

// Second half of a set change. It notes the level and history position reached, which is how
// SetStepIsNext later tells whether board edits were made since. It relies on the entry
// PushSetStep has just added.
void EditorSession::SetStepDone()
{
    Park();
    setUndo_.back().afterIndex = index_;
    setUndo_.back().afterPosition = editor_.HistoryPosition();
}

// True when the set change is the newest thing to undo. Insert a level and make two board edits:
// the position has moved on, so the first two undos go to the board. They bring the position back
// to the recorded one, and the third undo takes the insertion back.
bool EditorSession::SetStepIsNext() const
{
    return !setUndo_.empty() && setUndo_.back().afterIndex == index_ &&
           setUndo_.back().afterPosition == editor_.HistoryPosition();
}

// Copies the edited record into the set in memory; nothing is written to disk. For a level not yet
// in the set this is the moment it becomes part of it, so Count grows by one and index_ then names
// a real entry.
void EditorSession::CommitLevel()
{
    if (IndexIsNew())
        set_.Insert(set_.Count(), editor_.Record());
    else
        set_.Replace(index_, editor_.Record());
}

// 2. Input ---------------------------------------------------------------------------------
void EditorSession::OnKeyDown(int code, bool ctrl)
{
    // A key may undo, save or leave, so typed text has to be in the level before any of them acts.
    CommitFields();
    CZbox& game = ctx_.game;
    if (testPlaying_) {
        // The play keys as on the board; of the commands only undo and
        // restart belong to the level under test.
        if (code == Key::F4 || code == Key::Escape) {
            ToggleTestPlay();
            return;
        }
        // During a solution walk three keys step through the line, and they are tested before the
        // general play keys. Other keys fall through, so a move key can take over.
        if (game.SolutionWalking()) {
            switch (code) {
            case Key::PageDown: SolutionStep(); return;
            case Key::PageUp: SolutionBack(); return;
            case Key::Return: SolutionPlayRest(); return;
            default: break;
            }
        }
        const PlayKeyAction action = PlayKeyActionFor(code, ctrl);
        // Only keys that go into the game's log count as taking over. LeaveSolution comes before
        // AppendKey, so that the key is played as the designer's own move.
        if (action.logKey && game.SolutionWalking()) {
            // The designer takes over: play goes on from the position shown.
            game.LeaveSolution();
            Report(texts_.Get(EdText::SolutionLeft));
        }
        if (action.logKey)
            game.AppendKey(action.logKey);
        else if (action.command == Command::Undo)
            game.Undo();
        else if (action.command == Command::Restart)
            game.Restart();
        return;
    }
    // The tools see the key first and may use it up; what follows is for keys they leave alone.
    if (ToolKey(code, ctrl))
        return;
    if (ctrl) {
        switch (code) {
        case Key::Z: Undo(); break;
        case Key::Y: Redo(); break;
        case Key::S: Save(); break;
        case Key::O: OpenFile(); break;
        default: break;
        }
        // Ctrl combinations end here, known or not, so Ctrl with an arrow key does not also move
        // the cursor.
        return;
    }
    switch (code) {
    case Key::Up: MoveCursor(0, -1); break;
    case Key::Down: MoveCursor(0, 1); break;
    case Key::Left: MoveCursor(-1, 0); break;
    case Key::Right: MoveCursor(1, 0); break;
    case Key::Space: PlaceAt(cursorX_, cursorY_, selected_); break;
    case Key::Delete:
    case Key::Backspace: PlaceAt(cursorX_, cursorY_, ObjGround); break;
    case Key::Return: Pick(cursorX_, cursorY_); break;
    case Key::PageDown: CyclePiece(1); break;
    case Key::PageUp: CyclePiece(-1); break;
    case Key::Tab: TurnAtCursor(); break;
    case Key::F1: ToggleInstructions(); break;
    case Key::F4: ToggleTestPlay(); break;
    case Key::F9:
    case Key::Escape: Leave(); break;
    default: break;
    }
}

// Turns a window position into a board cell. The result counts only when true is returned: past
// the right or bottom edge cx and cy are written and the answer is still false.
bool EditorSession::BoardCell(float x, float y, int& cx, int& cy) const
{
    const CZbox& game = ctx_.game;
    // Both sizes are divisors below, and a layout without a tile size has no cells to hit.
    if (game.Layout().tileWidth <= 0 || game.Layout().tileHeight <= 0)
        return false;
    const float rx = x - float(game.Layout().boardLeft), ry = y - float(game.Layout().boardTop);
    // Tested before the cast, because int() cuts towards zero: half a pixel left of the board,
    // -0.5 would become 0 and hit the first column.
    if (rx < 0 || ry < 0)
        return false;
    // With the board's left edge at 20 and tiles 32 wide, x = 90 gives rx = 70 and column 2.
    cx = int(rx) / game.Layout().tileWidth;
    cy = int(ry) / game.Layout().tileHeight;
    return OnBoard(cx, cy);
}

void EditorSession::OnMouseDown(int button, float x, float y)
{
    CommitFields();
    if (testPlaying_) {
        // A test takes the click in window pixels, as the game does its own conversion; the
        // editor's cursor and palette do not react meanwhile.
        ctx_.game.QueueClick(int(x), int(y), button);
        return;
    }
    int cx, cy;
    if (BoardCell(x, y, cx, cy)) {
        cursorX_ = cx, cursorY_ = cy;
        if (button == 1) {
            // The middle button picks; the left one below draws, unless a tool claims the press.
            Pick(cx, cy);
        } else if (button == 0 && !ToolMouseDown(cx, cy)) {
            // The stroke is opened before the first piece is placed and closed in OnMouseUp, so
            // the pieces of one drag belong to one stroke.
            editor_.BeginStroke();
            dragging_ = true;
            // Remembers the cell already handled, so Update does not place on it again while the
            // pointer rests there.
            dragCell_ = {cx, cy};
            PlaceAt(cx, cy, selected_);
        }
        return;
    }
    for (const PaletteCell& cell : PaletteCells())
        if (x >= cell.x && x < cell.x + cell.size && y >= cell.y && y < cell.y + cell.size) {
            SelectCode(cell.code);
            return;
        }
}

// Ends a drawing stroke and any tool drag. Update calls it as well, when the button is found up
// during a drag whose release was not delivered here.
void EditorSession::OnMouseUp(int button)
{
    if (button == 0 && dragging_) {
        dragging_ = false;
        editor_.EndStroke();
    }
    if (button == 0)
        EndToolDrag();
}

// One frame of the editor: queued panel actions first, then the pointer, then either the test play
// or the drag in progress.
void EditorSession::Update(bool leftHeld, float x, float y, bool inside)
{
    std::vector<std::function<void(EditorSession&)>> actions;
    // The queue is emptied before anything runs. An action that posts another one then adds to the
    // fresh queue, which runs next frame, and does not disturb the loop below.
    actions.swap(posted_);
    // A field that lost focus to a button keeps its text: it is committed
    // before the button's action runs.
    if (!actions.empty())
        CommitFields();
    for (auto& action : actions)
        if (active_)
            action(*this);
    if (!active_)
        return;
    CZbox& game = ctx_.game;
    int px, py;
    if (inside && BoardCell(x, y, px, py))
        pointer_ = Editor::Cell{px, py};
    else
        pointer_.reset();
    if (testPlaying_) {
        // Winning a solution walk and winning an ordinary test end differently. The walk stays
        // open at the flag, so it is handled first and returns; the ordinary test goes back to the
        // board by itself.
        if (game.Session().testPlayWon && game.SolutionWalking()) {
            // The line stays on the board at the flag until the designer
            // goes back a step or ends the test.
            if (!solutionWonTold_)
                Report(
                    FillIn(texts_.Get(EdText::SolutionWon), {game.board.moves, game.board.shots}));
            solutionWonTold_ = true;
            return;
        }
        if (game.Session().testPlayWon) {
            // The counts are read while the game still holds the played board; ShowBoard hands it
            // the editor's.
            const std::string line =
                FillIn(texts_.Get(EdText::TestWon), {game.board.moves, game.board.shots});
            testPlaying_ = false;
            ShowBoard();
            Report(line);
        }
        return;
    }
    if (dragging_ && !leftHeld)
        OnMouseUp(0);
    ToolDrag(leftHeld, x, y);
    // The drag places on each cell it enters; the cursor stays on the cell
    // the drag began on.
    int cx, cy;
    if (dragging_ && BoardCell(x, y, cx, cy) && !(Editor::Cell{cx, cy} == dragCell_)) {
        dragCell_ = {cx, cy};
        PlaceAt(cx, cy, selected_);
    }
}

// Places a piece and reacts to what the editor answers. Mouse, keys and drags come through here,
// so the handling of status and redo is the same for each.
void EditorSession::PlaceAt(int x, int y, uint8_t code)
{
    switch (editor_.Place(x, y, code)) {
    case PlaceResult::Placed:
        // A new board edit starts a different line of changes. Set steps undone before it were
        // taken from another state and must not be redone on top of it.
        setRedo_.clear();
        status_.clear();
        ShowBoard();
        break;
    case PlaceResult::Refused:
        if (editor_.CodeAt(x, y) == ObjTankStart)
            Report(texts_.Get(EdText::TankStartKept));
        break;
    case PlaceResult::Unchanged: break;
    }
}

// Makes the piece on the cell the one to draw with. The canonical code is used, since one piece
// may be stored under more than one code.
void EditorSession::Pick(int x, int y)
{
    SelectCode(Editor::CanonicalCode(editor_.CodeAt(x, y)));
}

// 3. Actions ---------------------------------------------------------------------------------
void EditorSession::Undo()
{
    if (SetStepIsNext()) {
        SetStep step = std::move(setUndo_.back());
        setUndo_.pop_back();
        // The state being left is committed and parked before it is stored, so a redo gets back
        // the board and history as they are now.
        CommitLevel();
        Park();
        setRedo_.push_back(CurrentState());
        RestoreState(std::move(step.before));
        ShowBoard();
        status_.clear();
        return;
    }
    if (editor_.Undo())
        ShowBoard();
}

// Mirrors Undo. Board edits that can be redone come first, because they were made before the next
// set step and have to be back in place before it.
void EditorSession::Redo()
{
    if (!editor_.CanRedo() && !setRedo_.empty()) {
        SetState after = std::move(setRedo_.back());
        setRedo_.pop_back();
        CommitLevel();
        Park();
        // The position is read from the snapshot before RestoreState moves it away. It becomes the
        // mark by which SetStepIsNext recognises this step for another undo.
        setUndo_.push_back({CurrentState(), after.index, after.editor.HistoryPosition()});
        RestoreState(std::move(after));
        ShowBoard();
        status_.clear();
        return;
    }
    if (editor_.Redo())
        ShowBoard();
}

// Starts a test or ends it. The game gets the editor's record to play, and editor_ itself is not
// changed by the moves, so ending the test needs no restoring.
void EditorSession::ToggleTestPlay()
{
    if (!active_)
        return;
    CommitFields();
    if (testPlaying_) {
        testPlaying_ = false;
        ShowBoard();  // the board as the editor holds it, untouched by the play
        status_.clear();
        return;
    }
    // A drag still open would go on drawing after the test, so it is ended together with its
    // stroke.
    dragging_ = false;
    toolDrag_ = ToolDragKind::None;
    editor_.EndStroke();
    testPlaying_ = true;
    ctx_.game.StartTestPlay(editor_.Record());
    Report(texts_.Get(EdText::TestStarted));
}

bool EditorSession::ConfirmFaults()
{
    // A level that cannot be played as meant is saved only when the
    // designer says so, knowing what is wrong.
    if (editor_.Check().Clean())
        return true;
    std::string text = texts_.Get(EdText::SaveWithFaults);
    for (const std::string& w : Warnings())
        text += "\n- " + w;
    text += "\n" + texts_.Get(EdText::SaveAnyway);
    return ctx_.ui.MessageBox(text, Message(Msg::EditorCaption), MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

// Writes the set to its file. False means it was not written by this call or the save-as it led
// to, including after a reload, so ConfirmDropUnsaved does not go ahead on a save that did not
// happen.
bool EditorSession::Save()
{
    CommitFields();
    if (!ConfirmFaults())
        return false;
    // Comes after the question about faults, so that declining leaves the set as it was.
    CommitLevel();
    // Another editor (or a copy of the game) saved the file since it was
    // read: the player chooses what wins.
    if (set_.ChangedOnDisk()) {
        const int choice = ctx_.ui.ChooseButton(
            texts_.Get(EdText::ChangedOnDisk) + "\n" + set_.Path(), Message(Msg::EditorCaption),
            {texts_.Get(EdText::ReloadFile), texts_.Get(EdText::OverwriteFile),
             texts_.Get(EdText::SaveElsewhere), texts_.Get(EdText::CancelSave)});
        switch (choice) {
        case 0: Reload(); return false;
        case 1: break;
        case 2: return SaveAs();
        // Closing the box without choosing counts as cancelling.
        default: return false;
        }
    }
    std::string error;
    if (!set_.Save(error)) {
        const std::string text = texts_.Get(EdText::SaveFailed) + "\n" + error;
        Report(text);
        ctx_.ui.MessageBox(text, Message(Msg::EditorCaption), MB_OK | MB_ICONWARNING);
        return false;
    }
    editor_.MarkSaved();
    // The file holds the whole set, so levels edited earlier and parked are saved too. Left
    // unmarked, they would show as modified when the designer returns to them.
    for (std::optional<Editor::LevelEditor>& parked : parked_)
        if (parked)
            parked->MarkSaved();
    RememberFile(set_.Path());
    Report(texts_.Get(EdText::Saved) + ": " + std::string(FileDialogs::NamePart(set_.Path())));
    // Tells ShowBoard that the status line now claims the file is saved, so that the next change
    // can remove it.
    savedShown_ = true;
    return true;
}

bool EditorSession::ChoosePath(const std::string& title, std::string& path)
{
    FileRequest request =
        FileDialogs::LevelFileRequest(ctx_.game.Messages(), title, set_.Path(), ctx_.rootFolder);
    // The request comes from the helper shared with opening; these two settings turn it into a
    // save dialog.
    request.save = true;
    request.flags = FileDialogs::kSaveFlags;
    return FileDialogs::Choose(ctx_.ui, request, path);
}

bool EditorSession::SaveAs()
{
    CommitFields();
    if (!ConfirmFaults())
        return false;
    std::string path;
    if (!ChoosePath(texts_.Get(EdText::SaveAsTitle), path))
        return false;
    // Done again after the dialog, so CommitLevel copies a record with no draft still waiting.
    CommitFields();
    CommitLevel();
    std::string error;
    if (!set_.SaveAs(path, error)) {
        const std::string text = texts_.Get(EdText::SaveFailed) + "\n" + error;
        Report(text);
        ctx_.ui.MessageBox(text, Message(Msg::EditorCaption), MB_OK | MB_ICONWARNING);
        return false;
    }
    editor_.MarkSaved();
    for (std::optional<Editor::LevelEditor>& parked : parked_)
        if (parked)
            parked->MarkSaved();
    RememberFile(set_.Path());
    Report(texts_.Get(EdText::Saved) + ": " + std::string(FileDialogs::NamePart(set_.Path())));
    savedShown_ = true;
    return true;
}

// Drops the edits in memory and reads the file again. There is no question here; in Save the
// designer has already chosen this.
void EditorSession::Reload()
{
    std::string error;
    // Loading into a separate set keeps the present one whole if the file cannot be read. OpenPath
    // does the same.
    Editor::LevelSet fresh;
    if (!fresh.Load(set_.Path(), error)) {
        ctx_.ui.MessageBox(texts_.Get(EdText::FileUnreadable) + "\n" + error,
                           Message(Msg::EditorCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    set_ = std::move(fresh);
    ForgetHistories();
    // Stays at the same index if it still exists. At index 7 in a file that now has 5 levels, at
    // becomes 5, which equals the count, so a new empty level is shown.
    const int at = std::min(index_, set_.Count());
    if (at < set_.Count()) {
        EditLevel(at, set_.Level(at));
    } else {
        LevelRecord empty = Editor::EmptyLevel();
        Editor::WriteField(empty, Field::Author,
                           ctx_.settings.StringOrDefault(Setting::RecordAuthor));
        EditLevel(at, empty);
    }
    ShowBoard();
    Report(texts_.Get(EdText::Reloaded) + ": " + std::string(FileDialogs::NamePart(set_.Path())));
}

// Starts an empty set under a chosen path. The path does not enter the recent list here; Save adds
// it once there is a file.
void EditorSession::NewFile()
{
    // Levels inserted, deleted or moved count as much as board edits.
    if (!ConfirmDropUnsaved())
        return;
    std::string path;
    if (!ChoosePath(texts_.Get(EdText::NewFileTitle), path))
        return;
    set_.StartNew(path);
    ForgetHistories();
    LevelRecord empty = Editor::EmptyLevel();
    Editor::WriteField(empty, Field::Author, ctx_.settings.StringOrDefault(Setting::RecordAuthor));
    EditLevel(0, empty);
    ShowBoard();
    status_.clear();
}

// Puts an empty level before or after the shown one and moves to it.
void EditorSession::InsertLevel(bool after)
{
    PushSetStep();
    // PushSetStep has committed the shown level, so index_ is a real entry and at is at most the
    // count. The same insertion is then valid for the set and for parked_.
    const int at = after ? index_ + 1 : index_;
    LevelRecord empty = Editor::EmptyLevel();
    Editor::WriteField(empty, Field::Author, ctx_.settings.StringOrDefault(Setting::RecordAuthor));
    set_.Insert(at, empty);
    // The histories have to shift along with the levels; otherwise those behind the new one would
    // sit at the wrong index.
    parked_.insert(parked_.begin() + at, std::nullopt);
    EditLevel(at, empty);
    SetStepDone();
    ShowBoard();
}

void EditorSession::DeleteLevel()
{
    // A whole level goes: the designer says so first (undo brings it back).
    const int answer = ctx_.ui.MessageBox(texts_.Get(EdText::DeleteAsk),
                                          Message(Msg::EditorCaption), MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES)
        return;
    // Comes after the answer, so that saying no leaves no empty step to undo.
    PushSetStep();
    if (index_ < set_.Count()) {
        set_.Delete(index_);
        parked_.erase(parked_.begin() + index_);
    }
    if (set_.Count() == 0) {
        EditLevel(0, Editor::EmptyLevel());
    } else {
        // The level that followed takes the deleted one's place. When the last of 5 goes, index 4
        // is cut to 3, the new last level.
        const int next = std::min(index_, set_.Count() - 1);
        EditLevel(next, set_.Level(next));
    }
    SetStepDone();
    ShowBoard();
    Report(texts_.Get(EdText::LevelDeleted));
}

void EditorSession::MoveLevel(int delta)
{
    const int to = index_ + delta;
    // Committed before the range test, because a new level has to be in the set to be counted and
    // moved.
    CommitLevel();
    if (to < 0 || to >= set_.Count() || IndexIsNew())
        return;
    PushSetStep();
    set_.Move(index_, to);
    parked_.resize(size_t(set_.Count()));
    // The history follows its level. Moving index 1 to 3 in A B C D E, taking out B leaves A C D
    // E, and putting it in at 3 gives A C D B E: the target is the final position, so it needs no
    // correction after the removal.
    std::optional<Editor::LevelEditor> moving = std::move(parked_[size_t(index_)]);
    parked_.erase(parked_.begin() + index_);
    parked_.insert(parked_.begin() + to, std::move(moving));
    // The same level stays on the board, so only the index changes and EditLevel is not needed.
    index_ = to;
    SetStepDone();
}

// Shows a neighbouring level. A step beyond either end does nothing.
void EditorSession::GoToLevel(int delta)
{
    const int to = index_ + delta;
    // A new level counts as one more place at the end, although the set does not hold it yet.
    if (to < 0 || to >= set_.Count() + (IndexIsNew() ? 1 : 0))
        return;
    // Edits of this level stay with the set in memory until saved, and its
    // history with the editor.
    if (editor_.Modified() || IndexIsNew())
        CommitLevel();
    Park();
    if (to >= set_.Count())
        return;
    EditLevel(to, set_.Level(to));
    ShowBoard();
    status_.clear();
}

void EditorSession::SelectCode(uint8_t code)
{
    if (Editor::IsPlaceable(code))
        selected_ = code;
}

// Steps through the palette in either direction, wrapping at both ends. The palette must not be
// empty, since its size is the divisor.
void EditorSession::CyclePiece(int delta)
{
    const auto codes = Editor::PaletteCodes();
    const int n = int(codes.size());
    int i = 0;
    while (i < n && codes[size_t(i)] != selected_)
        ++i;
    // In C++ the remainder of a negative number is negative, hence the second step. With 10 codes,
    // going back from 0 gives -1 % 10 = -1, then 9; going on from 9 gives 0. A selection not in
    // the palette leaves i at n, which acts like position 0.
    selected_ = codes[size_t(((i + delta) % n + n) % n)];
}

void EditorSession::TurnPiece()
{
    selected_ = Editor::TurnedCode(selected_);
}

// Turns the piece under the cursor. When nothing changes there, the selected piece is turned
// instead, so one key serves both.
void EditorSession::TurnAtCursor()
{
    switch (editor_.TurnPiece(cursorX_, cursorY_)) {
    case PlaceResult::Placed:
        setRedo_.clear();
        status_.clear();
        ShowBoard();
        break;
    case PlaceResult::Unchanged:
    case PlaceResult::Refused: TurnPiece(); break;
    }
}

void EditorSession::MoveCursor(int dx, int dy)
{
    const Editor::Cell to = Editor::StepCursor({cursorX_, cursorY_}, dx, dy);
    cursorX_ = to.x, cursorY_ = to.y;
    marked_.reset();
}

// Jumps to a cell and marks it. The mark lasts until the cursor moves or the board is shown again;
// a cell off the board is ignored.
void EditorSession::GoToCell(Editor::Cell cell)
{
    if (!OnBoard(cell.x, cell.y))
        return;
    cursorX_ = cell.x, cursorY_ = cell.y;
    marked_ = cell;
}

std::string EditorSession::CellLine(const std::string& label, Editor::Cell cell) const
{
    return label + " " + Editor::CellText(cell) + ": " +
           PieceLabel(Editor::CanonicalCode(editor_.CodeAt(cell.x, cell.y)));
}

std::string EditorSession::WhereLine(bool pointerFree) const
{
    // The cell the designer looks at: under the pointer while it is on the
    // board, else the cursor's (both are marked on the board).
    if (pointer_ && pointerFree)
        return CellLine(texts_.Get(EdText::Pointer), *pointer_);
    return CellLine(texts_.Get(EdText::Cursor), {cursorX_, cursorY_});
}

// Asks before unsaved work is lost; true means the caller may go ahead.
bool EditorSession::ConfirmDropUnsaved()
{
    CommitFields();
    // A new level nobody touched is nothing to lose.
    if (!Modified() || (IndexIsNew() && !editor_.Modified() && !set_.Modified()))
        return true;
    const int answer = ctx_.ui.MessageBox(Message(Msg::LevelNotSaved), Message(Msg::EditorCaption),
                                          MB_YESNOCANCEL | MB_ICONQUESTION);
    // An answer of 0 means no button was chosen and is treated as cancelling, so nothing is
    // dropped without a decision.
    if (answer == IDCANCEL || answer == 0)
        return false;
    // No goes ahead without saving. Yes goes ahead only if Save succeeded, so a failed or
    // cancelled save keeps the work open.
    return answer != IDYES || Save();
}

void EditorSession::RememberFile(const std::string& path)
{
    // Whole paths: the list is read again from another working folder.
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    // If the whole path cannot be worked out, the path is stored as given. Normalising removes
    // detours: from /games, sets/../my.lvl becomes /games/my.lvl, so one file is less likely to be
    // listed under several spellings.
    recent_.Add(error ? path : whole.lexically_normal().string());
    StoreRecent();
}

void EditorSession::StoreRecent()
{
    ctx_.settings.Write(Setting::EditorRecentFiles,
                        recent_.Encode(Setting::EditorRecentFiles.bufferSize - 1));
}

void EditorSession::OpenFile()
{
    if (!active_ || testPlaying_)
        return;
    CommitFields();
    if (!ConfirmDropUnsaved())
        return;
    FileRequest request = FileDialogs::LevelFileRequest(
        ctx_.game.Messages(), texts_.Get(EdText::OpenTitle), set_.Path(), ctx_.rootFolder);
    std::string path;
    if (FileDialogs::Choose(ctx_.ui, request, path))
        OpenPath(path);
}

void EditorSession::OpenRecent(const std::string& path)
{
    if (!active_ || testPlaying_)
        return;
    CommitFields();
    if (!ConfirmDropUnsaved())
        return;
    OpenPath(path);
}

// Replaces the set with the file at the path and shows its first level. It does not ask about
// unsaved work; OpenFile and OpenRecent do that before calling it.
bool EditorSession::OpenPath(const std::string& path)
{
    std::string error;
    Editor::LevelSet fresh;
    if (!fresh.Load(path, error)) {
        // Nothing changes: the file shown stays, with whatever it holds.
        struct stat st {};
        std::string text;
        // A file that is gone leaves the recent list, while one that exists but cannot be read
        // stays there, as it may be readable another time.
        if (::stat(path.c_str(), &st) != 0) {
            recent_.Remove(path);
            StoreRecent();
            text = texts_.Get(EdText::FileGone) + "\n" + path;
        } else {
            text = texts_.Get(EdText::FileUnreadable) + "\n" + error;
        }
        Report(text);
        ctx_.ui.MessageBox(text, Message(Msg::EditorCaption), MB_OK | MB_ICONWARNING);
        return false;
    }
    audit_.Cancel();
    set_ = std::move(fresh);
    ForgetHistories();
    if (set_.Count() > 0) {
        EditLevel(0, set_.Level(0));
    } else {
        LevelRecord empty = Editor::EmptyLevel();
        Editor::WriteField(empty, Field::Author,
                           ctx_.settings.StringOrDefault(Setting::RecordAuthor));
        EditLevel(0, empty);
    }
    ShowBoard();
    RememberFile(set_.Path());
    Report(texts_.Get(EdText::Opened) + ": " + std::string(FileDialogs::NamePart(set_.Path())));
    if (set_.TailBytes() > 0) {
        // A file cut short (or not a level file at all): the designer is
        // told, and the bytes that make no level are kept as they are.
        const std::string text =
            FillIn(texts_.Get(EdText::FileCutShort),
                   {set_.TailBytes(), static_cast<unsigned long long>(set_.Count())});
        Report(text);
        ctx_.ui.MessageBox(text, Message(Msg::EditorCaption), MB_OK | MB_ICONWARNING);
    }
    return true;
}

void EditorSession::SetField(Field field, const std::string& text)
{
    const Editor::FieldResult r = editor_.SetField(field, text);
    if (r.cut)
        Report(texts_.Get(EdText::TextCut));
    ShowBoard();
}

// Holds the text as typed without touching the level, so typing does not make an edit per letter.
// CommitFields takes it over later.
void EditorSession::DraftField(Field field, const std::string& text)
{
    Draft& d = drafts_[static_cast<int>(field)];
    d.held = true;
    d.text = text;
    // Told while typing, not only when the field is left.
    if (Editor::FitField(field, text).cut)
        Report(texts_.Get(EdText::TextCut));
}

// What the panel shows: the draft while one is held, so typed text does not jump back, otherwise
// the level's own text.
std::string EditorSession::FieldText(Field field) const
{
    const Draft& d = drafts_[static_cast<int>(field)];
    return d.held ? d.text : editor_.GetField(field);
}

void EditorSession::CommitFields()
{
    // drafts_ is indexed by the value of Field, so the three fields have to keep the values 0 to
    // 2.
    for (int i = 0; i < 3; ++i) {
        Draft& d = drafts_[i];
        if (!d.held)
            continue;
        // The draft is emptied before SetField runs, so FieldText already answers from the level
        // by then.
        const std::string text = std::move(d.text);
        d = Draft();
        // Text that ends up as it was makes no edit, so merely visiting a field does not mark the
        // level as modified.
        if (text != editor_.GetField(static_cast<Field>(i)))
            SetField(static_cast<Field>(i), text);
    }
}

void EditorSession::LanguageChanged()
{
    if (!active_)
        return;
    texts_.LoadBeside(languages_.TextFilePath());
    status_.clear();  // a line in the other language would stay until the next one
    savedShown_ = false;
    if (testPlaying_) {
        // The play goes on: how to go on and back is told again, in the new
        // language (at the flag, the next frame tells of the flag).
        Report(texts_.Get(ctx_.game.SolutionWalking() ? EdText::SolutionStarted
                                                      : EdText::TestStarted));
        // Makes Update tell of the win once more if the walk stands at the flag.
        solutionWonTold_ = false;
    }
}

void EditorSession::SetDifficulty(uint16_t difficulty)
{
    if (editor_.SetDifficulty(difficulty))
        ShowBoard();
}

// Starts an audit of the board as it is now, or cancels the one running, so one button can do
// both.
void EditorSession::StartAudit()
{
    if (audit_.Running()) {
        audit_.Cancel();
        return;
    }
    audit_.Start(editor_.Record());
}

// True only when a finished audit found a best line for exactly the board being edited. After an
// edit the stored keys may no longer lead to the flag, hence the comparison.
bool EditorSession::SolutionKnown() const
{
    const std::optional<ZbGame::Audit::AuditReport> report = audit_.Report();
    return !audit_.Running() && report && report->bestFound && !report->bestKeys.empty() &&
           Editor::SameBoard(audit_.Audited(), editor_.Record());
}

void EditorSession::ShowSolution()
{
    CommitFields();
    if (!active_ || testPlaying_)
        return;
    if (!SolutionKnown()) {
        Report(texts_.Get(EdText::SolutionUnknown));
        return;
    }
    dragging_ = false;
    editor_.EndStroke();
    // A solution walk is a kind of test play. No flag of its own is kept: SolutionShown combines
    // this one with what the game says.
    testPlaying_ = true;
    solutionWonTold_ = false;
    ctx_.game.StartSolutionWalk(editor_.Record(), audit_.Report()->bestKeys);
    Report(texts_.Get(EdText::SolutionStarted));
}

bool EditorSession::SolutionShown() const
{
    return testPlaying_ && ctx_.game.SolutionWalking();
}

void EditorSession::SolutionStep()
{
    if (SolutionShown())
        ctx_.game.SolutionStep();
}

void EditorSession::SolutionBack()
{
    if (!SolutionShown() || !ctx_.game.SolutionBack())
        return;
    // Back from the flag: the line is being walked again, and the status
    // says so instead of telling of the flag still.
    if (solutionWonTold_)
        Report(texts_.Get(EdText::SolutionStarted));
    solutionWonTold_ = false;
}

void EditorSession::SolutionPlayRest()
{
    if (SolutionShown())
        ctx_.game.SolutionPlayRest();
}

std::string EditorSession::TestPlayCount() const
{
    const CZbox& game = ctx_.game;
    return game.Messages().Utf8(Msg::ScoreMoves) + std::to_string(game.board.moves) + " " +
           game.Messages().Utf8(Msg::ScoreShots) + std::to_string(game.board.shots);
}

std::string EditorSession::SolutionProgress() const
{
    if (!SolutionShown())
        return {};
    return FillIn(texts_.Get(EdText::SolutionProgress),
                  {static_cast<unsigned long long>(ctx_.game.SolutionLogged()),
                   static_cast<unsigned long long>(ctx_.game.SolutionLength())});
}

// The report is still there but the board has changed since. AuditLines puts a notice above such
// results and keeps showing them.
bool EditorSession::AuditStale() const
{
    return !audit_.Running() && audit_.Report() &&
           !Editor::SameBoard(audit_.Audited(), editor_.Record());
}

// Builds the audit's text for the panel: progress while it runs, nothing before the first report,
// and otherwise the results line by line.
std::vector<std::string> EditorSession::AuditLines() const
{
    if (audit_.Running())
        return {FillIn(texts_.Get(EdText::AuditRunning), {audit_.Positions()})};
    const std::optional<ZbGame::Audit::AuditReport> report = audit_.Report();
    if (!report)
        return {};
    std::vector<std::string> lines;
    if (AuditStale())
        lines.push_back(texts_.Get(EdText::AuditStale));
    switch (report->status) {
    case ZbGame::Audit::AuditStatus::Cancelled:
        lines.push_back(texts_.Get(EdText::AuditCancelled));
        // A cancelled audit has covered only part of the positions, so no results follow. One
        // stopped by the memory limit goes on to show what it found.
        return lines;
    case ZbGame::Audit::AuditStatus::MemoryCapped:
        lines.push_back(texts_.Get(EdText::AuditCapped));
        break;
    case ZbGame::Audit::AuditStatus::Complete: break;
    }
    if (!report->solvable) {
        lines.push_back(texts_.Get(EdText::AuditUnsolvable));
    } else if (report->bestFound) {
        // A capped audit may have seen a win without scoring it: no score then.
        lines.push_back(
            FillIn(texts_.Get(EdText::AuditBest), {report->bestMoves, report->bestShots}));
        lines.push_back(texts_.Get(EdText::AuditKeys) + " " + report->bestKeys);
    }
    // The share is a fraction; adding 0.5 before the cast rounds it to whole percent: 0.126 gives
    // 13.1 and shows 13, 0.124 gives 12.9 and shows 12.
    lines.push_back(FillIn(texts_.Get(EdText::AuditDeadEnds),
                           {report->deadEnds, report->positions,
                            static_cast<unsigned long long>(report->deadEndShare * 100 + 0.5)}));
    if (report->tankCanDie)
        lines.push_back(texts_.Get(EdText::AuditTankCanDie));
    if (report->solvable)
        lines.push_back(texts_.Get(EdText::AuditBand) + " " + BandName(report->suggestedBand));
    if (report->decorations.empty()) {
        // Having no decorations is worth a line only for a level that can be solved.
        if (report->solvable)
            lines.push_back(texts_.Get(EdText::AuditNoDecorations));
    } else {
        std::string cells;
        for (const ZbGame::Audit::Decoration& d : report->decorations)
            cells += (cells.empty() ? "" : ", ") + PieceName(Editor::CanonicalCode(d.code)) + " " +
                     Editor::CellText({d.x, d.y});
        lines.push_back(texts_.Get(EdText::AuditDecorations) + " " + cells);
    }
    return lines;
}

// Each band is a single bit, so a value with several bits set, such as 3, has no name of its own
// and reads as unrated.
std::string EditorSession::BandName(uint16_t difficulty) const
{
    switch (difficulty) {
    case 1: return texts_.Get(EdText::Kids);
    case 2: return texts_.Get(EdText::Easy);
    case 4: return texts_.Get(EdText::Medium);
    case 8: return texts_.Get(EdText::Hard);
    case 16: return texts_.Get(EdText::Deadly);
    default: return texts_.Get(EdText::Unrated);
    }
}

// 4. State for the panel -------------------------------------------------------------------
std::vector<std::string> EditorSession::Warnings() const
{
    std::vector<std::string> out;
    const Editor::BoardCheck check = editor_.Check();
    if (check.tankStarts == 0)
        out.push_back(texts_.Get(EdText::NoTankStart));
    if (check.tankStarts > 1) {
        std::string cells;
        for (const auto& [x, y] : check.tankStartCells)
            cells += (cells.empty() ? "" : ", ") + Editor::CellText({x, y});
        out.push_back(texts_.Get(EdText::SeveralTankStarts) + " " + cells);
    }
    if (check.flags == 0)
        out.push_back(texts_.Get(EdText::NoFlag));
    std::vector<std::string> colours;
    {
        const std::string& all = texts_.Get(EdText::TunnelColours);
        size_t start = 0;
        // Splits the list at its commas. For "red,green" the first comma is at 3, which gives
        // "red" and a new start at 4; no further comma is found, so the rest, "green", is the last
        // entry.
        for (;;) {
            const size_t comma = all.find(',', start);
            colours.push_back(
                all.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    // A tunnel number beyond the names in the language file is shown as the number itself.
    auto colourName = [&](int id) {
        return size_t(id) < colours.size() ? colours[size_t(id)] : std::to_string(id);
    };
    // The lone tunnel's cell, so that a click on the warning finds it.
    auto cellsOf = [&](int id) {
        std::string cells;
        for (int x = 0; x < kBoardSize; ++x)
            for (int y = 0; y < kBoardSize; ++y) {
                const uint8_t c = editor_.CodeAt(x, y);
                // TunnelId is asked only about codes that pass the range test, so ground, water
                // and the like are not matched by their number.
                if (c > ObjThinIce && c != ObjTankStart && Editor::TunnelId(c) == id) {
                    cells += ' ';  // piece by piece: a literal + string trips -Wrestrict
                    cells += Editor::CellText({x, y});
                }
            }
        return cells;
    };
    for (int id : check.unpairedTunnels)
        out.push_back(texts_.Get(EdText::UnpairedTunnel) + " " + colourName(id) + cellsOf(id));
    for (int id : check.crowdedTunnels)
        out.push_back(texts_.Get(EdText::CrowdedTunnel) + " " + colourName(id));
    return out;
}

std::string EditorSession::TitleSuffix() const
{
    return active_ ? Message(Msg::EditorTitle) : std::string();
}

// The name of the piece's family in the current language, with the colour added for tunnels. A
// code that belongs to no family gives an empty text.
std::string EditorSession::PieceName(uint8_t code) const
{
    const int f = Editor::FamilyOf(code);
    if (f < 0)
        return {};
    // Indexed by the value of Legend, so the order here has to follow that enum; a value added
    // there needs its text at the same place.
    static constexpr EdText kLegendTexts[] = {
        EdText::LegendTank,      EdText::LegendFlag,    EdText::LegendGround,
        EdText::LegendWater,     EdText::LegendIce,     EdText::LegendThinIce,
        EdText::LegendTankMover, EdText::LegendBridge,  EdText::LegendAntiTank,
        EdText::LegendSolid,     EdText::LegendMovable, EdText::LegendCrystal,
        EdText::LegendBricks,    EdText::LegendTunnel,  EdText::LegendMirror,
        EdText::LegendRotary,
    };
    const Editor::PaletteFamily& family = Editor::Families()[size_t(f)];
    std::string name = texts_.Get(kLegendTexts[static_cast<int>(family.legend)]);
    if (family.legend == Editor::Legend::Tunnel) {
        const std::string& all = texts_.Get(EdText::TunnelColours);
        int id = Editor::TunnelId(code);
        size_t start = 0;
        // Each turn of the loop skips one name. For tunnel 2 in "red,green,blue" start goes from 0
        // to 4 to 10, where "blue" begins. If the names run out, start becomes npos and the name
        // stays without a colour.
        while (id-- > 0 && start != std::string::npos) {
            start = all.find(',', start);
            if (start != std::string::npos)
                ++start;
        }
        if (start != std::string::npos)
            name += " (" + all.substr(start, all.find(',', start) - start) + ")";
    }
    return name;
}

// The piece's name with the way it faces. Only families with four codes have a direction; the
// others get the plain name.
std::string EditorSession::PieceLabel(uint8_t code) const
{
    const int f = Editor::FamilyOf(code);
    if (f < 0)
        return PieceName(code);
    const Editor::PaletteFamily& family = Editor::Families()[size_t(f)];
    if (family.count != 4)
        return PieceName(code);
    int turn = 0;
    // Stopping at 3 keeps turn a valid index into the tables below, whatever the code.
    while (turn < 3 && family.codes[turn] != code)
        ++turn;
    // Guns and movers face a side; mirrors (and rotary ones) a corner, as
    // the board notation's legend says: M1 faces up-left, M2 up-right...
    static constexpr EdText kSides[] = {EdText::FacingUp, EdText::FacingRight, EdText::FacingDown,
                                        EdText::FacingLeft};
    // Both tables run clockwise in the order of the family's codes, so turn 1 reads as right for a
    // gun and up-right for a mirror.
    static constexpr EdText kCorners[] = {EdText::FacingUpLeft, EdText::FacingUpRight,
                                          EdText::FacingDownRight, EdText::FacingDownLeft};
    const bool corner =
        family.legend == Editor::Legend::Mirror || family.legend == Editor::Legend::RotaryMirror;
    return PieceName(code) + ", " + texts_.Get(corner ? kCorners[turn] : kSides[turn]);
}

// The palette's cells in window coordinates, in the order of the palette codes. OnMouseDown uses
// them to find the piece clicked, so whatever draws the palette has to use the same rectangles.
std::vector<EditorSession::PaletteCell> EditorSession::PaletteCells() const
{
    std::vector<PaletteCell> cells;
    int i = 0;
    for (uint8_t code : Editor::PaletteCodes()) {
        const Status::StatusRect r = Status::PaletteCell(ctx_.game.Layout(), dpi_, i++);
        cells.push_back({code, r.x, r.y, r.width});
    }
    return cells;
}

// Uses the same layout, scale and number of codes as PaletteCells, so that what is placed below
// the palette moves along with it.
int EditorSession::PaletteBottom() const
{
    return Status::PaletteBottom(ctx_.game.Layout(), dpi_, int(Editor::PaletteCodes().size()));
}

}  // namespace ZbApp
