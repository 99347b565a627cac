/*
 * Pure helpers behind the coloured lists: they encode a difficulty as a digit, turn that digit
 * into a colour, cut a line into its parts and decide what a key does. None touches a window or
 * keeps state; the caller applies the returned action. A line "3  12 Name" gives green, the
 * visible text "  12 Name" and level 12.
 */
#include "dialogs/ColouredList.h"

namespace ZbDialogs {

char DifficultyDigit(uint16_t difficulty)
{
    switch (difficulty) {
    case Difficulty::Kids: return '1';
    case Difficulty::Easy: return '2';
    case Difficulty::Medium: return '3';
    case Difficulty::Hard: return '4';
    case Difficulty::Deadly: return '5';
    default: return '0';
    }
}

Rgb DigitColour(char digit)
{
    switch (digit) {
    case '1': return {255, 255, 0};
    case '2': return {0, 255, 255};
    case '3': return {0, 255, 0};
    case '4': return {255, 0, 255};
    case '5': return {255, 0, 0};
    default: return {255, 255, 255};
    }
}

int ItemHeight(int basePixels, int dpiY)
{
    // Multiplying before dividing keeps the fraction until the end, where it is cut off: 14 at 120
    // dpi gives 1680 / 96 = 17.
    return basePixels * dpiY / 96;
}

std::string_view VisibleText(std::string_view line)
{
    // The empty test is needed because substr(1) throws on an empty view.
    return line.empty() ? line : line.substr(1);
}

int LevelNumberOfLine(std::string_view line)
{
    // The number field starts right after the digit, right-aligned in four
    // places. Reading every digit (not only the first four places) keeps
    // level numbers of 10000 and above whole.
    size_t i = 1;
    while (i < line.size() && line[i] == ' ')
        ++i;
    long value = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        value = value * 10 + (line[i] - '0');
        if (value > 1000000000L)
            return 0;
        ++i;
    }
    return static_cast<int>(value);
}

ListKeyAction HandleListKey(ListKey key, int current, int last)
{
    auto select = [](int line) { return ListKeyAction{ListKeyAction::Select, line}; };
    switch (key) {
    case ListKey::Escape: return {ListKeyAction::EndBox, 0};
    case ListKey::PageUp:
        if (current - 10 >= 0)
            return select(current - 10);
        break;
    case ListKey::PageDown:
        if (current + 10 <= last)
            return select(current + 10);
        break;
    case ListKey::End: return select(last);
    case ListKey::Home: return select(0);
    case ListKey::Up:
        if (current - 1 >= 0)
            return select(current - 1);
        break;
    case ListKey::Down:
        if (current + 1 <= last)
            return select(current + 1);
        break;
    case ListKey::Other: break;
    }
    return {};
}

}  // namespace ZbDialogs
