// A wrapped text field changes how the text is shown, never the text.
#include "framework/ui/SoftWrap.h"

#include <gtest/gtest.h>

using Orbwright::SoftWrap;

namespace {

// One pixel per byte: a width of 10 holds ten characters.
float Bytes(std::string_view s)
{
    return float(s.size());
}

}  // namespace

TEST(SoftWrap, LinesBreakAtTheLastBlankThatFits)
{
    struct Case {
        const char* text;
        float width;
        const char* shown;
    };
    const Case cases[] = {
        {"short", 10, "short"},
        {"push the block left", 10, "push the\nblock left"},
        {"one two three four five", 9, "one two\nthree\nfour five"},
        // A word wider than the line stays whole on a line of its own.
        {"a extraordinarily b", 6, "a\nextraordinarily\nb"},
        // Typed line breaks stay and start a new line.
        {"first\nsecond line here", 11, "first\nsecond line\nhere"},
        {"", 10, ""},
        {"ends with blank ", 10, "ends with\nblank "},
    };
    for (const Case& c : cases) {
        SoftWrap wrap;
        const std::string shown = wrap.Show(c.text, c.width, Bytes);
        EXPECT_EQ(shown, c.shown) << c.text;
        EXPECT_EQ(shown.size(), std::string(c.text).size());
        EXPECT_EQ(wrap.Text(shown), c.text);
    }
}

// Typing into a wrapped field: the soft breaks move with the text, typed
// breaks are kept, the stored text has no break the user did not type.
TEST(SoftWrap, AnEditKeepsTheTextAndRewraps)
{
    SoftWrap wrap;
    std::string shown = wrap.Show("push the block left", 10, Bytes);
    ASSERT_EQ(shown, "push the\nblock left");

    // A word typed at the front pushes "the" to the next line.
    shown = wrap.Edited(shown, "now " + shown, 10, Bytes);
    EXPECT_EQ(wrap.Text(shown), "now push the block left");
    EXPECT_EQ(shown, "now push\nthe block\nleft");

    // Deleting the soft break deletes the blank it stands for.
    std::string before = shown;
    std::string after = before;
    after.erase(8, 1);  // the break after "push"
    shown = wrap.Edited(before, after, 10, Bytes);
    EXPECT_EQ(wrap.Text(shown), "now pushthe block left");

    // A line break typed by the user is stored.
    shown = wrap.Show("ab cd efghij", 6, Bytes);
    ASSERT_EQ(shown, "ab cd\nefghij");
    before = shown;
    after = "ab\n" + before.substr(2);
    shown = wrap.Edited(before, after, 6, Bytes);
    EXPECT_EQ(wrap.Text(shown), "ab\n cd efghij");
    EXPECT_EQ(shown, "ab\n cd\nefghij");
    EXPECT_EQ(shown.size(), wrap.Text(shown).size());
}
