/*
 * Edits one level as a working record plus a list of full snapshots, so undo and redo copy a
 * stored record back instead of reversing an operation. Pen and field edits change the record and
 * then call Commit, which stores the snapshot. Region and board tools build their result on a
 * scratch board and hand it to TakeBoard, which drops it when nothing differs and otherwise
 * commits it as one step. A stroke lets successive pen edits share one snapshot. Between public
 * calls the snapshot at the current position equals the working record, and every new edit path
 * has to keep that true.
 */
#include "game/editor/LevelEditor.h"

#include <algorithm>
#include <cstring>

#include "game/editor/Palette.h"

namespace ZbGame::Editor {

namespace {
constexpr int kDefaultTankX = 7, kDefaultTankY = 15;

using Cells = uint8_t[kCellCount];

// The part of a region that lies on the board.
Region OnTheBoard(Region r)
{
    // Both edges are clipped before the size is worked out: x = -2 with w = 5 gives left 0 and
    // right 3, so a width of 3. A region wholly outside comes back as all zeros, which Empty()
    // reports and loops run over zero times.
    const int left = std::max(r.x, 0), top = std::max(r.y, 0);
    const int right = std::min(r.x + r.w, kBoardSize), bottom = std::min(r.y + r.h, kBoardSize);
    return right > left && bottom > top ? Region{left, top, right - left, bottom - top} : Region{};
}

// A tool fills with pieces of the palette; the tank start is placed on one cell.
bool FillsWith(uint8_t code)
{
    return IsPlaceable(code) && code != ObjTankStart;
}

// Puts `code` on a cell unless the cell holds a tank start.
void PutKeepingStart(uint8_t& cell, uint8_t code, ToolResult& result)
{
    // A start written over a start takes the else branch and isn't counted as kept.
    if (cell == ObjTankStart && code != ObjTankStart)
        ++result.startsKept;
    else
        cell = code;
}

void PasteInto(Cells& board, int x, int y, const BoardClip& clip, ToolResult& result)
{
    // Only a start that lands on the board counts. If the clip's start falls past the edge, the
    // level's own start must survive, so nothing is cleared.
    bool startLands = false;
    for (int i = 0; i < clip.w; ++i)
        for (int j = 0; j < clip.h; ++j)
            startLands = startLands || (clip.At(i, j) == ObjTankStart && OnBoard(x + i, y + j));
    // The level keeps one start: the one that comes replaces the others.
    if (startLands)
        for (uint8_t& c : board)
            if (c == ObjTankStart)
                c = ObjGround;
    for (int i = 0; i < clip.w; ++i)
        for (int j = 0; j < clip.h; ++j) {
            if (!OnBoard(x + i, y + j)) {
                ++result.cellsOffBoard;
                continue;
            }
            // When a start lands, the old ones are already ground here, so this keeps a start only
            // when the clip brings none; the clip's piece for that cell is then dropped and
            // counted.
            PutKeepingStart(board[CellIndex(x + i, y + j)], clip.At(i, j), result);
        }
}

}  // namespace

bool SameRecord(const LevelRecord& a, const LevelRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBoard(const LevelRecord& a, const LevelRecord& b)
{
    return std::memcmp(a.board, b.board, sizeof a.board) == 0;
}

LevelRecord EmptyLevel()
{
    // Zeroing the record makes every cell ground and leaves the texts and rating blank.
    LevelRecord r{};
    r.board[CellIndex(kDefaultTankX, kDefaultTankY)] = ObjTankStart;
    return r;
}

LevelEditor::LevelEditor() : LevelEditor(EmptyLevel()) {}

LevelEditor::LevelEditor(const LevelRecord& record) : record_(record), saved_(record)
{
    // The opening record is step 0, so history_ is never empty and position_ always names a valid
    // entry.
    history_.push_back(record_);
}

uint8_t LevelEditor::CodeAt(int x, int y) const
{
    // Cells beyond the edge read as solid, so callers may probe neighbours without a bounds check.
    return OnBoard(x, y) ? record_.board[CellIndex(x, y)] : uint8_t(ObjSolid);
}

void LevelEditor::Commit()
{
    // The first change of a stroke pushes a snapshot below; later ones overwrite it. That entry is
    // the last one, because Undo and Redo both end the stroke.
    if (inStroke_ && strokeChanged_) {
        history_[position_] = record_;  // the stroke's step grows
        return;
    }
    // Drops the steps that could still be redone: with 5 entries and position_ 2, entries 3 and 4
    // go and the new record becomes entry 3.
    history_.resize(position_ + 1);
    history_.push_back(record_);
    ++position_;
    if (inStroke_)
        strokeChanged_ = true;
}

PlaceResult LevelEditor::Place(int x, int y, uint8_t code)
{
    if (!OnBoard(x, y) || !IsPlaceable(code))
        return PlaceResult::Refused;
    uint8_t& cell = record_.board[CellIndex(x, y)];
    // Tested before the tank start refusal, so a start placed on the start is Unchanged, not
    // Refused.
    if (cell == code)
        return PlaceResult::Unchanged;
    if (cell == ObjTankStart)
        return PlaceResult::Refused;
    // Old starts are cleared before the cell is written; the other way round, this loop would wipe
    // the new one too.
    if (code == ObjTankStart)
        for (uint8_t& c : record_.board)
            if (c == ObjTankStart)
                c = ObjGround;
    cell = code;
    Commit();
    return PlaceResult::Placed;
}

PlaceResult LevelEditor::TurnPiece(int x, int y)
{
    if (!OnBoard(x, y))
        return PlaceResult::Refused;
    uint8_t& cell = record_.board[CellIndex(x, y)];
    const uint8_t turned = TurnedCode(cell);
    if (turned == cell)
        return PlaceResult::Unchanged;
    cell = turned;
    Commit();
    return PlaceResult::Placed;
}

bool LevelEditor::ClearBoard()
{
    // Only the board is replaced; texts and rating stay.
    LevelRecord cleared = record_;
    std::memcpy(cleared.board, EmptyLevel().board, sizeof cleared.board);
    if (SameRecord(cleared, record_))
        return false;
    record_ = cleared;
    Commit();
    return true;
}

bool LevelEditor::TakeBoard(const uint8_t (&board)[kCellCount])
{
    if (std::memcmp(board, record_.board, sizeof board) == 0)
        return false;
    std::memcpy(record_.board, board, sizeof record_.board);
    // A tool's use is a step of its own, even in the middle of a drag.
    const bool inStroke = inStroke_;
    // With the stroke flag off, Commit pushes a new entry instead of overwriting the drag's.
    // Beginning the stroke afresh afterwards makes the next pen change push as well, so it can't
    // overwrite the tool's step.
    inStroke_ = false;
    Commit();
    if (inStroke)
        BeginStroke();
    return true;
}

BoardClip LevelEditor::Copy(Region region) const
{
    // The clip takes the clipped size, so its corner is the first cell on the board, not the
    // corner asked for.
    const Region r = OnTheBoard(region);
    BoardClip clip{r.w, r.h, {}};
    clip.codes.reserve(size_t(r.w * r.h));
    for (int i = 0; i < r.w; ++i)
        for (int j = 0; j < r.h; ++j)
            clip.codes.push_back(record_.board[CellIndex(r.x + i, r.y + j)]);
    return clip;
}

ToolResult LevelEditor::Cut(Region region, BoardClip& clip)
{
    // Copied before anything is cleared, so the clip holds the tank start even though the board
    // keeps it.
    clip = Copy(region);
    const Region r = OnTheBoard(region);
    ToolResult result;
    Cells board;
    std::memcpy(board, record_.board, sizeof board);
    for (int i = 0; i < r.w; ++i)
        for (int j = 0; j < r.h; ++j)
            PutKeepingStart(board[CellIndex(r.x + i, r.y + j)], ObjGround, result);
    result.changed = TakeBoard(board);
    return result;
}

ToolResult LevelEditor::Paste(int x, int y, const BoardClip& clip)
{
    ToolResult result;
    // The code count must match w × h, since At() indexes codes without a check. A paste that
    // would miss the board entirely is refused as well.
    if (clip.Empty() || size_t(clip.w * clip.h) != clip.codes.size() ||
        OnTheBoard({x, y, clip.w, clip.h}).Empty()) {
        result.refused = true;
        return result;
    }
    Cells board;
    std::memcpy(board, record_.board, sizeof board);
    PasteInto(board, x, y, clip, result);
    result.changed = TakeBoard(board);
    return result;
}

ToolResult LevelEditor::FillCells(Region region, uint8_t code, bool edgeOnly)
{
    ToolResult result;
    const Region r = OnTheBoard(region);
    if (!FillsWith(code) || r.Empty()) {
        result.refused = true;
        return result;
    }
    Cells board;
    std::memcpy(board, record_.board, sizeof board);
    // With edgeOnly, a region one or two cells wide or high is filled completely; a 5 × 4 region
    // gets 14 of its 20 cells.
    for (int i = 0; i < r.w; ++i)
        for (int j = 0; j < r.h; ++j)
            if (!edgeOnly || i == 0 || j == 0 || i == r.w - 1 || j == r.h - 1)
                PutKeepingStart(board[CellIndex(r.x + i, r.y + j)], code, result);
    result.changed = TakeBoard(board);
    return result;
}

ToolResult LevelEditor::Fill(Region region, uint8_t code)
{
    return FillCells(region, code, false);
}

ToolResult LevelEditor::FloodFill(int x, int y, uint8_t code)
{
    ToolResult result;
    if (!FillsWith(code) || !OnBoard(x, y)) {
        result.refused = true;
        return result;
    }
    const uint8_t from = record_.board[CellIndex(x, y)];
    if (from == ObjTankStart) {
        result.startsKept = 1;
        return result;
    }
    // Without this return the loop below would never end, as filled cells would still match
    // `from`.
    if (from == code)
        return result;
    Cells board;
    std::memcpy(board, record_.board, sizeof board);
    std::vector<int> open{CellIndex(x, y)};
    // Cells are recoloured when pushed, not when popped, so each enters the stack at most once.
    board[CellIndex(x, y)] = code;
    while (!open.empty()) {
        const int at = open.back();
        open.pop_back();
        // Undoes CellIndex, which stores column by column: index 127 on the 16-cell board is
        // column 7, row 15.
        const int cx = at / kBoardSize, cy = at % kBoardSize;
        for (int d = DirUp; d <= DirLeft; ++d) {
            const int nx = cx + DirDx(d), ny = cy + DirDy(d);
            if (OnBoard(nx, ny) && board[CellIndex(nx, ny)] == from) {
                board[CellIndex(nx, ny)] = code;
                open.push_back(CellIndex(nx, ny));
            }
        }
    }
    result.changed = TakeBoard(board);
    return result;
}

ToolResult LevelEditor::Border(Region region, uint8_t code)
{
    return FillCells(region, code, true);
}

ToolResult LevelEditor::MoveRegion(Region region, int dx, int dy)
{
    ToolResult result;
    const Region r = OnTheBoard(region);
    // A move never pushes pieces off the board.
    if (r.Empty() || !OnBoard(r.x + dx, r.y + dy) ||
        !OnBoard(r.x + dx + r.w - 1, r.y + dy + r.h - 1)) {
        result.refused = true;
        return result;
    }
    const BoardClip clip = Copy(r);
    Cells board;
    std::memcpy(board, record_.board, sizeof board);
    // Written directly, not through PutKeepingStart, so a start inside the region leaves its old
    // cell. The clip has to be taken first, since source and target may overlap.
    for (int i = 0; i < r.w; ++i)
        for (int j = 0; j < r.h; ++j)
            board[CellIndex(r.x + i, r.y + j)] = ObjGround;  // its start goes with it
    PasteInto(board, r.x + dx, r.y + dy, clip, result);
    result.changed = TakeBoard(board);
    return result;
}

ToolResult LevelEditor::Shift(int dx, int dy)
{
    Cells board;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            // The remainder of a negative number is negative in C++, hence the second step: x = 2
            // with dx = -5 gives -3, then 13.
            const int tx = ((x + dx) % kBoardSize + kBoardSize) % kBoardSize;
            const int ty = ((y + dy) % kBoardSize + kBoardSize) % kBoardSize;
            board[CellIndex(tx, ty)] = record_.board[CellIndex(x, y)];
        }
    ToolResult result;
    result.changed = TakeBoard(board);
    return result;
}

ToolResult LevelEditor::TurnBoard(Turn turn)
{
    Cells board;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            int tx = x, ty = y;
            // Each source cell goes to a different target, so the uninitialised scratch board ends
            // up completely written. Position and code turn separately: clockwise, the piece at
            // (0, 0) moves to (15, 0) and its facing advances by one.
            TurnedCell(x, y, turn, tx, ty);
            board[CellIndex(tx, ty)] = TurnedForBoard(record_.board[CellIndex(x, y)], turn);
        }
    ToolResult result;
    result.changed = TakeBoard(board);
    return result;
}

