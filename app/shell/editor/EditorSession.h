// EditorSession: the level editor in the game window. F9 (or the menu
// item) enters it on the current level, or on a new level when none is
// loaded; F9 or Escape leaves it, asking Yes (save) / No (discard) / Cancel when
// something is not saved. While it runs it owns the keys and the mouse:
//
//   board     left click or drag places the chosen piece, right click
//             picks up the piece under the pointer;
//   palette   (where the control panel stands) a click chooses a piece;
//   keys      arrows move the cell cursor (it stops at the edges), Space
//             places, Delete puts ground, Page Down / Page Up choose the
//             next / previous piece, Tab turns the piece under the cursor
//             (or the chosen one when that has no facing), Return picks up
//             the piece under the cursor, Ctrl+Z / Ctrl+Y undo / redo,
//             Ctrl+S saves, Ctrl+O opens another level file, F4 test-plays,
//             F1 shows the instructions;
//   tools     P pen, R rectangle fill, F flood fill, S select (a drag
//             marks a region, a drag inside it moves it); Ctrl+C / Ctrl+X
//             / Ctrl+V copy, cut and paste at the cursor, Ctrl+A selects
//             the board, Ctrl+arrows move the selection (or shift the
//             whole board), Delete clears the selection, Escape drops it;
//             Ctrl+B draws the border, Ctrl+H / Ctrl+U flip and Ctrl+L /
//             Ctrl+R rotate the board.
//
// The clipboard stays while the game runs: a region copied from one level
// pastes into another level or another level file.
//
// The audit's best line can be walked on the board (ShowSolution): Page
// Down steps on, Page Up back, Return plays the rest, and a play key of the
// designer's own plays on from the position shown.
//
// The level set (the whole level file) is held in memory: edits, inserted,
// deleted and moved levels are written together, atomically, by Save;
// the score files beside it move with the levels (see LevelSet.h).
// Test play runs the edited level in the game itself and comes back to the
// board exactly as it was. The window's panel (EditorPanel) shows this
// object's state and calls its actions; everything here runs headless.
#pragma once

#include "app/shell/editor/EditorAudit.h"
#include "app/shell/editor/EditorTexts.h"
#include "game/editor/BoardPlaces.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelSet.h"
#include "game/editor/RecentFiles.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ZbApp {

struct ShellContext;
class LanguageSelector;

class EditorSession {
public:
    EditorSession(ShellContext& context, const LanguageSelector& languages);

    bool Active() const { return active_; }
    bool TestPlaying() const { return testPlaying_; }

    // F9 and the menu item: enters, or leaves when running.
    void Toggle();
    // A game in progress is asked about first, as every level change asks
    // (Cancel stays in the game; Yes saves the recording).
    void Enter();
    // Yes (save) / No (discard) / Cancel when unsaved; false when the player cancelled.
    bool Leave();

    // Input while active. `ctrl` tells whether a Ctrl key is held; x, y are
    // client pixels.
    void OnKeyDown(int code, bool ctrl);
    void OnMouseDown(int button, float x, float y);
    void OnMouseUp(int button);
    // Once a frame, outside the drawing of the interface: the actions the
    // panel posted, a drag with the left button held, the end of a won
    // test, and the cell under the pointer (`inside`: the pointer is in
    // the window at client pixels x, y).
    void Update(bool leftHeld, float x, float y, bool inside = true);
    // The panel's buttons post their action here, since boxes and file
    // choosers cannot open while the interface is being drawn.
    void Post(std::function<void(EditorSession&)> action) { posted_.push_back(std::move(action)); }

