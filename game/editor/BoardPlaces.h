// Places on the editor's board: the steps of the cell cursor, and the cell
// references "(x,y)" that the editor's lines write (warnings, the audit's
// pieces, the where-am-I line) and the panel finds again to make them
// point at their cells.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ZbGame::Editor {

struct Cell {
    int x = 0, y = 0;
    bool operator==(const Cell&) const = default;
};

// The cursor one step on (dx, dy): it stops at the board's edges.
Cell StepCursor(Cell at, int dx, int dy);

// "(x,y)", column first, as every line of the editor writes a cell.
std::string CellText(Cell cell);

// A cell reference inside a line: bytes [begin, end) are "(x,y)" with a
// cell of the board.
struct CellRef {
    size_t begin = 0, end = 0;
    Cell cell;
};
// Every reference to a board cell in `line`, in order; "(17,3)", "(a,b)"
// and other brackets are plain text.
std::vector<CellRef> FindCellRefs(std::string_view line);

}  // namespace ZbGame::Editor
