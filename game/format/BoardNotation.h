// The board notation: one short token per object code, tunnels by id, and
// an escape token "xHH" for any byte without a name. A row is 16 tokens
// separated by blanks. It is the one way boards are written as text: the
// text level format, zentrobox-tool's `show` and solver traces, and the
// tests' fixtures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZbGame {

// The token of a stored object code ("." ground, "T3" tunnel 3, "x1a" ...).
std::string CellToken(uint8_t code);
// The code of a token, or nothing for an unknown token.
std::optional<uint8_t> CodeFromToken(std::string_view token);
// What a named token stands for, for legends ("" for an escape token).
std::string_view TokenMeaning(uint8_t code);

// The tokens of a row, split at blanks (spaces and tabs).
std::vector<std::string_view> RowTokens(std::string_view row);

// The tank as `show` draws it: "@^", "@>", "@v", "@<" for facings 1..4.
std::string TankToken(int dir);

}  // namespace ZbGame
