// Dialog templates: the sample file reads as written, lookups ignore case,
// and broken descriptions are refused with the line named.
#include "framework/ui/DialogTemplate.h"
#include "framework/ui/UiResources.h"

#include <gtest/gtest.h>

using namespace Orbwright;

// Takes templates in three ways: a library filled from a folder, description strings passed
// straight to ParseDialogTemplates, and the resources added by LoadDialogResources. The library
// path goes from Find to a template and from Control to one control of it, with null for a name
// that is not there. The parser path hands back a vector and an error string, and where parsing
// should succeed that string is streamed into the failure message.
TEST(DialogTemplate, SampleFileReads)
{
    TemplateLibrary library;
    std::string error;
    ASSERT_TRUE(library.AddFolder(ZB_UI_TEST_DATA, &error)) << error;
    // The stored name is "Sample", so a lookup that compared case would return null here.
    const DialogTemplate* box = library.Find("SAMPLE");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name, "Sample");
    EXPECT_EQ(box->caption, "Sample Box");
    EXPECT_EQ(box->fontFace, "Courier New");
    EXPECT_EQ(box->fontPoints, 10);
    EXPECT_EQ(box->width, 320);
    EXPECT_EQ(box->height, 240);
    EXPECT_EQ(box->style, DialogStyle::Caption | DialogStyle::SysMenu);
    const ControlTemplate* list = box->Control(120);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->kind, ControlKind::ListBox);
    EXPECT_EQ(list->rect, (DialogRect{8, 126, 200, 80}));
    EXPECT_EQ(list->style, ControlStyle::Notify | ControlStyle::WantKeys | ControlStyle::Colored |
                               ControlStyle::Mono);
    EXPECT_EQ(box->Control(-1)->text, "Name:");
    EXPECT_EQ(box->Control(1)->kind, ControlKind::DefButton);
    // Tests one bit, so other style bits may be set as well; the comparisons with EXPECT_EQ above
    // allow no extra bits.
    EXPECT_TRUE(box->Control(130)->style & ControlStyle::Disabled);

    const DialogTemplate* dead = library.Find("nocaption");
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->style, 0u);
    EXPECT_EQ(dead->Control(62)->style, ControlStyle::Center);
    EXPECT_EQ(library.Find("Missing"), nullptr);
}

TEST(DialogTemplate, BrokenDescriptionsAreRefused)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"CAPTION \"x\"", "line 1: CAPTION outside a dialog"},
        {"DIALOG A\nCONTROL SLIDER 1 \"\" 0 0 1 1", "line 2: unknown control kind SLIDER"},
        {"DIALOG A\nCONTROL BUTTON 1 \"\" 0 0 -5 1", "line 2: bad rectangle value -5"},
        {"DIALOG A\nCONTROL BUTTON 1 \"\" 0 0 5",
         "line 2: CONTROL takes a kind, an id, a text and x y width height"},
        {"DIALOG A\nCONTROL BUTTON 1 \"\" 0 0 5 5 SHINY", "line 2: unknown control style SHINY"},
        {"DIALOG A\nCONTROL BUTTON 1 \"\" 0 0 5 5\nCONTROL LABEL 1 \"\" 0 0 5 5",
         "line 3: control id 1 used twice"},
        {"DIALOG A\nSIZE 0 10", "line 2: SIZE takes a width and a height"},
        {"DIALOG A\nFONT 10 Courier",
         "line 2: FONT takes a size of 1 to 72 points and a face in quotes"},
        {"DIALOG A\nCONTROL BUTTON 99999 \"\" 0 0 5 5", "line 2: bad control id 99999"},
        {"DIALOG A\nCAPTION \"x\"", "dialog A is not closed with END"},
        {"DIALOG A\nDIALOG B", "line 2: DIALOG inside a dialog (END missing)"},
    };
    for (const Case& c : cases) {
        // Both outputs are new for each case, so an error left by the previous one cannot satisfy
        // the comparison.
        std::vector<DialogTemplate> out;
        std::string error;
        EXPECT_FALSE(ParseDialogTemplates(c.text, out, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// An id of 1 used twice is refused above, but -1 may repeat, and both labels must be kept as
// separate controls.
TEST(DialogTemplate, LabelsMayShareTheNoIdValue)
{
    std::vector<DialogTemplate> out;
    std::string error;
    ASSERT_TRUE(ParseDialogTemplates(
        "DIALOG A\nCONTROL LABEL -1 \"a\" 0 0 5 5\nCONTROL LABEL -1 \"b\" 0 9 5 5\nEND", out,
        &error))
        << error;
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].controls.size(), 2u);
}

TEST(DialogTemplate, EmbeddedTemplatesAllParse)
{
    TemplateLibrary library;
    std::string error;
    EXPECT_TRUE(LoadDialogResources(library, &error)) << error;
}
