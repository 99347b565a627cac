// The laser: firing, one step of the beam, what each cell does to it, the
// reflection table and the drawn segments.
#include "game/CZbox.h"
#include "game/ObjectTables.h"

namespace ZbGame {

namespace {

bool IsMirrorCode(uint8_t c)
{
    return (c >= ObjMirror1 && c <= ObjMirror4) || (c >= ObjRotary1 && c <= ObjRotary4);
}

// New direction after a reflection; 0 when this side does not reflect.
int Reflect(uint8_t c, int d)
{
    // Needs a code that passes IsMirrorCode. Fixed and rotary mirrors share one table: ObjMirror3
    // and ObjRotary3 both give kind 2.
    const int kind = c >= ObjRotary1 ? c - ObjRotary1 : c - ObjMirror1;  // 0..3
    switch (kind) {
    // d is the direction of travel, not the side hit. Each kind holds one path and its reverse:
    // here right turns to up, and down turns to left.
    case 0: return d == DirRight ? DirUp : d == DirDown ? DirLeft : 0;
    case 1: return d == DirDown ? DirRight : d == DirLeft ? DirUp : 0;
    case 2: return d == DirLeft ? DirDown : d == DirUp ? DirRight : 0;
    case 3: return d == DirRight ? DirDown : d == DirUp ? DirLeft : 0;
    default: return 0;
    }
}

// A beam steps at most this often within one call; a beam caught in a
// loop of moving mirrors must not stall the program.
constexpr int kMaxRepeatsPerStep = 4 * kCellCount;

}  // namespace

void CZbox::FireTank()
{
    // The snapshot precedes the shot count, so undoing the shot also takes back the count.
    TakeSnapshot();
    ++board.shots;
    StartBeam(board.tankX, board.tankY, board.tankDir, true);
}

void CZbox::StartBeam(int x, int y, int dir, bool fromTank)
{
    // The beam starts on the shooter's own cell. The StepBeam call below moves it to the neighbour
    // first, so the shooter is not tested against its own shot; a neighbour that stops the beam
    // leaves drawn at 0.
    beam.x = x;
    beam.y = y;
    beam.dir = dir;
    beam.drawn = 0;
    beam.active = 1;
    PlayGameSound(fromTank ? Snd::Fire : Snd::Anti2);
    beam.colour = fromTank ? kTankBeamColour : kAntiTankBeamColour;
    beam.fromTank = fromTank ? 1 : 0;
    StepBeam();
}

// Moves the beam one cell per call, or more while it lands on mirrors that are themselves sliding.
// EnterCell decides: true moves the beam there and sets its segments, false ends it.
void CZbox::StepBeam()
{
    beam.turned = 0;
    int repeats = 0;
    do {
        beam.again = 0;
        // Catches a direction outside the four, such as Reflect's 0, before it is turned into a
        // step.
        if (beam.dir < DirUp || beam.dir > DirLeft) {
            beam.active = 0;
            return;
        }
        const int dx = DirDx(beam.dir), dy = DirDy(beam.dir);
        if (EnterCell(beam.x + dx, beam.y + dy, dx, dy)) {
            beam.x += dx;
            beam.y += dy;
            const int w = layout.tileWidth, h = layout.tileHeight, i = layout.beamInset,
                      half = w / 2;
            // With 32-pixel tiles, inset 10 and the board at 16, a beam going up through column 3
            // has px 112 and is drawn from 122 to 134 across.
            const int px = layout.boardLeft + beam.x * w, py = layout.boardTop + beam.y * h;
            const uint8_t c = Object(beam.x, beam.y);
            if (IsMirrorCode(c)) {
                const int oldDir = beam.dir;
                // EnterCell admits a beam to a mirror only when Reflect gives a direction, so the
                // result is not 0 here and the defaults below mean left.
                beam.dir = Reflect(c, oldDir);
                // The lit half is the one the beam came through: going up it enters from below, so
                // the lower half is drawn.
                switch (oldDir) {  // incoming half
                case DirUp: beam.segment1 = {px + i, py + half, px + w - i, py + h}; break;
                case DirRight: beam.segment1 = {px, py + i, px + half, py + h - i}; break;
                case DirDown: beam.segment1 = {px + i, py, px + w - i, py + half}; break;
                default: beam.segment1 = {px + half, py + i, px + w, py + h - i}; break;
                }
                switch (beam.dir) {  // outgoing half
                case DirUp: beam.segment2 = {px + i, py, px + w - i, py + half}; break;
                case DirRight: beam.segment2 = {px + half, py + i, px + w, py + h - i}; break;
                case DirDown: beam.segment2 = {px + i, py + half, px + w - i, py + h}; break;
                default: beam.segment2 = {px, py + i, px + half, py + h - i}; break;
                }
                beam.turned = 1;
                PlayGameSound(Snd::Deflect);
                // On a sliding mirror the beam goes on within this call instead of resting there
                // until the next. Entries start at slides[1].
                for (int k = 1; k <= slideCount; ++k)
                    if (slides[k].active && slides[k].x == beam.x && slides[k].y == beam.y)
                        beam.again = 1;
            } else if (beam.dir == DirUp || beam.dir == DirDown) {
                beam.segment1 = {px + i, py, px + w - i, py + h};
            } else {
                beam.segment1 = {px, py + i, px + w, py + h - i};
            }
            beam.drawn = 1;
        } else {
            beam.active = 0;
            if (running || fastReplay)
                CheckAntiTanks();
            // The shot may have opened the way for a tank standing on a mover. Setting
            // movedByForce makes AtRest false, which holds back the next key. ObjMoverUp gives
            // direction 1, ObjMoverLeft 4.
            const int tx = board.tankX, ty = board.tankY;
            if (OnBoard(tx, ty)) {
                const uint8_t c = Object(tx, ty);
                if (c >= ObjMoverUp && c <= ObjMoverLeft) {
                    const int d = c - ObjMoverUp + 1;
                    const int nx = tx + DirDx(d), ny = ty + DirDy(d);
                    if (OnBoard(nx, ny) && CanEnter(nx, ny))
                        movedByForce = true;
                }
            }
        }
    } while (beam.again && ++repeats < kMaxRepeatsPerStep);
}

// Applies the beam's effect to the cell ahead. True means the beam passes onto it; false means it
// ends here, with any push, turn or destruction already done.
bool CZbox::EnterCell(int x, int y, int dx, int dy)
{
    if (!OnBoard(x, y))
        return false;
    // The tank is not among the board's objects, so it is tested separately and first. Its own
    // reflected beam destroys it too.
    if (x == board.tankX && y == board.tankY) {
        TankDestroyed();
        return false;
    }
    // CanEnter sets this flag as a side effect and the end of this method reads it. A value left
    // from an earlier call would start a slide where nothing was pushed.
    iceFlag = false;
    const int d = beam.dir;
    const uint8_t c = Object(x, y);
    if (IsTunnel(c) || BeamCrossesFreely(c))
        return true;

    int pushSound = 0;        // non-zero: the object is pushed with this sound
    uint8_t destroyedAs = 0;  // non-zero: an anti-tank is destroyed, this sprite
    switch (c) {
    case ObjSolid: PlayGameSound(Snd::Laser2); break;
    case ObjBlock: pushSound = Snd::Push1; break;
    case ObjBricks:
        Object(x, y) = ObjGround;
        ObjectSprite(x, y) = kGroundSprite;
        PlayGameSound(Snd::Bricks);
        break;
    // A gun is destroyed only by a beam coming straight at its front: one facing up by a beam
    // going down (dy 1). From the other three sides it is pushed.
    case ObjAntiUp:
        if (dy == 1)
            destroyedAs = kDeadAntiUpSprite;
        else
            pushSound = Snd::Push3;
        break;
    case ObjAntiRight:
        if (dx == -1)
            destroyedAs = kDeadAntiRightSprite;
        else
            pushSound = Snd::Push3;
        break;
    case ObjAntiDown:
        if (dy == -1)
            destroyedAs = kDeadAntiDownSprite;
        else
            pushSound = Snd::Push3;
        break;
    case ObjAntiLeft:
        if (dx == 1)
            destroyedAs = kDeadAntiLeftSprite;
        else
            pushSound = Snd::Push3;
        break;
    case ObjMirror1:
    case ObjMirror2:
    case ObjMirror3:
    case ObjMirror4:
        if (Reflect(c, d) != 0)
            return true;
        pushSound = Snd::Push2;
        break;
    case ObjRotary1:
    case ObjRotary2:
    case ObjRotary3:
    case ObjRotary4: {
        if (Reflect(c, d) != 0)
            return true;
        // Hit from a side that does not reflect, a rotary mirror turns to the next code:
        // ObjRotary2 becomes ObjRotary3, and ObjRotary4 wraps to ObjRotary1.
        const uint8_t turned = static_cast<uint8_t>(c == ObjRotary4 ? ObjRotary1 : c + 1);
        Object(x, y) = turned;
        ObjectSprite(x, y) = StartingSprite(turned);
        PlayGameSound(Snd::Rotate);
        break;
    }
    default: break;
    }

    if (destroyedAs != 0) {
        // A slide entry on this cell stays: a sliding gun slides on as a block.
        Object(x, y) = ObjSolid;
        // The sprite still shows the wrecked gun while the code is solid, so later beams stop here
        // without pushing it.
        ObjectSprite(x, y) = destroyedAs;
        PlayGameSound(Snd::Anti1);
        return false;
    }
    if (pushSound != 0) {
        if (CanEnter(x + dx, y + dy))
            MoveObject(x, y, dx, dy, pushSound);
        else
            PlayGameSound(Snd::Laser2);
    }
    // The old slide goes before a new one is added, even when the push was blocked. A block pushed
    // right from (4,7) onto ice gets the entry {5, 7, 1, 0, 1}, at its new cell.
    RemoveSlideAt(x, y);
    if (iceFlag)
        AddSlide({x + dx, y + dy, dx, dy, 1});
    return false;
}

}  // namespace ZbGame
