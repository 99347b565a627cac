// Things that move by themselves: the object mover, tunnels, forced tank
// moves, tank movers, the slide list and the tank slide.
//
// Sections: tunnels, MoveObject, tank pushes, slide list, per-tick advance.
#include "game/CZbox.h"
#include "game/ObjectTables.h"

namespace ZbGame {

// Tunnels --------------------------------------------------------------------
void CZbox::FindTunnelExit(int& x, int& y)
{
    // Both result flags are cleared first, because callers read them after the call and an old
    // answer would mislead them.
    tunnelCovered = false;
    tunnelNoPartner = false;
    if (!OnBoard(x, y)) {
        tunnelNoPartner = true;
        return;
    }
    const uint8_t t = Object(x, y);
    // The first other cell with the same code in row order is the exit. With equal tunnels at
    // (1,1), (5,1) and (3,4), entering at (3,4) or (5,1) leads to (1,1), and entering at (1,1)
    // leads to (5,1).
    for (int cy = 0; cy < kBoardSize; ++cy)
        for (int cx = 0; cx < kBoardSize; ++cx)
            if ((cx != x || cy != y) && Object(cx, cy) == t) {
                x = cx;
                y = cy;
                return;
            }
    // No open partner is left, so look for one buried under an object. Then x and y stay at the
    // entrance and whatever entered waits there. A partner whose floor carries the waiting bit
    // does not equal t and is not counted.
    for (int cy = 0; cy < kBoardSize; ++cy)
        for (int cx = 0; cx < kBoardSize; ++cx)
            if ((cx != x || cy != y) && Floor(cx, cy) == t) {
                tunnelCovered = true;
                return;
            }
    tunnelNoPartner = true;
}

// MoveObject -----------------------------------------------------------------
void CZbox::MoveObject(int x, int y, int dx, int dy, int sound)
{
    if (!OnBoard(x, y) || !OnBoard(x + dx, y + dy))
        return;
    // The object is read before its cell is vacated, since the steps below overwrite that cell,
    // and with a zero step it is also the destination.
    const uint8_t c = Object(x, y);
    const uint8_t s = ObjectSprite(x, y);
    const uint8_t u = Floor(x, y);

    // 1. Vacate the source cell.
    if (!IsTunnel(u)) {
        Object(x, y) = u;
        Floor(x, y) = 0;
        ObjectSprite(x, y) = FloorSprite(x, y);
    } else {
        // Bit 0 of a tunnel code in the floor layer marks an object that waits for its partner to
        // open. Moving off this tunnel opens it, so the board is searched for such a waiter.
        const uint8_t waiting = static_cast<uint8_t>(u | 1);
        int wx = -1, wy = -1;
        for (int cy = 0; cy < kBoardSize && wx < 0; ++cy)
            for (int cx = 0; cx < kBoardSize; ++cx)
                if ((cx != x || cy != y) && Floor(cx, cy) == waiting) {
                    wx = cx;
                    wy = cy;
                    break;
                }
        if (wx >= 0) {
            // The object waiting at the partner comes out here.
            Object(x, y) = Object(wx, wy);
            ObjectSprite(x, y) = ObjectSprite(wx, wy);
            // The cell the waiter leaves becomes an open tunnel again, without the waiting bit.
            // Floor(x, y) is left alone, because the object that came out now stands on this
            // tunnel.
            Object(wx, wy) = static_cast<uint8_t>(Floor(wx, wy) & ~1);
            Floor(wx, wy) = 0;
            ObjectSprite(wx, wy) = FloorSprite(wx, wy);
        } else {
            const uint8_t tunnel = static_cast<uint8_t>(u & ~1);
            Object(x, y) = tunnel;
            Floor(x, y) = 0;
            ObjectSprite(x, y) = FloorSprite(x, y);
            if (board.tankWaiting && OnBoard(board.tankX, board.tankY) &&
                Object(board.tankX, board.tankY) == tunnel) {
                // The waiting tank comes out; its step costs no move and
                // leaves no undo step of its own.
                --board.moves;
                MoveTank(0, 0);
                --undoIndex;
                // The undo index wraps around: a step back from slot 0 lands on undoTop.
                if (undoIndex < 0)
                    undoIndex = undoTop;
            }
        }
    }

    // 2. Destination.
    int nx = x + dx, ny = y + dy;
    if (IsTunnel(Object(nx, ny))) {
        // nx and ny become the exit cell, or stay at the entrance if the partner is covered. With
        // no partner the object is gone, since its source cell has already been vacated.
        FindTunnelExit(nx, ny);
        if (tunnelNoPartner)
            return;  // swallowed, no sound
    } else {
        // Without this reset, a flag left by an earlier search would put the waiting bit on an
        // ordinary floor code.
        tunnelCovered = false;
    }

    // 3. Whatever lies there becomes the floor under the object.
    Floor(nx, ny) = static_cast<uint8_t>(Object(nx, ny) | (tunnelCovered ? 1 : 0));
    FloorSprite(nx, ny) = ObjectSprite(nx, ny);

    // 4./5. Water swallows the object; a block becomes a bridge.
    if (Object(nx, ny) == ObjWater) {
        sound = Snd::Sink;
        // A block leaves ground with the bridge sprite in both layers, so the cell can be entered
        // from then on. Any other object is not written back, and the water stays.
        if (c == ObjBlock) {
            Object(nx, ny) = ObjGround;
            Floor(nx, ny) = 0;
            ObjectSprite(nx, ny) = kBridgeSprite;
            FloorSprite(nx, ny) = kBridgeSprite;
        }
    } else {
        Object(nx, ny) = c;
        ObjectSprite(nx, ny) = s;
    }
    PlayGameSound(sound);
}

// Tank pushes -------------------------------------------------------------------
void CZbox::PushTank(int dx, int dy, bool mayStartSlide)
{
    board.tankX += dx;
    board.tankY += dy;
    // The tank is kept as coordinates and not in the object layer, so a tunnel shows directly
    // under it. A covered partner leaves the tank on the entrance with tankWaiting set, and
    // MoveObject releases it when that partner opens.
    if (OnBoard(board.tankX, board.tankY) && IsTunnel(Object(board.tankX, board.tankY))) {
        int x = board.tankX, y = board.tankY;
        FindTunnelExit(x, y);
        board.tankX = x;
        board.tankY = y;
        if (tunnelNoPartner)
            TankDestroyed();
        else if (tunnelCovered)
            board.tankWaiting = 1;
    }
    movedByForce = true;
    // iceFlag is not computed here. A caller passing mayStartSlide must have it describe the cell
    // being entered before the call.
    if (mayStartSlide && iceFlag)
        StartTankSlide(dx, dy);
    CheckAntiTanks();
}

void CZbox::ApplyTankMover()
{
    if (!OnBoard(board.tankX, board.tankY))
        return;
    const uint8_t c = Object(board.tankX, board.tankY);
    if (c < ObjMoverUp || c > ObjMoverLeft)
        return;
    // The four mover codes run in the same order as the directions, which start at 1, so
    // ObjMoverUp gives 1 and the next code gives 2. If the way is blocked, the tank just stays on
    // the mover.
    const int d = c - ObjMoverUp + 1;
    if (CanEnter(board.tankX + DirDx(d), board.tankY + DirDy(d)))
        PushTank(DirDx(d), DirDy(d), true);
}

void CZbox::StartTankSlide(int dx, int dy)
{
    // Starts from the tank's current cell, so PushTank calls it after moving the tank and after a
    // tunnel has changed its position.
    tankSlide = {board.tankX, board.tankY, dx, dy, 1};
}

void CZbox::StopAllMotion()
{
    slideCount = 0;
    tankSlide.active = 0;
}

// Slide list ----------------------------------------------------------------------
void CZbox::AddSlide(const SlideEntry& entry)
{
    if (slideCount < 0)
        slideCount = 0;
    if (slideCount >= 15)
        return;
    // Entries live in slots 1..15 and slot 0 is unused. A cell has one entry at most: a second
    // push of the same object replaces its direction instead of moving it twice per tick.
    for (int i = 1; i <= slideCount; ++i)
        if (slides[i].x == entry.x && slides[i].y == entry.y) {
            slides[i] = entry;
            return;
        }
    slides[++slideCount] = entry;
}

void CZbox::RemoveSlide(int i)
{
    // Callers pass an existing entry; the bounds only keep the array safe.
    if (i < 1 || i > 15)
        return;
    // Later entries move down one slot and keep their order, which lets AdvanceSlides remove
    // entries while it walks the list backwards.
    for (int k = i; k < slideCount && k < 15; ++k)
        slides[k] = slides[k + 1];
    --slideCount;
}

void CZbox::RemoveSlideAt(int x, int y)
{
    for (int i = slideCount; i >= 1; --i)
        if (slides[i].x == x && slides[i].y == y) {
            RemoveSlide(i);
            return;
        }
}

// Per-tick advance ----------------------------------------------------------------
void CZbox::AdvanceSlides()
{
    // Runs from the end because removing entry i shifts only entries that were already advanced.
    // The test below covers a list that became shorter than i during the loop.
    for (int i = slideCount; i >= 1; --i) {
        if (i > slideCount)
            continue;
        const SlideEntry e = slides[i];
        if (!OnBoard(e.x, e.y)) {
            RemoveSlide(i);
            continue;
        }
        // Thin ice breaks as the object leaves it. This must come before MoveObject, which lifts
        // the floor code into the object layer, so the vacated cell shows water.
        if (Floor(e.x, e.y) == ObjThinIce) {
            Floor(e.x, e.y) = ObjWater;
            FloorSprite(e.x, e.y) = kWaterSprite;
        }
        const int nx = e.x + e.dx, ny = e.y + e.dy;
        bool moved = false;
        if (OnBoard(nx, ny)) {
            iceFlag = IsIce(Object(nx, ny));
            // The shared flag can be rewritten by the calls below, so the local copy decides
            // whether the slide goes on.
            const bool enteredIce = iceFlag;
            if (IsEnterableCode(Object(nx, ny)) && (nx != board.tankX || ny != board.tankY)) {
                MoveObject(e.x, e.y, e.dx, e.dy, Snd::Push2);
                CheckAntiTanks();
                moved = true;
                // The check may have run the death flow, whose undo or
                // restart empties the list: go on only while entry i exists.
                if (i <= slideCount) {
                    slides[i].x = nx;
                    slides[i].y = ny;
                    if (!enteredIce)
                        RemoveSlide(i);
                }
            }
        }
        if (!moved) {
            // A blocked object on ice that just broke is moved by a zero step: MoveObject uncovers
            // the water and drops the object into it, so a block becomes a bridge on the spot.
            if (Floor(e.x, e.y) == ObjWater)
                MoveObject(e.x, e.y, 0, 0, 0);
            RemoveSlide(i);
            CheckAntiTanks();
        }
    }
}

void CZbox::AdvanceTankSlide()
{
    const int x = tankSlide.x, y = tankSlide.y;
    // Here the ice is in the object layer, since the tank itself is not stored on the board. If
    // the tank cannot move on, it is left over water, which CheckTankCell then treats as its
    // destruction.
    if (OnBoard(x, y) && Object(x, y) == ObjThinIce) {
        Object(x, y) = ObjWater;
        ObjectSprite(x, y) = kWaterSprite;
    }
    const int nx = x + tankSlide.dx, ny = y + tankSlide.dy;
    if (OnBoard(nx, ny)) {
        iceFlag = IsIce(Object(nx, ny));
        const bool enteredIce = iceFlag;
        if (IsEnterableCode(Object(nx, ny))) {
            // Passes false because this slide is already running and is updated just below. It
            // goes on only while the entered cell was ice.
            PushTank(tankSlide.dx, tankSlide.dy, false);
            tankSlide.x = nx;
            tankSlide.y = ny;
            if (enteredIce)
                return;
        }
    }
    tankSlide.active = 0;
}

}  // namespace ZbGame
