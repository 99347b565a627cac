// LineOfFire — the cells that show why the tank was destroyed: its own
// cell and, when a beam hit it, the beam's last straight run back to the
// gun, mirror or block it came from. The shell keeps them in view while
// the death box is up.
#pragma once

namespace ZbGame {

class CZbox;

// Board cells, both corners included.
struct CellSpan {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const CellSpan&) const = default;
};

// The tank's cell alone.
CellSpan TankCell(const CZbox& game);
// The tank's cell and, while the beam that entered it is still in flight,
// every cell back along the beam up to and including the first one that
// does not let it pass (or the board's edge).
CellSpan DeathCauseCells(const CZbox& game);

}  // namespace ZbGame
