#include "game/editor/BoardTools.h"

#include <algorithm>

namespace ZbGame::Editor {

namespace {

// A directed family's four codes in clockwise order: facing up, right,
// down, left for anti-tanks and movers; for mirrors the side they face,
// up-left, up-right, down-right, down-left (a clockwise quarter turn takes
// each to the next).
struct DirectedFamily {
    uint8_t first;
    bool mirror;
};
constexpr DirectedFamily kDirected[] = {
    {ObjAntiUp, false},
    {ObjMirror1, true},
    {ObjMoverUp, false},
    {ObjRotary1, true},
};

// The position (0..3) a flip takes position p to. Facings: 0 up, 1 right,
// 2 down, 3 left. Mirror sides: 0 up-left, 1 up-right, 2 down-right,
// 3 down-left.
int Flipped(int p, bool mirror, bool leftRight)
{
    if (mirror) {
        static constexpr int kLeftRight[] = {1, 0, 3, 2};
        static constexpr int kTopBottom[] = {3, 2, 1, 0};
        return leftRight ? kLeftRight[p] : kTopBottom[p];
    }
    static constexpr int kLeftRight[] = {0, 3, 2, 1};
    static constexpr int kTopBottom[] = {2, 1, 0, 3};
    return leftRight ? kLeftRight[p] : kTopBottom[p];
}

}  // namespace

Region RegionBetween(int x0, int y0, int x1, int y1)
{
    const int left = std::clamp(std::min(x0, x1), 0, kBoardSize - 1);
    const int right = std::clamp(std::max(x0, x1), 0, kBoardSize - 1);
    const int top = std::clamp(std::min(y0, y1), 0, kBoardSize - 1);
    const int bottom = std::clamp(std::max(y0, y1), 0, kBoardSize - 1);
    return {left, top, right - left + 1, bottom - top + 1};
}

uint8_t TurnedForBoard(uint8_t code, Turn turn)
{
    for (const DirectedFamily& f : kDirected) {
        if (code < f.first || code >= f.first + 4)
            continue;
        const int p = code - f.first;
        int to = p;
        switch (turn) {
        case Turn::FlipLeftRight: to = Flipped(p, f.mirror, true); break;
        case Turn::FlipTopBottom: to = Flipped(p, f.mirror, false); break;
        case Turn::RotateClockwise: to = (p + 1) % 4; break;
        case Turn::RotateAnticlockwise: to = (p + 3) % 4; break;
        }
        return uint8_t(f.first + to);
    }
    return code;
}

void TurnedCell(int x, int y, Turn turn, int& toX, int& toY)
{
    constexpr int last = kBoardSize - 1;
    switch (turn) {
    case Turn::FlipLeftRight: toX = last - x, toY = y; break;
    case Turn::FlipTopBottom: toX = x, toY = last - y; break;
    case Turn::RotateClockwise: toX = last - y, toY = x; break;
    case Turn::RotateAnticlockwise: toX = y, toY = last - x; break;
    }
}

}  // namespace ZbGame::Editor
