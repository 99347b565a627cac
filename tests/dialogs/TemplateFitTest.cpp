// Every text of every box fits its control, in English (the templates) and
// in French (the shipped language file), measured with the fonts and sizes
// the ImGui host draws with.
#include "framework/ui/DialogTemplate.h"
#include "framework/ui/Menu.h"

#include <imgui.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Orbwright;

namespace {

// The host's font sizes (pixels at 96 dpi) and ImGui's default spacing.
constexpr float kUiPixels = 14.0f, kLargePixels = 16.0f, kMonoPixels = 13.0f;
// These must match the spacing the host draws with, since Needed adds them to the text widths; a
// difference would make the fit checks too strict or too lax.
constexpr float kFramePadX = 4.0f, kFramePadY = 3.0f, kInnerSpacing = 4.0f;

// The ImGui context's atlas owns these fonts. The pointers are valid only between SetUpTestSuite
// and TearDownTestSuite.
struct Fonts {
    ImFont* ui = nullptr;
    ImFont* large = nullptr;
    ImFont* mono = nullptr;
};

// Loads the fonts once for the whole suite, since building the atlas is the slow part. No window
// or renderer is needed, because only glyph widths are read.
class TemplateFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Pairs of first and last character, ended by 0: Latin-1, the French Œ and œ, and the
        // curly apostrophe. The array is static because ImGui keeps the pointer and reads it when
        // the atlas is built.
        static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0152, 0x0153, 0x2019, 0x2019, 0};
        fonts.ui = io.Fonts->AddFontFromFileTTF(ZB_UI_FONT, kUiPixels, nullptr, ranges);
        fonts.large = io.Fonts->AddFontFromFileTTF(ZB_UI_FONT, kLargePixels, nullptr, ranges);
        fonts.mono = io.Fonts->AddFontFromFileTTF(ZB_MONO_FONT, kMonoPixels, nullptr, ranges);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Called for its side effect: it builds the atlas, and before that the fonts have no glyph
        // widths to measure. The pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    static void TearDownTestSuite() { ImGui::DestroyContext(); }

    static Fonts fonts;
};
Fonts TemplateFitTest::fonts;

// Message-table entries of a shipped language file (lines 73 on).
std::map<int, std::string> LanguageEntries(const std::string& path)
{
    // A file that cannot be opened gives an empty map and no error, so callers that rely on its
    // texts must check the size.
    std::ifstream in(path);
    std::map<int, std::string> entries;
    std::string line;
    int counted = 0;
    while (std::getline(in, line)) {
        // The files may have CRLF line ends, and getline leaves the \r on systems that do not
        // translate them. It would otherwise be measured as part of the text and keep blank lines
        // from being skipped.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        // Blank lines and # comments do not count, so entry numbers do not follow the line numbers
        // an editor shows. Counting starts at 0: entry 0 is the 74th counted line.
        if (counted >= 73)
            entries[counted - 73] = line;
        ++counted;
    }
    return entries;
}

// Which entries a box takes: its caption and the controls of the same numbers.
struct BoxTexts {
    // -1 matches no entry, so the box keeps the caption of its template.
    int caption;
    std::vector<int> controls;
};
// A control's id is also the number of its message entry. Ids left out, such as 76 in GRAPHBOX,
// keep the template text even if the language file has an entry of that number.
const std::map<std::string, BoxTexts>& Replaced()
{
    static const std::map<std::string, BoxTexts> table = {
        {"LOADLEV", {82, {83, 84, 85, 86, 87, 88}}},
        {"SEARCH", {92, {93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105}}},
        {"DIFFBOX", {64, {65, 66, 67, 68, 69, 70, 71, 72}}},
        {"HIGHBOX", {114, {115, 116, 117, 118, 119, 120, 121, 122}}},
        {"HIGHLIST", {123, {124, 125, 126}}},
        {"GHIGHLIST", {127, {128, 129, 130, 131, 132, 133}}},
        {"GRAPHBOX", {73, {74, 75, 77, 78, 79, 80, 81}}},
        {"PLAYBOX", {137, {138, 139, 140, 141, 142, 143, 144, 145, 146}}},
        {"RECBOX", {134, {135, 136}}},
        {"WINBOX", {-1, {107, 108, 109, 110}}},
        {"DEADBOX", {-1, {61, 62, 63}}},
        {"ABOUTBOX", {57, {58, 59, 60}}},
    };
    return table;
}

