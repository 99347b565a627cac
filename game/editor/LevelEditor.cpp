#include "game/editor/LevelEditor.h"

#include <cstring>

#include "game/editor/Palette.h"

namespace ZbGame::Editor {

namespace {
constexpr int kDefaultTankX = 7, kDefaultTankY = 15;
}

bool SameRecord(const LevelRecord& a, const LevelRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

LevelRecord EmptyLevel()
{
    LevelRecord r{};
    r.board[CellIndex(kDefaultTankX, kDefaultTankY)] = ObjTankStart;
    return r;
}

LevelEditor::LevelEditor() : LevelEditor(EmptyLevel()) {}

LevelEditor::LevelEditor(const LevelRecord& record) : record_(record), saved_(record)
{
    history_.push_back(record_);
}

uint8_t LevelEditor::CodeAt(int x, int y) const
{
    return OnBoard(x, y) ? record_.board[CellIndex(x, y)] : uint8_t(ObjSolid);
}

void LevelEditor::Commit()
{
    if (inStroke_ && strokeChanged_) {
        history_[position_] = record_;  // the stroke's step grows
        return;
    }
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
    if (cell == code)
        return PlaceResult::Unchanged;
    if (cell == ObjTankStart)
        return PlaceResult::Refused;
    if (code == ObjTankStart)
        for (uint8_t& c : record_.board)
            if (c == ObjTankStart)
                c = ObjGround;
    cell = code;
    Commit();
    return PlaceResult::Placed;
}

bool LevelEditor::ClearBoard()
{
    LevelRecord cleared = record_;
    std::memcpy(cleared.board, EmptyLevel().board, sizeof cleared.board);
    if (SameRecord(cleared, record_))
        return false;
    record_ = cleared;
    Commit();
    return true;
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
    for (int cx = 0; cx < kBoardSize; ++cx)
        for (int cy = 0; cy < kBoardSize; ++cy)
            if (record_.board[CellIndex(cx, cy)] == ObjTankStart)
                x = cx, y = cy, found = true;
    return found;
}

}  // namespace ZbGame::Editor
