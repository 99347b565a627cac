// Undo ring, saved position and restart.
#include <algorithm>
#include <new>

#include "game/CZbox.h"

namespace ZbGame {

// clear() alone keeps a vector's room, so shrink_to_fit asks for it back. undoCapacity and
// undoIndex stay as they are: the slot functions test undoStore.size() and so treat a released
// store as empty.
void CZbox::ReleaseSessionMemory()
{
    keyLog.clear();
    keyLog.shrink_to_fit();
    undoStore.clear();
    undoStore.shrink_to_fit();
}

namespace {
constexpr int32_t kUndoMaxSlots = 10000;
constexpr int32_t kUndoStep = 200;
}  // namespace

// tankDir 0 marks a slot that holds no board; an index outside the store counts as empty too.
bool CZbox::UndoSlotEmpty(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(undoStore.size()))
        return true;
    return undoStore[static_cast<size_t>(slot)].tankDir == 0;
}

void CZbox::TakeSnapshot()
{
    // The index moves first, so after ResetUndo the first snapshot lands in slot 1. Slot 0 stays
    // empty until the ring wraps, and that stops Undo there.
    ++undoIndex;
    if (undoIndex >= undoCapacity) {
        const int32_t limit = std::min(undoGrowLimit, kUndoMaxSlots);
        bool grown = false;
        if (undoIndex < kUndoMaxSlots && undoCapacity + kUndoStep <= limit) {
            try {
                // With 200 slots, index 200 grows the store to 400. undoCapacity follows only once
                // resize has succeeded; on bad_alloc the ring wraps at its present size.
                undoStore.resize(static_cast<size_t>(undoCapacity + kUndoStep), BoardState{});
                undoCapacity += kUndoStep;
                grown = true;
            } catch (const std::bad_alloc&) {
            }
        }
        if (!grown) {
            // Wrapping: undoTop remembers the last slot in use, where Undo goes on after slot 0,
            // and the new snapshot overwrites the oldest.
            undoTop = undoIndex < kUndoMaxSlots ? undoIndex - 1 : kUndoMaxSlots - 1;
            undoIndex = 0;
        }
    }
    if (undoIndex >= 0 && undoIndex < static_cast<int32_t>(undoStore.size()))
        undoStore[static_cast<size_t>(undoIndex)] = board;
    H().EnableMenuItem(Command::Undo, true);
}

void CZbox::Undo()
{
    if (UndoSlotEmpty(undoIndex))
        return;
    const int32_t cutFrom = keyLogLength;
    board = undoStore[static_cast<size_t>(undoIndex)];
    StopAllMotion();
    keyLogLength = static_cast<int32_t>(
        std::min<uint32_t>(board.replayPos, static_cast<uint32_t>(keyLogCapacity - 1)));
    // The cut keys are kept for a redo; the log itself is cut as always.
    if (cutFrom > keyLogLength && cutFrom <= static_cast<int32_t>(keyLog.size())) {
        // With 12 keys logged and a snapshot taken at 9, keys 9 to 11 become one run.
        redoRuns.emplace_back(keyLog.begin() + keyLogLength, keyLog.begin() + cutFrom);
        H().EnableMenuItem(Command::Redo, true);
    }
    // Emptying the used slot keeps Undo from going round the ring twice.
    undoStore[static_cast<size_t>(undoIndex)].tankDir = 0;
    --undoIndex;
    if (undoIndex < 0)
        undoIndex = undoTop;
    ClearClickQueue();
    if (UndoSlotEmpty(undoIndex))
        H().EnableMenuItem(Command::Undo, false);
}

void CZbox::Redo()
{
    if (redoRuns.empty() || !running)
        return;
    // The latest undo is redone first. Its keys are only logged here, and the first one LogKey
    // refuses drops the rest of the run.
    const std::vector<uint8_t> run = std::move(redoRuns.back());
    redoRuns.pop_back();
    for (uint8_t key : run)
        if (!LogKey(key))
            break;
    if (redoRuns.empty())
        H().EnableMenuItem(Command::Redo, false);
}

void CZbox::ForgetRedo()
{
    if (redoRuns.empty())
        return;
    redoRuns.clear();
    H().EnableMenuItem(Command::Redo, false);
}

void CZbox::ResetUndo()
{
    undoCapacity = kUndoStep;
    undoStore.assign(static_cast<size_t>(undoCapacity), BoardState{});
    undoIndex = 0;
    ClearClickQueue();
}

void CZbox::SavePosition()
{
    savedPosition = board;
    savedPositionValid = true;
    H().EnableMenuItem(Command::RestorePosition, true);
}

void CZbox::RestorePosition()
{
    if (!savedPositionValid)
        return;
    board = savedPosition;
    // The runs continue the log that is being left, so they do not fit the restored position.
    ForgetRedo();
    keyLogLength = static_cast<int32_t>(
        std::min<uint32_t>(board.replayPos, static_cast<uint32_t>(keyLogCapacity - 1)));
    StopAllMotion();
    ClearClickQueue();
}

void CZbox::Restart()
{
    if (levelNumber < 1 && !testPlay)
        return;
    // Taken before the level is loaded, so that the restart itself can be undone.
    if (undoIndex > 0)
        TakeSnapshot();
    LoadBoardFromLevel();
    running = true;
    board.replayPos = 0;
    board.tankWaiting = 0;
    keyLogLength = 0;
    StopAllMotion();
    ClearClickQueue();
    drawing.crosshairCountdown = 5;
}

}  // namespace ZbGame
