// The settings text format.
#include "framework/io/SettingsTree.h"

#include <gtest/gtest.h>

#include <random>

using namespace Orbwright;

// The exact text matters: CR LF line ends, one tab for each level, a comma after a value but none
// after a section.
TEST(SettingsText, WritesTheDocumentedLayout)
{
    SettingsTree tree;
    SettingsNode* screen = tree.Root().AddChild("SCREEN", SettingsKind::Section);
    screen->AddChild("Size", SettingsKind::Int)->SetInt(2);
    tree.Root().AddChild("Name", SettingsKind::String)->SetString("Zentrobox");
    tree.Root().AddChild("On", SettingsKind::Bool)->SetBool(true);
    EXPECT_EQ(tree.FormatText(), "{\r\n"
                                 "\t\"SCREEN\" : {\r\n"
                                 "\t\t\"Size\" : (int) 2,\r\n"
                                 "\t}\r\n"
                                 "\t\"Name\" : (string) \"Zentrobox\",\r\n"
                                 "\t\"On\" : (bool) true,\r\n"
                                 "}\r\n");
}

TEST(SettingsText, RoundTrip)
{
    SettingsTree tree;
    SettingsNode* opt = tree.Root().AddChild("OPT", SettingsKind::Section);
    opt->AddChild("Sound", SettingsKind::Bool)->SetBool(false);
    opt->AddChild("Language", SettingsKind::Int)->SetInt(-17);
    SettingsNode* inner = opt->AddChild("Inner", SettingsKind::Section);
    // The dots and slashes belong to the value and have no meaning there. A dot separates names
    // only in the path given to Find.
    inner->AddChild("Path", SettingsKind::String)->SetString("/home/é/Zentrobox.lvl");
    inner->AddChild("Empty", SettingsKind::String)->SetString("");

    SettingsTree copy;
    copy.ParseText(tree.FormatText());
    // Comparing the written texts covers names, kinds, values and order at once. The lookups below
    // then check that the values can also be reached by path.
    EXPECT_EQ(copy.FormatText(), tree.FormatText());
    ASSERT_NE(copy.Find("OPT.Inner.Path"), nullptr);
    EXPECT_EQ(copy.Find("OPT.Inner.Path")->StringValue(), "/home/é/Zentrobox.lvl");
    EXPECT_EQ(copy.Find("OPT.Language")->IntValue(), -17);
    EXPECT_EQ(copy.Find("OPT.Sound")->Kind(), SettingsKind::Bool);
    EXPECT_EQ(copy.Find("OPT.Sound.X"), nullptr);  // a value is no section
    EXPECT_EQ(copy.Find("DATA"), nullptr);
}

TEST(SettingsText, ReaderRules)
{
    struct Case {
        const char* text;
        const char* path;
        SettingsKind kind;
        const char* value;  // expected, as the value's own text
    };
    // Numbers follow their prefix, so 0x1F is 31 and 017 is 8 + 7 = 15. Too large a number stops
    // at the highest int, and a word counts as 0. Only lower-case "true" is true, an unquoted
    // string loses its blanks, and the last comma may be left out.
    const Case cases[] = {
        {"{ \"a\" : (int) 0x1F, }", "a", SettingsKind::Int, "31"},
        {"{ \"a\" : (int) 017 }", "a", SettingsKind::Int, "15"},
        {"{ \"a\" : (int) -5 }", "a", SettingsKind::Int, "-5"},
        {"{ \"a\" : (int) 99999999999 }", "a", SettingsKind::Int, "2147483647"},
        {"{ \"a\" : (int) apples }", "a", SettingsKind::Int, "0"},
        {"{ \"a\" : (bool) TRUE }", "a", SettingsKind::Bool, "0"},
        {"{ \"a\" : (bool) true }", "a", SettingsKind::Bool, "1"},
        {"{\n\"a\" : (string) \"x y\tz\"\n}", "a", SettingsKind::String, "x y\tz"},
        {"{ \"a\" : (string) bare words }", "a", SettingsKind::String, "barewords"},
        {"{ \"s\" : { \"a\" : (int) 3 } }", "s.a", SettingsKind::Int, "3"},
        {"{ \"a\" : (int) 1, \"a\" : (int) 2 }", "a", SettingsKind::Int, "1"},  // oldest first
    };
    for (const Case& c : cases) {
        SettingsTree tree;
        tree.ParseText(c.text);
        SettingsNode* node = tree.Find(c.path);
        ASSERT_NE(node, nullptr) << c.text;
        EXPECT_EQ(node->Kind(), c.kind) << c.text;
        // A bool is compared through its int value, as "0" or "1", so one text column serves all
        // kinds.
        const std::string value =
            c.kind == SettingsKind::String ? node->StringValue() : std::to_string(node->IntValue());
        EXPECT_EQ(value, c.value) << c.text;
    }
    SettingsTree unknownType;
    // An entry of unknown type is dropped alone, and reading goes on with the next one.
    unknownType.ParseText("{ \"a\" : (float) 1.5, \"b\" : (int) 2 }");
    EXPECT_EQ(unknownType.Find("a"), nullptr);
    EXPECT_NE(unknownType.Find("b"), nullptr);
}

TEST(SettingsText, GarbageNeverCrashes)
{
    const char* samples[] = {
        "",
        "}}}}",
        "{{{{",
        "\"",
        "((((",
        ")))",
        ":::",
        "{ \"a\" : }",
        "{ : (int) 5 }",
        "{ \"a\" : (int) }",
        "\"a\" : (int) 5",
        "{ \"a\" : { \"b\" : { } } } } }",
    };
    // Nothing is expected of the result. Reading and then writing only have to come back, whatever
    // half-built tree the text leaves.
    for (const char* text : samples) {
        SettingsTree tree;
        tree.ParseText(text);
        tree.FormatText();
    }
    std::mt19937 random(1234);
    // Built from the format's own signs, blanks and the letters of "int", so random texts often
    // get past the first token and reach deeper into the reader.
    const std::string alphabet = "{}()\":,\n \tabint0x1\\";
    for (int round = 0; round < 500; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        SettingsTree tree;
        tree.ParseText(text);
        SettingsTree again;
        // The random text itself may lose entries in the first reading. What the writer makes of
        // the rest must be stable, so reading it and writing it again gives the same text.
        again.ParseText(tree.FormatText());
        EXPECT_EQ(again.FormatText(), tree.FormatText()) << text;
    }
}

TEST(SettingsText, DeepNestingIsBounded)
{
    // A hundred thousand sections are opened and none is closed, so the reader also meets the end
    // of the text while deep inside.
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "\"s\" : {";
    text = "{" + text + "\"v\" : (int) 1,";
    SettingsTree tree;
    tree.ParseText(text);
    const std::string written = tree.FormatText();  // recursion stays shallow
    // The indent grows with the depth, on the opening and the closing line of each section, so d
    // levels need about d * d tabs. Staying under 10000 characters means fewer than a hundred
    // levels were kept.
    EXPECT_LT(written.size(), 10000u);
}