    // Actions of the panel's buttons and fields.
    void Undo();
    void Redo();
    // Board edits, and levels inserted, deleted or moved.
    bool CanUndo() const { return SetStepIsNext() || editor_.CanUndo(); }
    bool CanRedo() const { return editor_.CanRedo() || !setRedo_.empty(); }
    void ToggleTestPlay();
    bool Save();
    // True when the set was saved.
    bool SaveAs();
    // Reads the level file again; the edits since the last save are dropped.
    void Reload();
    void NewFile();
    // Another level file, chosen in the file chooser (Ctrl+O), or one of
    // the recent list. Unsaved changes are asked about first; a file that
    // cannot be read is told and the file shown stays, with its edits.
    void OpenFile();
    void OpenRecent(const std::string& path);
    // The level files opened or saved last, newest first (kept in the
    // settings).
    const std::vector<std::string>& RecentFiles() const { return recent_.Paths(); }
    void InsertLevel(bool after);
    void DeleteLevel();
    void MoveLevel(int delta);
    void GoToLevel(int delta);
    void SelectCode(uint8_t code);
    void CyclePiece(int delta);
    void TurnPiece();
    // Tab: turns the piece under the cursor when it has a facing, else the
    // chosen piece.
    void TurnAtCursor();
    void SetField(ZbGame::Editor::Field field, const std::string& text);
    // What is being typed in a field: held here until the field loses
    // focus, and committed (as one undo step) before any other action runs,
    // so a click on Save, a level change, Ctrl+S, F4 or leaving keeps it.
    void DraftField(ZbGame::Editor::Field field, const std::string& text);
    // The text a field shows: its draft while one is held, else the level's.
    std::string FieldText(ZbGame::Editor::Field field) const;
    void CommitFields();
    // A character the fonts cannot draw was typed and refused.
    void TellRefused() { Report(texts_.Get(EdText::CharRefused)); }
    void SetDifficulty(uint16_t difficulty);
    void ToggleInstructions() { instructionsShown_ = !instructionsShown_; }
    // The labels, warnings and instructions of the language now chosen.
    void LanguageChanged();
    // Starts the audit of the level as it stands, or cancels a running one.
    void StartAudit();
    bool AuditRunning() const { return audit_.Running(); }
    // A finished audit's report is about another board than the one shown:
    // the panel greys it and says so until Audit runs again.
    bool AuditStale() const;
    // Progress while the audit runs, then its result.
    std::vector<std::string> AuditLines() const;
    // The audit's best line for the board shown is known (a current report
    // with a best score).
    bool SolutionKnown() const;
    // Walks that line under test play, one step at a time; F4 or Escape
    // comes back to the board as it was.
    void ShowSolution();
    bool SolutionShown() const;
    void SolutionStep();
    void SolutionBack();
    void SolutionPlayRest();
    // "Best line: key 3 of 12." while the line is walked, else empty.
    std::string SolutionProgress() const;
    // The moves and shots of the test play, with the game's labels in the
    // language in use ("M: 2  S: 0", "C: 2  T: 0").
    std::string TestPlayCount() const;

    // Where am I, one line: the cell under the pointer while it is on the
    // board, else the cursor's, with its piece ("Pointer (3,4): Bricks").
    // `pointerFree`: no window of the interface holds the pointer (the
    // instructions box may lie over the board).
    std::string WhereLine(bool pointerFree = true) const;
    // The cell under the pointer, when it is on the board.
    std::optional<ZbGame::Editor::Cell> PointerCell() const { return pointer_; }
    // A cell named in a warning or the audit's report was clicked: the
    // cursor goes there and the board marks it until the next edit.
    void GoToCell(ZbGame::Editor::Cell cell);
    std::optional<ZbGame::Editor::Cell> MarkedCell() const { return marked_; }

