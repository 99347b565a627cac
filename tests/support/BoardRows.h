// Boards for the tests, written in the board notation of
// game/format/BoardNotation.h: a row is tokens separated by blanks (". @ F #
// B % A^ M1 ^ C R1 I i T0 ..."), rows top to bottom; a row may stop early.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/GameTypes.h"

// Sixteen rows, the numbered ones given, the others empty.
std::vector<std::string> Rows(std::initializer_list<std::pair<int, std::string>> rows);

// The record of the rows: every cell not given holds `fill`. An unknown
// token fails the test and leaves ground.
ZbGame::LevelRecord LevelFromRows(const std::vector<std::string>& rows,
                                  uint8_t fill = ZbGame::ObjGround);
