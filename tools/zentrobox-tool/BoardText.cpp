/*
 * Renders a running game's board as plain text, a grid of cell tokens and a legend for the symbols
 * in it. Both halves use the same tank test, so an object under the tank is left out of the legend
 * too, unless it also lies elsewhere.
 */
#include "tools/zentrobox-tool/BoardText.h"

#include <algorithm>
#include <set>

#include "game/format/BoardNotation.h"

using namespace ZbGame;

namespace ZbTool {
namespace {

bool IsTankCell(const CZbox& game, int x, int y)
{
    return game.board.tankX == x && game.board.tankY == y;
}

}  // namespace

std::string BoardRows(const CZbox& game)
{
    std::string out;
    for (int y = 0; y < kBoardSize; ++y) {
        std::string row;
        for (int x = 0; x < kBoardSize; ++x) {
            std::string token = IsTankCell(game, x, y)
                                    ? TankToken(game.board.tankDir)
                                    : CellToken(game.board.objects[CellIndex(x, y)]);
            // A one- or two-character token fills three columns; "x1a" takes four and shifts the
            // rest of its row right. The last cell stays unpadded.
            if (x + 1 < kBoardSize) {
                token.resize(std::max<size_t>(token.size(), 2), ' ');
                token += ' ';
            }
            row += token;
        }
        out += row + "\n";
    }
    return out;
}

std::string BoardLegend(const CZbox& game)
{
    // The set drops duplicates and lists the codes in ascending order.
    std::set<int> codes;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            if (!IsTankCell(game, x, y))
                codes.insert(game.board.objects[CellIndex(x, y)]);
        }
    }
    static const char* const kFacing[] = {"?", "up", "right", "down", "left"};
    const int dir = game.board.tankDir;
    std::string out = "Legend:\n";
    std::string tank = TankToken(dir);
    tank.resize(4, ' ');
    // A facing outside 1..4 picks "?", which keeps the index inside the array.
    out += "  " + tank + "tank facing " + kFacing[dir >= 1 && dir <= 4 ? dir : 0] + "\n";
    for (int code : codes) {
        std::string token = CellToken(static_cast<uint8_t>(code));
        token.resize(std::max<size_t>(token.size() + 1, 4), ' ');
        std::string meaning(TokenMeaning(static_cast<uint8_t>(code)));
        if (meaning.empty())
            meaning = "object code " + std::to_string(code);
        out += "  " + token + meaning + "\n";
    }
    return out;
}

}  // namespace ZbTool