// Texts the procedures put into controls later, by message entry (or as
// they stand, entry -1), at their longest.
struct LaterText {
    const char* box;
    int id;
    // With an entry of 0 or more, text is only the fallback for a language that lacks the entry;
    // with -1 it is measured as it stands.
    int entry;
    const char* text;
};
// Number lines use 65535, the largest 16-bit value, and W as a wide letter for the initials, so
// shorter real values fit if these do. A text set at run time belongs here, as the templates do
// not contain it.
const LaterText kLaterTexts[] = {
    {"GHIGHLIST", 133, 46, "Beat"},
    {"GHIGHLIST", 133, 47, "All"},
    {"PLAYBOX", 139, 24, "&Play"},
    {"PLAYBOX", 139, 25, "&Pause"},
    {"HIGHBOX", 122, 19, "Congratulation's You beat it !!"},
    {"HIGHBOX", 122, -1, "M: 65535 S: 65535 I: WWWWW"},
    {"HIGHBOX", 106, -1, "Old High Score > M:65535 S: 65535 I: WWWWW"},
    {"WINBOX", 801, -1, "Completed 65535 of 65535 levels"},
    {"WINBOX", 802, -1, "Difficulty Set =K E M H D"},
    {"ABOUTBOX", 801, -1, "Zentrobox"},
    {"ABOUTBOX", 802, -1, "5.0.0"},
    {"HIGHBOX", 102, -1, "Mirror Maze of the Moonlit Kee"},  // a level name of 30 bytes
    {"LOADLEV", 86, -1, "My Own Levels Collection 2.lvl"},
};

// Courier or the Mono style wins over size; otherwise 12 points and more take the large font.
ImFont* FontFor(const DialogTemplate& box, const ControlTemplate& control, const Fonts& fonts)
{
    const bool courier = box.fontFace.find("Courier") != std::string::npos;
    if (courier || (control.style & ControlStyle::Mono))
        return fonts.mono;
    return box.fontPoints >= 12 ? fonts.large : fonts.ui;
}

// The widest line counts, not the sum of all lines. The huge maximum width and the wrap width of 0
// keep ImGui from clipping or wrapping, so each line is measured in full.
float Width(ImFont* font, const std::string& text)
{
    float widest = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        widest = std::max(widest, font->CalcTextSizeA(font->FontSize, 1e9f, 0.0f, line.c_str()).x);
    return widest;
}

// The room a text needs inside its control.
float Needed(const ControlTemplate& control, ImFont* font, const std::string& text)
{
    // Labels are measured as written; other kinds go through MenuDisplayText first, so the width
    // is that of the text as displayed.
    const std::string shown = control.kind == ControlKind::Label ? text : MenuDisplayText(text);
    const float width = Width(font, shown);
    switch (control.kind) {
    case ControlKind::Button:
    case ControlKind::DefButton: return width + 2 * kFramePadX;
    case ControlKind::CheckBox:
    // The check square is as high as the framed text. In the 14 pixel font that is 14 + 6 = 20,
    // plus a gap of 4, so the text has 24 pixels less than the control.
    case ControlKind::Radio: return (font->FontSize + 2 * kFramePadY) + kInnerSpacing + width;
    case ControlKind::GroupBox: return width + 16;
    default: return width;
    }
}

