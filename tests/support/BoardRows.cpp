/*
 * Turns boards written as text into level records: Rows sets the numbered rows into a list of
 * sixteen, and LevelFromRows reads such a list token by token into the board cells.
 */
#include "tests/support/BoardRows.h"

#include <cstring>

#include <gtest/gtest.h>

#include "game/format/BoardNotation.h"

using namespace ZbGame;

std::vector<std::string> Rows(std::initializer_list<std::pair<int, std::string>> rows)
{
    std::vector<std::string> out(16);
    for (const auto& [y, text] : rows)
        out[static_cast<size_t>(y)] = text;
    return out;
}

LevelRecord LevelFromRows(const std::vector<std::string>& rows, uint8_t fill)
{
    LevelRecord record{};
    std::memset(record.board, fill, sizeof record.board);
    for (size_t y = 0; y < rows.size() && y < 16; ++y) {
        const std::vector<std::string_view> tokens = RowTokens(rows[y]);
        for (size_t x = 0; x < tokens.size() && x < 16; ++x) {
            const std::optional<uint8_t> code = CodeFromToken(tokens[x]);
            if (!code)
                ADD_FAILURE() << "unknown board token \"" << tokens[x] << "\" in row " << y;
            // ADD_FAILURE does not stop the test, so the loop goes on and one run reports all the
            // bad tokens of a board.
            record.board[CellIndex(static_cast<int>(x), static_cast<int>(y))] =
                code.value_or(ObjGround);
        }
    }
    return record;
}