    // The board tools. Each use that changes the board is one undo step;
    // what a tool could not do is told in the status line.
    enum class Tool : uint8_t { Pen, Rectangle, Flood, Select };
    void SetTool(Tool tool);
    Tool CurrentTool() const { return tool_; }
    // The region marked with Select (empty when none).
    const ZbGame::Editor::Region& Selection() const { return selection_; }
    // What a drag on the board marks now: the rectangle to fill, the region
    // being selected, or where the selection is being moved (empty when none).
    ZbGame::Editor::Region DragRegion() const;
    // A region is marked or being marked (Escape lets go of it first).
    bool Marking() const { return !selection_.Empty() || toolDrag_ != ToolDragKind::None; }
    void SelectAll();
    void DropSelection();
    void CopySelection();
    void CutSelection();
    // The clipboard with its top-left corner on the cursor.
    void Paste();
    bool CanPaste() const { return !clip_.Empty(); }
    // Ground in the selection.
    void ClearSelection();
    // The selection moved a cell, or with nothing selected the whole board
    // shifted (what leaves one edge comes in at the other).
    void MoveSelection(int dx, int dy);
    // The chosen piece round the selection, or round the board.
    void DrawBorder();
    void ClearBoard();
    void TurnBoard(ZbGame::Editor::Turn turn);

    // State for the panel.
    const ZbGame::Editor::LevelEditor& Level() const { return editor_; }
    const ZbGame::Editor::LevelSet& Set() const { return set_; }
    int Index() const { return index_; }  // 0-based; == Set().Count() for a new level
    bool IndexIsNew() const { return index_ >= set_.Count(); }
    bool Modified() const { return set_.Modified() || editor_.Modified() || IndexIsNew(); }
    uint8_t Selected() const { return selected_; }
    int CursorX() const { return cursorX_; }
    int CursorY() const { return cursorY_; }
    bool InstructionsShown() const { return instructionsShown_; }
    const std::string& Status() const { return status_; }
    const EditorTexts& Texts() const { return texts_; }
    // The warnings of the board as it stands, one line each.
    std::vector<std::string> Warnings() const;
    // What a sudden end of the session would lose: the level file as Save
    // would write it now, kept ready in `slot` of the session's end
    // (framework/core/SessionEndFiles.h) for "<level file>.unsaved"; the
    // slot is emptied when nothing is unsaved. Cheap while nothing changes.
    void KeepUnsavedReady(int slot);
    static constexpr const char* kUnsavedSuffix = ".unsaved";
    // What the end of the session tells on stderr, before the path.
    static constexpr const char* kUnsavedKeptText =
        "Zentrobox: the level editor's unsaved changes were kept in ";
    static constexpr const char* kUnsavedNotKeptText =
        "Zentrobox: the level editor's unsaved changes could not be kept in ";
    // " - [Editor]" while active (message 35), else empty.
    std::string TitleSuffix() const;
    // The legend name of a palette code, in the current language.
    std::string PieceName(uint8_t code) const;
    // The name and, for a piece with a facing, which way it faces: "Mirror,
    // facing up-left" (the label of the piece chosen).
    std::string PieceLabel(uint8_t code) const;

    // The palette's cells in client pixels (shared by drawing and clicks).
    struct PaletteCell {
        uint8_t code;
        int x, y, size;
    };
    std::vector<PaletteCell> PaletteCells() const;
    // The bottom edge of the palette (the panel's widgets start below it).
    int PaletteBottom() const;
    void SetDpi(int dpi) { dpi_ = dpi > 0 ? dpi : 96; }

private:
    void ShowBoard();
    void ForgetHistories();
    // Keeps the shown level's editor (its history) for when it comes back.
    void Park();
    void EditLevel(int index, const ZbGame::LevelRecord& record);
    // Puts the edited level into the set (a new level is inserted).
    void CommitLevel();
    bool BoardCell(float x, float y, int& cx, int& cy) const;
    void PlaceAt(int x, int y, uint8_t code);
    // The tools' side of the input; true when the key or click was theirs.
    bool ToolKey(int code, bool ctrl);
    bool ToolMouseDown(int cx, int cy);
    void ToolDrag(bool leftHeld, float x, float y);
    void EndToolDrag();
    // Shows the board after a tool and tells what it could not do.
    void Told(const ZbGame::Editor::ToolResult& result);
    // Unsaved changes: Yes saves, No drops them, Cancel stays; true to go on.
    bool ConfirmDropUnsaved();
    // Reads `path` into the editor; false (told, nothing changed) when it
    // cannot be read.
    bool OpenPath(const std::string& path);
    // `path` goes first on the recent list, in the settings too.
    void RememberFile(const std::string& path);
    void StoreRecent();
    void MoveCursor(int dx, int dy);
    std::string CellLine(const std::string& label, ZbGame::Editor::Cell cell) const;
    void Pick(int x, int y);
    void Report(const std::string& status)
    {
        status_ = status;
        savedShown_ = false;
    }
    bool ChoosePath(const std::string& title, std::string& path);
    // Asks before saving a level with a fault (no flag, no or several tank
    // starts, a tunnel without its partner); true to save.
    bool ConfirmFaults();
    std::string Message(int n) const;
    std::string BandName(uint16_t difficulty) const;

