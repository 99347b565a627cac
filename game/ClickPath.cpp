// Mouse clicks: the click queue, aimed shots and the walk path search.
#include <cstdlib>

#include "game/CZbox.h"

namespace ZbGame {

namespace {

// Indexed by Direction, so the order must follow that enum: DirUp = 1 gives KeyUp, DirLeft = 4
// gives KeyLeft. Slot 0 stands for DirNone.
constexpr uint8_t kArrowOf[5] = {0, KeyUp, KeyRight, KeyDown, KeyLeft};
// One more than the longest possible path: 256 cells allow at most 255 steps, so no real distance
// equals it.
constexpr int kUnreached = 256;

// Neighbour order of the search and the walk: left, right, up, down.
constexpr int kNeighbourDx[4] = {-1, 1, 0, 0};
constexpr int kNeighbourDy[4] = {0, 0, -1, 1};
constexpr int kNeighbourDir[4] = {DirLeft, DirRight, DirUp, DirDown};

}  // namespace

void CZbox::QueueClick(int px, int py, int button)
{
    // The tile sizes are divisors below, so a layout without a size must leave here. Clicks during
    // the crosshair countdown are dropped, not kept for later.
    if (drawing.crosshairCountdown != 0 || layout.tileWidth <= 0 || layout.tileHeight <= 0)
        return;
    const int column = (px - layout.boardLeft) / layout.tileWidth;
    const int row = (py - layout.boardTop) / layout.tileHeight;
    if (!OnBoard(column, row))
        return;
    int kind;
    switch (button) {
    case 0: kind = 1; break;
    case 1: kind = 0; break;
    case 2: kind = 3; break;
    default: return;
    }
    clicks[clickWrite] = {column, row, kind};
    clickWrite = (clickWrite + 1) % 20;
}

// Turns one queued click into keys through AppendKey. False means no keys were added; true can
// also mean none, when a walk click hits the tank's own cell.
bool CZbox::ProcessClick(int index)
{
    if (index < 0 || index >= 20)
        return false;
    const ClickEntry click = clicks[index];
    const int tx = board.tankX, ty = board.tankY;
    if (!OnBoard(click.x, click.y) || !OnBoard(tx, ty))
        return false;

    if (click.kind != 1) {
        const int dx = click.x - tx, dy = click.y - ty;
        int wanted;
        // The longer axis decides and a tie goes to the vertical one: dx = 3, dy = -3 aims up.
        if (std::abs(dy) < std::abs(dx))
            wanted = dx <= 0 ? DirLeft : DirRight;
        else
            wanted = dy <= 0 ? DirUp : DirDown;
        if (wanted != board.tankDir)
            AppendKey(kArrowOf[wanted]);
        AppendKey(KeyFire);
        return true;
    }

    const uint8_t target = Object(click.x, click.y);
    // The clicked cell may be more than plain ground: the flag, tank movers, ice and tunnels pass
    // this test, though the cells on the way must be ground.
    if (!IsTunnel(target) && ((target >= 3 && target <= 14) || (target >= 19 && target <= 23)))
        return false;

    // Breadth-first from the target over plain ground; the tank's cell is
    // reached but not walked through. Same distances as relaxing by depth.
    for (int& d : distance)
        d = kUnreached;
    // One slot per cell is enough, because a cell gets its distance as it is queued and is then
    // not queued again.
    int queue[kCellCount];
    int head = 0, tail = 0;
    distance[CellIndex(click.x, click.y)] = 0;
    queue[tail++] = CellIndex(click.x, click.y);
    const int tankCell = CellIndex(tx, ty);
    while (head < tail) {
        const int cell = queue[head++];
        if (cell == tankCell)
            continue;
        const int cx = cell / kBoardSize, cy = cell % kBoardSize;
        for (int k = 0; k < 4; ++k) {
            const int nx = cx + kNeighbourDx[k], ny = cy + kNeighbourDy[k];
            if (!OnBoard(nx, ny))
                continue;
            const int n = CellIndex(nx, ny);
            // The tank's cell is let through whatever lies there, or a tank on ice or a mover
            // could not be reached.
            if (board.objects[n] != ObjGround && n != tankCell)
                continue;
            if (distance[n] != kUnreached)
                continue;
            distance[n] = distance[cell] + 1;
            queue[tail++] = n;
        }
    }
    if (distance[tankCell] == kUnreached)
        return false;

    int x = tx, y = ty, facing = board.tankDir;
    while (distance[CellIndex(x, y)] != 0) {
        const int d = distance[CellIndex(x, y)];
        int step = -1;
        for (int k = 0; k < 4; ++k) {
            const int nx = x + kNeighbourDx[k], ny = y + kNeighbourDy[k];
            // A neighbour one step nearer the target lies on a shortest path. Among equals the
            // first in neighbour order wins, so horizontal steps come before vertical ones.
            if (OnBoard(nx, ny) && distance[CellIndex(nx, ny)] == d - 1) {
                step = k;
                break;
            }
        }
        if (step < 0)
            break;  // cannot happen with consistent distances
        const int g = kNeighbourDir[step];
        // A change of direction costs an extra key, the turn before the move. Facing up with the
        // target two cells to the right gives KeyRight three times.
        if (g != facing)
            AppendKey(kArrowOf[g]);
        AppendKey(kArrowOf[g]);
        facing = g;
        x += kNeighbourDx[step];
        y += kNeighbourDy[step];
    }
    return true;
}

}  // namespace ZbGame
