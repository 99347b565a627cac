// Where things lie on the 384 x 384 title picture, shared by the game that
// draws over it and the generator that paints it. The picture fills the
// board, so one tile is 24 picture pixels.
#pragma once

#include <array>

namespace ZbGame {

namespace TitleLayout {

inline constexpr int kSize = 384;
inline constexpr int kTile = 24;

// The 16 legend sprites, 4 per row, drawn by the game at (3 + 96 column,
// 192 + 48 row).
inline constexpr std::array<int, 16> kLegendSprites = {4,  6,  1,  9,  56, 57, 33, 19,
                                                       16, 13, 14, 45, 15, 55, 21, 47};

// The opening screen's call to action ("Click the board to go on ... F2 ...")
// is written from row kStartLineText and, with its shadow, stays inside
// rows [kStartLineTop, kStartLineBottom). Rows [kPlainTop, kPlainBottom)
// below it hold nothing but the background, so quick help can stretch them
// over the line.
inline constexpr int kStartLineText = 152;
inline constexpr int kStartLineTop = 150, kStartLineBottom = 176;
inline constexpr int kPlainTop = 176, kPlainBottom = 182;

}  // namespace TitleLayout

}  // namespace ZbGame