// Collects the problems of all boxes instead of stopping at the first, so that one run lists every
// text to shorten. An empty result means everything fits.
std::vector<std::string> CheckBoxes(const TemplateLibrary& library,
                                    const std::map<int, std::string>& language, const Fonts& fonts)
{
    std::vector<std::string> problems;
    for (const auto& [name, texts] : Replaced()) {
        const DialogTemplate* box = library.Find(name);
        if (!box) {
            problems.push_back(name + ": no template");
            continue;
        }
        // An empty or absent entry falls back to the template text. With an empty map this
        // measures the templates alone.
        auto textOf = [&](int entry, const std::string& fallback) {
            auto it = language.find(entry);
            return it != language.end() && !it->second.empty() ? it->second : fallback;
        };
        const std::string caption = textOf(texts.caption, box->caption);
        // Captions are measured in the normal font whatever the box uses, with 40 pixels kept free
        // beside them.
        if (Width(fonts.ui, caption) + 40 > box->width)
            problems.push_back(name + ": caption \"" + caption + "\" is too wide");
        auto check = [&](const ControlTemplate& control, const std::string& text) {
            // Edits and lists are not measured here; the list lines have a test of their own.
            if (control.kind == ControlKind::Edit || control.kind == ControlKind::ListBox)
                return;
            const float need = Needed(control, FontFor(*box, control, fonts), text);
            // A text that needs exactly the control's width still fits.
            if (need > control.rect.width)
                problems.push_back(name + " " + std::to_string(control.id) + ": \"" + text +
                                   "\" needs " + std::to_string(static_cast<int>(need)) + " of " +
                                   std::to_string(control.rect.width));
        };
        for (const ControlTemplate& control : box->controls) {
            bool replaced = false;
            for (int id : texts.controls)
                replaced = replaced || id == control.id;
            check(control, replaced ? textOf(control.id, control.text) : control.text);
        }
        // These come on top of the template texts, so a control such as PLAYBOX 139 is measured
        // once for each text it can show. An id the box lacks is passed over without a problem
        // entry.
        for (const LaterText& later : kLaterTexts) {
            if (name != later.box)
                continue;
            if (const ControlTemplate* control = box->Control(later.id))
                check(*control, later.entry >= 0 ? textOf(later.entry, later.text) : later.text);
        }
    }
    return problems;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

TEST_F(TemplateFitTest, EnglishTextsFit)
{
    TemplateLibrary library;
    std::string error;
    ASSERT_TRUE(library.AddFolder(ZB_DIALOG_TEMPLATES, &error)) << error;
    const std::vector<std::string> problems =
        CheckBoxes(library, LanguageEntries(ZB_LANGUAGES "/US/Language.dat"), fonts);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(TemplateFitTest, FrenchTextsFit)
{
    TemplateLibrary library;
    std::string error;
    ASSERT_TRUE(library.AddFolder(ZB_DIALOG_TEMPLATES, &error)) << error;
    const std::map<int, std::string> french = LanguageEntries(ZB_LANGUAGES "/Fr/Language.dat");
    // A missing or shortened file would silently fall back to the English texts and the test would
    // pass without measuring any French, so the number of entries is checked first.
    ASSERT_GT(french.size(), 150u);
    const std::vector<std::string> problems = CheckBoxes(library, french, fonts);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The longest line of each coloured list (without its digit), in the fixed
// font, with room for the scroll bar.
TEST_F(TemplateFitTest, ListLinesFitTheirLists)
{
    TemplateLibrary library;
    std::string error;
    ASSERT_TRUE(library.AddFolder(ZB_DIALOG_TEMPLATES, &error)) << error;
    // The counts have to follow the line formats of the lists: a wider column needs a larger
    // number here.
    const struct {
        const char* box;
        int characters;
    } lists[] = {{"LOADLEV", 68}, {"HIGHLIST", 54}, {"GHIGHLIST", 73}};
    for (const auto& list : lists) {
        const DialogTemplate* box = library.Find(list.box);
        ASSERT_NE(box, nullptr) << list.box;
        const ControlTemplate* control = box->Control(801);
        ASSERT_NE(control, nullptr) << list.box;
        // In a fixed font any character gives the same width, so a row of zeros stands for the
        // longest line. The 16 pixels are for the scroll bar.
        const float need =
            Width(fonts.mono, std::string(static_cast<size_t>(list.characters), '0')) + 16;
        EXPECT_LE(need, control->rect.width) << list.box;
    }
}

// Every box fits the small game window (609 x 403 at 96 dpi, with the menu
// bar above it), title bar included.
TEST_F(TemplateFitTest, BoxesFitTheSmallWindow)
{
    TemplateLibrary library;
    std::string error;
    ASSERT_TRUE(library.AddFolder(ZB_DIALOG_TEMPLATES, &error)) << error;
    for (const auto& [name, texts] : Replaced()) {
        const DialogTemplate* box = library.Find(name);
        ASSERT_NE(box, nullptr) << name;
        // The template height does not include the title bar, so 22 pixels are added for boxes
        // with a caption. The limits of 605 and 400 leave a few pixels of the 609 x 403 window
        // free.
        const int title = (box->style & DialogStyle::Caption) ? 22 : 0;
        EXPECT_LE(box->width, 605) << name;
        EXPECT_LE(box->height + title, 400) << name;
    }
}

TEST_F(TemplateFitTest, ControlsStayInsideTheirBox)
{
    TemplateLibrary library;
    std::string error;
    ASSERT_TRUE(library.AddFolder(ZB_DIALOG_TEMPLATES, &error)) << error;
    for (const auto& [name, texts] : Replaced()) {
        const DialogTemplate* box = library.Find(name);
        ASSERT_NE(box, nullptr) << name;
        for (const ControlTemplate& c : box->controls) {
            EXPECT_GE(c.rect.x, 0) << name << " " << c.id;
            EXPECT_GE(c.rect.y, 0) << name << " " << c.id;
            // Rectangles are relative to the box, so its own width and height are the limits;
            // touching the edge is allowed.
            EXPECT_LE(c.rect.x + c.rect.width, box->width) << name << " " << c.id;
            EXPECT_LE(c.rect.y + c.rect.height, box->height) << name << " " << c.id;
        }
        for (int id : texts.controls) {
            // Guards the table itself: CheckBoxes walks the controls of the template, so an id in
            // Replaced that no control has would go unnoticed there.
            EXPECT_NE(box->Control(id), nullptr) << name << " lacks control " << id;
        }
    }
}

}  // namespace
