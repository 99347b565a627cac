// The readable cell symbols shared by the text level format, `show` and
// the solver's traces: one short token per object code, tunnels by id, and
// an escape token "xHH" for any byte without a name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZbTool {

// The token of a stored object code ("." ground, "T3" tunnel 3, "x1a" ...).
std::string CellToken(uint8_t code);
// The code of a token, or nothing for an unknown token.
std::optional<uint8_t> CodeFromToken(std::string_view token);
// What a named token stands for, for legends ("" for an escape token).
std::string_view TokenMeaning(uint8_t code);

// The tank as `show` draws it: "@^", "@>", "@v", "@<" for facings 1..4.
std::string TankToken(int dir);

}  // namespace ZbTool
