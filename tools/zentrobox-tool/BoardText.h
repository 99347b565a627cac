// The board of a running game as text: 16 rows of cell tokens with the
// tank drawn with its facing, and a legend of the symbols that occur.
#pragma once

#include <string>

#include "game/CZbox.h"

namespace ZbTool {

std::string BoardRows(const ZbGame::CZbox& game);
std::string BoardLegend(const ZbGame::CZbox& game);

}  // namespace ZbTool
