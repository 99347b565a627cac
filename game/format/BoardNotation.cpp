/*
 * Converts between object bytes and short text tokens. CellToken tries the name table, then the
 * tunnels, then falls back to hex, and CodeFromToken undoes each of the three forms, so every byte
 * survives the trip to text and back. The reverse need not hold: x03 reads as 3, which is written
 * as ~. RowTokens only splits a row; it checks neither the number of tokens nor whether they are
 * known.
 */
#include "game/format/BoardNotation.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace ZbGame {
namespace {

// The position in kNamed is the object code, so entries cannot be reordered, and tokens must stay
// distinct because CodeFromToken takes the first match.
struct NamedCode {
    const char* token;
    const char* meaning;
};

// Indexed by object code 0..25.
constexpr std::array<NamedCode, 26> kNamed = {{
    {".", "ground"},
    {"@", "tank start"},
    {"F", "flag"},
    {"~", "water"},
    {"#", "solid block"},
    {"B", "movable block"},
    {"%", "bricks"},
    {"A^", "anti-tank facing up"},
    {"A>", "anti-tank facing right"},
    {"Av", "anti-tank facing down"},
    {"A<", "anti-tank facing left"},
    {"M1", "movable mirror, faces up-left (right->up, down->left)"},
    {"M2", "movable mirror, faces up-right (down->right, left->up)"},
    {"M3", "movable mirror, faces down-right (left->down, up->right)"},
    {"M4", "movable mirror, faces down-left (right->down, up->left)"},
    {"^", "tank mover up"},
    {">", "tank mover right"},
    {"v", "tank mover down"},
    {"<", "tank mover left"},
    {"C", "crystal block"},
    {"R1", "rotary mirror, faces up-left (right->up, down->left)"},
    {"R2", "rotary mirror, faces up-right (down->right, left->up)"},
    {"R3", "rotary mirror, faces down-right (left->down, up->right)"},
    {"R4", "rotary mirror, faces down-left (right->down, up->left)"},
    {"I", "ice"},
    {"i", "thin ice"},
}};

constexpr const char* kTunnelMeaning[8] = {
    "tunnel 0", "tunnel 1", "tunnel 2", "tunnel 3", "tunnel 4", "tunnel 5", "tunnel 6", "tunnel 7",
};

// Only the even codes 64 to 78 count: 64 is T0 and 78 is T7, while 65 keeps its exact value as
// x41.
bool IsCanonicalTunnel(uint8_t code)
{
    return code >= 64 && code <= 78 && (code & 1) == 0;
}

}  // namespace

std::string CellToken(uint8_t code)
{
    if (code < kNamed.size())
        return kNamed[code].token;
    if (IsCanonicalTunnel(code)) {
        std::string token(1, 'T');
        token += std::to_string((code - 64) / 2);
        return token;
    }
    // Room for the x, two digits and the terminator; %02x pads small values to the three
    // characters CodeFromToken expects.
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "x%02x", code);
    return buffer;
}

std::optional<uint8_t> CodeFromToken(std::string_view token)
{
    for (size_t i = 0; i < kNamed.size(); ++i) {
        if (token == kNamed[i].token)
            return static_cast<uint8_t>(i);
    }
    if (token.size() == 2 && token[0] == 'T' && token[1] >= '0' && token[1] <= '7') {
        return static_cast<uint8_t>(64 + 2 * (token[1] - '0'));
    }
    if (token.size() == 3 && token[0] == 'x') {
        unsigned value = 0;
        const char* end = token.data() + token.size();
        const auto [at, error] = std::from_chars(token.data() + 1, end, value, 16);
        // Requiring at == end refuses a token such as x1g, where parsing stops early. Two hex
        // digits give at most 255, so the cast loses nothing.
        if (error == std::errc() && at == end)
            return static_cast<uint8_t>(value);
    }
    return std::nullopt;
}

std::string_view TokenMeaning(uint8_t code)
{
    if (code < kNamed.size())
        return kNamed[code].meaning;
    if (IsCanonicalTunnel(code))
        return kTunnelMeaning[(code - 64) / 2];
    return {};
}

// The views point into row, so its text must outlive them.
std::vector<std::string_view> RowTokens(std::string_view row)
{
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < row.size()) {
        while (i < row.size() && (row[i] == ' ' || row[i] == '\t'))
            ++i;
        const size_t start = i;
        while (i < row.size() && row[i] != ' ' && row[i] != '\t')
            ++i;
        // Blanks at the end of a row leave i equal to start, and no empty token is added.
        if (i > start)
            tokens.push_back(row.substr(start, i - start));
    }
    return tokens;
}

std::string TankToken(int dir)
{
    switch (dir) {
    case 1: return "@^";
    case 2: return "@>";
    case 3: return "@v";
    case 4: return "@<";
    // Any other facing still gives a visible token. CodeFromToken accepts none of these
    // two-character forms.
    default: return "@?";
    }
}

}  // namespace ZbGame