    // Levels inserted, deleted and moved are undo steps too. Each step keeps
    // the whole set as it was; it is undone when the level shown stands
    // where it stood just after the step (later board edits come first).
    struct SetState {
        ZbGame::Editor::LevelSet set;  // only its levels and scores are taken back
        int index = 0;
        ZbGame::Editor::LevelEditor editor;
        std::vector<std::optional<ZbGame::Editor::LevelEditor>> parked;
    };
    struct SetStep {
        SetState before;
        int afterIndex = 0;
        size_t afterPosition = 0;
    };
    SetState CurrentState() const;
    void RestoreState(SetState state);
    // Call before a set edit; `Done` after it.
    void PushSetStep();
    void SetStepDone();
    bool SetStepIsNext() const;
    std::vector<SetStep> setUndo_;
    std::vector<SetState> setRedo_;
    // The editors of the other levels of the file, with their histories
    // (one per level of the set; empty where the level was not edited).
    std::vector<std::optional<ZbGame::Editor::LevelEditor>> parked_;

    ShellContext& ctx_;
    const LanguageSelector& languages_;
    EditorTexts texts_;
    ZbGame::Editor::LevelSet set_;
    ZbGame::Editor::LevelEditor editor_;
    int index_ = 0;
    int levelBefore_ = 0;  // the game's level number when the editor started
    bool active_ = false;
    bool testPlaying_ = false;
    bool instructionsShown_ = false;
    bool dragging_ = false;
    Tool tool_ = Tool::Pen;
    ZbGame::Editor::Region selection_;
    ZbGame::Editor::BoardClip clip_;  // kept across levels and files
    enum class ToolDragKind : uint8_t {
        None,
        Rectangle,
        Select,
        Move
    } toolDrag_ = ToolDragKind::None;
    int anchorX_ = 0, anchorY_ = 0;  // where the tool's drag began
    int dragX_ = 0, dragY_ = 0;      // where it is now
    uint8_t selected_ = 4;           // solid block
    int cursorX_ = 7, cursorY_ = 7;
    // The last cell a drag placed on (the cursor stays where it began).
    ZbGame::Editor::Cell dragCell_;
    std::optional<ZbGame::Editor::Cell> pointer_;
    std::optional<ZbGame::Editor::Cell> marked_;
    bool solutionWonTold_ = false;
    ZbGame::Editor::RecentFiles recent_;
    int dpi_ = 96;
    std::string status_;
    bool savedShown_ = false;  // status_ says the file was saved
    std::vector<std::function<void(EditorSession&)>> posted_;
    struct Draft {
        bool held = false;
        std::string text;
    };
    Draft drafts_[3];  // Name, Author, Hint
    EditorAudit audit_;
    // What the file kept ready was last made from.
    struct Unsaved {
        bool kept = false;
        std::string path;
        uint64_t revision = 0;
        int index = -1, count = -1;
        ZbGame::LevelRecord record{};
    } unsaved_;
};

}  // namespace ZbApp
