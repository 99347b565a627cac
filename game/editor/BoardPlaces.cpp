#include "game/editor/BoardPlaces.h"

#include <algorithm>

#include "game/GameTypes.h"

namespace ZbGame::Editor {

Cell StepCursor(Cell at, int dx, int dy)
{
    return {std::clamp(at.x + dx, 0, kBoardSize - 1), std::clamp(at.y + dy, 0, kBoardSize - 1)};
}

std::string CellText(Cell cell)
{
    // Appended piece by piece: "(" + to_string(...) trips GCC 12's
    // -Wrestrict in the Release build.
    std::string text = "(";
    text += std::to_string(cell.x);
    text += ',';
    text += std::to_string(cell.y);
    text += ')';
    return text;
}

namespace {

// One or two digits at `at` making a number below the board's size.
bool ReadCoordinate(std::string_view s, size_t& at, int& value)
{
    const size_t start = at;
    value = 0;
    while (at < s.size() && at - start < 2 && s[at] >= '0' && s[at] <= '9')
        value = value * 10 + (s[at++] - '0');
    return at > start && value < kBoardSize;
}

}  // namespace

std::vector<CellRef> FindCellRefs(std::string_view line)
{
    std::vector<CellRef> refs;
    for (size_t open = line.find('('); open != std::string_view::npos;
         open = line.find('(', open + 1)) {
        size_t at = open + 1;
        Cell cell;
        if (!ReadCoordinate(line, at, cell.x) || at >= line.size() || line[at] != ',')
            continue;
        ++at;
        if (!ReadCoordinate(line, at, cell.y) || at >= line.size() || line[at] != ')')
            continue;
        refs.push_back({open, at + 1, cell});
        open = at;
    }
    return refs;
}

}  // namespace ZbGame::Editor
