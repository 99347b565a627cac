/*
 * Finds the rectangle of cells to keep in view after a death, by walking the beam backwards from
 * the tank.
 */
#include "game/LineOfFire.h"

#include "game/CZbox.h"

#include <algorithm>

namespace ZbGame {

CellSpan TankCell(const CZbox& game)
{
    // The tank can stand off the board; clamping gives the nearest edge cell.
    const int x = std::clamp(static_cast<int>(game.board.tankX), 0, kBoardSize - 1);
    const int y = std::clamp(static_cast<int>(game.board.tankY), 0, kBoardSize - 1);
    return {x, y, x, y};
}

CellSpan DeathCauseCells(const CZbox& game)
{
    CellSpan span = TankCell(game);
    const LaserBeam& beam = game.beam;
    if (!beam.active || beam.dir < DirUp || beam.dir > DirLeft)
        return span;
    const int dx = DirDx(beam.dir), dy = DirDy(beam.dir);
    // The beam stands on the cell before the one it entered.
    if (beam.x + dx != game.board.tankX || beam.y + dy != game.board.tankY)
        return span;
    // With the tank at (5,3), a leftward beam at (6,3) and a gun at (9,3), x runs 6 to 9 and the
    // span becomes columns 5 to 9.
    int x = beam.x, y = beam.y;
    while (OnBoard(x, y)) {
        span.left = std::min(span.left, x);
        span.right = std::max(span.right, x);
        span.top = std::min(span.top, y);
        span.bottom = std::max(span.bottom, y);
        if (!BeamCrossesFreely(game.Object(x, y)))
            break;
        x -= dx;
        y -= dy;
    }
    return span;
}

}  // namespace ZbGame
