/*
 * Reads the fixed columns of a menu-item line into up to three positions and the text after them.
 * Separator columns 2, 5 and 8 are skipped without a check.
 */
#include "app/shell/LanguageMenuLine.h"

namespace ZbApp {

namespace LanguageLines {

int PositionField(char16_t first, char16_t second)
{
    if (second < u'0' || second > u'9')
        return kNoPosition;
    if (first == u'0')
        return second - u'0';
    if (first == u'1')
        return 10 + (second - u'0');
    return kNoPosition;
}

std::optional<MenuLine> ParseMenuLine(std::u16string_view line)
{
    // Ten characters guarantee that every column read below exists and that at least one character
    // of text follows column 9.
    if (line.size() < kMinMenuLineLength)
        return std::nullopt;
    MenuLine out;
    out.a = PositionField(line[0], line[1]);
    out.b = PositionField(line[3], line[4]);
    out.c = PositionField(line[6], line[7]);
    out.text = std::u16string(line.substr(kMenuTextColumn));
    return out;
}

}  // namespace LanguageLines

}  // namespace ZbApp
