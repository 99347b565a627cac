// Tank moves: the key log, turning, stepping and bumping.
#include <new>

#include "game/CZbox.h"

namespace ZbGame {

// Adds 10000 slots. The sum is made in 64 bits so that it cannot overflow before it is compared
// with the limit. On false, the log and its capacity are unchanged.
bool CZbox::GrowKeyLog()
{
    const int64_t grown = int64_t(keyLogCapacity) + 10000;
    if (grown > keyLogLimit)
        return false;
    try {
        keyLog.resize(static_cast<size_t>(grown), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    keyLogCapacity = static_cast<int32_t>(grown);
    return true;
}

void CZbox::AppendKey(uint8_t code)
{
    // A key that was refused leaves the redo steps in place.
    if (LogKey(code))
        ForgetRedo();
}

bool CZbox::LogKey(uint8_t code)
{
    if (!running || options.quickHelp)
        return false;
    if (keyLogLength < 0 || keyLogLength >= int32_t(keyLog.size()))
        return false;
    keyLog[static_cast<size_t>(keyLogLength)] = code;
    ++keyLogLength;
    // Growth happens right after the slot that fills the log: at a capacity of 10000, the key at
    // index 9999 makes it 20000, so the next key has room.
    if (keyLogLength >= keyLogCapacity && !GrowKeyLog()) {
        if (recording)
            H().RaiseEvent(GameEvent::SaveRecording);
        // Emptying the log also rewinds what was carried out of it, so the
        // tick and the click queue find a consistent log again.
        keyLogLength = 0;
        board.replayPos = 0;
    }
    return true;
}

void CZbox::CarryOutKey(uint8_t key)
{
    switch (key) {
    case KeyFire: FireTank(); break;
    case KeyLeft: TankAction(DirLeft); break;
    case KeyUp: TankAction(DirUp); break;
    case KeyRight: TankAction(DirRight); break;
    case KeyDown: TankAction(DirDown); break;
    default: break;
    }
}

void CZbox::TankAction(int d)
{
    // A key for another direction only turns the tank. Facing up, the first KeyRight turns it and
    // the second tries to step.
    if (d != board.tankDir) {
        board.tankDir = d;
        PlayGameSound(Snd::Turn);
        return;
    }
    const int dx = DirDx(d), dy = DirDy(d);
    if (CanEnter(board.tankX + dx, board.tankY + dy))
        MoveTank(dx, dy);
    else
        PlayGameSound(Snd::Head);
    if (iceFlag)
        StartTankSlide(dx, dy);
}

void CZbox::MoveTank(int dx, int dy)
{
    PlayGameSound(Snd::Move);
    // The snapshot precedes the count and the position, so it holds the board as it was before the
    // move.
    TakeSnapshot();
    ++board.moves;
    board.tankX += dx;
    board.tankY += dy;
    board.tankWaiting = 0;
    // OnBoard is tested first so that Object is not asked about a cell outside the board.
    if (!OnBoard(board.tankX, board.tankY) || !IsTunnel(Object(board.tankX, board.tankY)))
        return;
    // The exit is looked up in copies, and the tank takes it only when neither flag is set.
    // Without a partner it is destroyed; with a covered exit it stays on the entrance, marked as
    // waiting.
    int x = board.tankX, y = board.tankY;
    FindTunnelExit(x, y);
    if (tunnelNoPartner) {
        TankDestroyed();
    } else if (tunnelCovered) {
        board.tankWaiting = 1;
    } else {
        board.tankX = x;
        board.tankY = y;
    }
}

}  // namespace ZbGame
