// The region tools of the level editor, on plain boards: rectangles of
// cells, the clip a copy or cut takes, and the way each piece turns when
// the whole board is flipped or rotated. LevelEditor applies them as steps
// of its history.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/GameTypes.h"

namespace ZbGame::Editor {

// A rectangle of cells: (x, y) is its top-left cell, w × h its size.
struct Region {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    bool Contains(int cx, int cy) const { return cx >= x && cx < x + w && cy >= y && cy < y + h; }
    bool operator==(const Region&) const = default;
};
// The rectangle between two corner cells, in either order, cut to the board.
Region RegionBetween(int x0, int y0, int x1, int y1);
inline constexpr Region kWholeBoard{0, 0, kBoardSize, kBoardSize};

// Cells taken from a board: w × h codes, column by column as on the board
// (codes[i * h + j] is the cell i columns right and j rows down of the
// region's corner). It keeps the stored bytes as they are.
struct BoardClip {
    int w = 0, h = 0;
    std::vector<uint8_t> codes;
    bool Empty() const { return w <= 0 || h <= 0; }
    uint8_t At(int i, int j) const { return codes[std::size_t(i * h + j)]; }
};

// How the whole board turns.
enum class Turn : uint8_t { FlipLeftRight, FlipTopBottom, RotateClockwise, RotateAnticlockwise };

// The code a board byte becomes when the board turns: anti-tanks and tank
// movers face the turned way, mirrors and rotary mirrors reflect the
// turned way; every other code (the tank start, which always faces up, the
// tunnels and the other stored bytes) stays.
uint8_t TurnedForBoard(uint8_t code, Turn turn);
// Where cell (x, y) goes when the board turns.
void TurnedCell(int x, int y, Turn turn, int& toX, int& toY);

}  // namespace ZbGame::Editor
