/*
 * Checks the helper functions behind the coloured level list with tables of inputs and expected
 * results, without opening a dialog. A list line starts with a digit for the difficulty, which
 * picks the colour and is cut from the visible text, and the level number follows it. The key
 * handler gets a key, the current line and the last line, and returns an action for the caller to
 * carry out.
 */
#include "dialogs/ColouredList.h"

#include <gtest/gtest.h>

using namespace ZbDialogs;

TEST(ColouredList, DigitAndColourByDifficulty)
{
    // One difficulty bit gives one digit: 8 is the fourth bit, so '4'. Two bits together, as in 3,
    // or a bit above 16 give '0' and white.
    struct Case {
        uint16_t difficulty;
        char digit;
        Rgb colour;
    } cases[] = {
        {1, '1', {255, 255, 0}},    {2, '2', {0, 255, 255}},     {4, '3', {0, 255, 0}},
        {8, '4', {255, 0, 255}},    {16, '5', {255, 0, 0}},      {0, '0', {255, 255, 255}},
        {3, '0', {255, 255, 255}},  {128, '0', {255, 255, 255}}, {255, '0', {255, 255, 255}},
        {32, '0', {255, 255, 255}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DifficultyDigit(c.difficulty), c.digit) << c.difficulty;
        EXPECT_EQ(DigitColour(c.digit), c.colour) << c.difficulty;
    }
    EXPECT_EQ(DigitColour('x'), (Rgb{255, 255, 255}));
}

TEST(ColouredList, ItemHeightFollowsDpi)
{
    EXPECT_EQ(ItemHeight(14, 96), 14);
    EXPECT_EQ(ItemHeight(13, 96), 13);
    EXPECT_EQ(ItemHeight(14, 144), 21);
    // 13 * 120 / 96 is 16.25, and the fraction is lost.
    EXPECT_EQ(ItemHeight(13, 120), 16);
}

TEST(ColouredList, LevelNumberOfEachLineKind)
{
    // The first character is skipped and digits are read up to the first other character, so
    // "59999" gives 9999 and "2  12**" gives 12. Without digits the result is 0.
    struct Case {
        const char* line;
        int number;
    } cases[] = {
        {"3  17   Name                           Author", 17},
        {"0   3 Name padded", 3},
        {"2  12** Beaten", 12},
        {"1   1", 1},
        {"59999   Five digits", 9999},
        {"012345   Beyond four places", 12345},
        {"0", 0},
        {"", 0},
        {"0    ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelNumberOfLine(c.line), c.number) << '"' << c.line << '"';
}

TEST(ColouredList, VisibleTextDropsTheDigit)
{
    EXPECT_EQ(VisibleText("3  17 x"), "  17 x");
    EXPECT_EQ(VisibleText(""), "");
}

TEST(ColouredList, KeyboardHandler)
{
    using K = ListKey;
    using A = ListKeyAction;
    struct Case {
        K key;
        int current, last;
        A::Kind kind;
        int value;
    } cases[] = {
        {K::Escape, 3, 20, A::EndBox, 0},
        {K::PageUp, 5, 20, A::Nothing, 0},  // does not jump to line 0
        {K::PageUp, 10, 20, A::Select, 0},
        {K::PageUp, 15, 20, A::Select, 5},
        {K::PageDown, 10, 20, A::Select, 20},
        {K::PageDown, 11, 20, A::Nothing, 0},
        {K::End, 2, 20, A::Select, 20},
        {K::End, 2, -1, A::Select, -1},
        {K::Home, 7, 20, A::Select, 0},
        {K::Up, 0, 20, A::Nothing, 0},
        {K::Up, 1, 20, A::Select, 0},
        {K::Down, 20, 20, A::Nothing, 0},
        {K::Down, -1, 20, A::Select, 0},
        {K::Down, 4, 20, A::Select, 5},
        {K::Other, 4, 20, A::Nothing, 0},
    };
    for (const Case& c : cases) {
        const A action = HandleListKey(c.key, c.current, c.last);
        EXPECT_EQ(action.kind, c.kind) << static_cast<int>(c.key) << " at " << c.current;
        if (action.kind != A::Nothing) {
            EXPECT_EQ(action.value, c.value) << static_cast<int>(c.key) << " at " << c.current;
        }
    }
}