void LevelEditor::BeginStroke()
{
    inStroke_ = true;
    strokeChanged_ = false;
}

void LevelEditor::EndStroke()
{
    inStroke_ = false;
    strokeChanged_ = false;
}

FieldResult LevelEditor::SetField(Field field, std::string_view text)
{
    LevelRecord changed = record_;
    // Written to a copy, so the stored record can be compared afterwards. The result is returned
    // even when the stored text stays the same and no step is made.
    FieldResult result = WriteField(changed, field, text);
    if (!SameRecord(changed, record_)) {
        record_ = changed;
        Commit();
    }
    return result;
}

bool LevelEditor::SetDifficulty(uint16_t difficulty)
{
    if (!IsStoredDifficulty(difficulty))
        return false;
    if (record_.difficulty != difficulty) {
        record_.difficulty = difficulty;
        Commit();
    }
    return true;
}

bool LevelEditor::Undo()
{
    if (!CanUndo())
        return false;
    // Ending the stroke first keeps the rest of a drag from overwriting the snapshot being
    // returned to.
    EndStroke();
    record_ = history_[--position_];
    return true;
}

bool LevelEditor::Redo()
{
    if (!CanRedo())
        return false;
    EndStroke();
    record_ = history_[++position_];
    return true;
}

bool LevelEditor::Modified() const
{
    // Compares contents, not history positions, so undoing back to the saved state, or redoing the
    // same edit by hand, counts as unmodified.
    return !SameRecord(record_, saved_);
}

