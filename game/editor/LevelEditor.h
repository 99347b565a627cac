// LevelEditor: one level being edited — its board codes, its texts and
// rating — with an unlimited history of edits to undo and redo.
//
// Board rules:
//   - one tank start: placing a tank start moves it; a piece placed on the
//     tank start is refused (the level would lose its start);
//   - tunnels belong together by colour; a colour that appears on exactly
//     one cell is reported by Check() as a warning, never refused;
//   - only palette codes are placed (tunnels as 64 + 2 × colour);
//   - the region and board tools (fill, flood fill, border, cut, paste,
//     move, shift, flip, rotate) never cover or remove a tank start: it
//     moves only where a tank start is placed (by the pen, a paste or a
//     move that carries one). Each tool's use is one step of the history.
// A loaded board is kept as it is, whatever it holds, until it is edited.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/GameTypes.h"
#include "game/editor/BoardTools.h"
#include "game/editor/LevelFields.h"

namespace ZbGame::Editor {

enum class PlaceResult { Placed, Unchanged, Refused };

// What a region or board tool did.
struct ToolResult {
    bool changed = false;
    // Nothing was done: a fill, flood fill or border with the tank start
    // (it is placed on one cell), or a move past the board's edge.
    bool refused = false;
    int startsKept = 0;     // tank-start cells the tool left as they were
    int cellsOffBoard = 0;  // cells of a paste beyond the board's edge, left out
};

struct BoardCheck {
    int tankStarts = 0;
    // Where they are (x, y), in the order the game reads the board: it
    // starts the tank on the last.
    std::vector<std::pair<int, int>> tankStartCells;
    int flags = 0;
    std::vector<int> unpairedTunnels;  // colours 0..7 found on exactly one cell
    std::vector<int> crowdedTunnels;   // colours found on three cells or more
    bool Clean() const
    {
        return tankStarts == 1 && flags > 0 && unpairedTunnels.empty() && crowdedTunnels.empty();
    }
};

class LevelEditor {
public:
    // An empty level: ground everywhere, the tank start at the bottom middle
    // (where the game puts a tank that has none), unrated, no texts.
    LevelEditor();
    explicit LevelEditor(const LevelRecord& record);

    const LevelRecord& Record() const { return record_; }
    uint8_t CodeAt(int x, int y) const;

    // Board edits. Each successful call is one step of the history, except
    // between BeginStroke and EndStroke (a drag), which make one step.
    PlaceResult Place(int x, int y, uint8_t code);
    // Turns the piece on (x, y) to its next facing (anti-tanks, mirrors,
    // rotary mirrors, tank movers); Unchanged for a piece without one.
    PlaceResult TurnPiece(int x, int y);
    // Ground everywhere and the tank start at the bottom middle.
    bool ClearBoard();

    // Region and board tools; each changing call is one step.
    BoardClip Copy(Region region) const;
    // Copies, then puts ground (a tank start stays until a paste moves it).
    ToolResult Cut(Region region, BoardClip& clip);
    // The clip with its top-left corner on (x, y); what lies beyond the
    // edge is left out and counted. A clip holding a tank start moves the
    // start there.
    ToolResult Paste(int x, int y, const BoardClip& clip);
    ToolResult Fill(Region region, uint8_t code);
    // The cells joined to (x, y), side by side, holding the same code.
    ToolResult FloodFill(int x, int y, uint8_t code);
    // The cells along the region's edge.
    ToolResult Border(Region region, uint8_t code);
    // The region's cells, tank start included, moved by (dx, dy); the cells
    // left behind become ground. Refused when the region would leave the board.
    ToolResult MoveRegion(Region region, int dx, int dy);
    // Every cell moved by (dx, dy); what leaves one edge comes in at the
    // other, so nothing is lost.
    ToolResult Shift(int dx, int dy);
    ToolResult TurnBoard(Turn turn);
    void BeginStroke();
    void EndStroke();

    // Text and rating edits; the result tells whether the text had to be
    // cut or mended. A text equal to the stored one is no step.
    FieldResult SetField(Field field, std::string_view text);
    std::string GetField(Field field) const { return ReadField(record_, field); }
    bool SetDifficulty(uint16_t difficulty);  // false for a value no level holds

    bool CanUndo() const { return position_ > 0; }
    // Where in its history the editor stands (0 = as it was opened).
    size_t HistoryPosition() const { return position_; }
    bool CanRedo() const { return position_ + 1 < history_.size(); }
    bool Undo();
    bool Redo();

    // Changed since the last MarkSaved (or since it was made).
    bool Modified() const;
    void MarkSaved();

    BoardCheck Check() const;
    // The tank start cell, or false when the board has none.
    bool TankStart(int& x, int& y) const;

private:
    void Commit();
    // Fill and Border: every cell of the region, or those along its edge.
    ToolResult FillCells(Region region, uint8_t code, bool edgeOnly);
    // Takes `board` as one step when it differs from the level's.
    bool TakeBoard(const uint8_t (&board)[kCellCount]);

    LevelRecord record_{};
    std::vector<LevelRecord> history_;  // history_[position_] == record_
    size_t position_ = 0;
    LevelRecord saved_{};
    bool inStroke_ = false;
    bool strokeChanged_ = false;
};

// Two records hold the same level (every byte).
bool SameRecord(const LevelRecord& a, const LevelRecord& b);
// Two records hold the same board (their texts and ratings may differ):
// what the audit looks at.
bool SameBoard(const LevelRecord& a, const LevelRecord& b);
// The empty level LevelEditor() starts with.
LevelRecord EmptyLevel();

}  // namespace ZbGame::Editor