void LevelEditor::MarkSaved()
{
    saved_ = record_;
}

BoardCheck LevelEditor::Check() const
{
    BoardCheck check;
    int tunnels[8] = {};
    // Walks columns first, in the same order as TankStart, so the last cell listed is the one
    // TankStart returns.
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (record_.board[CellIndex(x, y)] == ObjTankStart)
                check.tankStartCells.emplace_back(x, y);
    check.tankStarts = int(check.tankStartCells.size());
    for (uint8_t code : record_.board) {
        if (code == ObjTankStart)
            continue;
        if (code == ObjFlag)
            ++check.flags;
        else if (code > ObjThinIce)
            ++tunnels[TunnelId(code)];
    }
    for (int id = 0; id < 8; ++id) {
        // Colours on no cell or on exactly two cells are in order and go in neither list.
        if (tunnels[id] == 1)
            check.unpairedTunnels.push_back(id);
        else if (tunnels[id] > 2)
            check.crowdedTunnels.push_back(id);
    }
    return check;
}

bool LevelEditor::TankStart(int& x, int& y) const
{
    // The game takes the last start it visits (column by column).
    bool found = false;
    // Runs on without stopping at the first match, so later starts overwrite earlier ones. With no
    // start, x and y keep the caller's values.
    for (int cx = 0; cx < kBoardSize; ++cx)
        for (int cy = 0; cy < kBoardSize; ++cy)
            if (record_.board[CellIndex(cx, cy)] == ObjTankStart)
                x = cx, y = cy, found = true;
    return found;
}

}  // namespace ZbGame::Editor
