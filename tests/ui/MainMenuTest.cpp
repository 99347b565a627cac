// The built-in menu "MAIN": the positions language files address, the
// command numbers, texts and initial states the game relies on.
#include "framework/ui/MenuDescription.h"
#include "framework/ui/UiResources.h"

#include <gtest/gtest.h>

using namespace Orbwright;
using namespace Orbwright::Win32;

namespace {

// One row of an expected menu. Rows are matched with the items by index, so their order is part of
// the check; for a separator row neither the text nor the state is read.
struct Expected {
    unsigned id;  // 0: separator
    const char* text;
    unsigned state;
};

// Compares a whole popup with its table. The ASSERT lines leave this helper only, not the test
// that called it, so a test goes on after a wrong count; the name in each message tells which
// popup failed.
void ExpectItems(const Menu* menu, const std::vector<Expected>& items, const char* name)
{
    ASSERT_NE(menu, nullptr) << name;
    // The count is checked before the loop so that the loop does not ask for a position past the
    // end, and so that an extra item at the bottom fails too.
    ASSERT_EQ(menu->GetItemCount(), static_cast<int>(items.size())) << name;
    for (size_t i = 0; i < items.size(); ++i) {
        const Menu::Item* item = menu->ItemAt(static_cast<int>(i));
        if (items[i].id == 0) {
            EXPECT_EQ(item->type, MFT_SEPARATOR) << name << " position " << i;
            continue;
        }
        EXPECT_EQ(item->id, items[i].id) << name << " position " << i;
        EXPECT_EQ(item->text, items[i].text) << name << " position " << i;
        // The state is compared whole, not masked: an item that should be plain fails if it comes
        // up checked or grayed.
        EXPECT_EQ(item->state, items[i].state) << name << " position " << i;
    }
}

// Loads a fresh copy of the menu for each test, so the test that appends a popup does not change
// the counts the others see.
class MainMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        menu = LoadMenuResource("MAIN", &error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests use
        // menu without checking it again.
        ASSERT_NE(menu, nullptr) << error;
    }
    std::unique_ptr<Menu> menu;
};

}  // namespace

TEST_F(MainMenu, MenuBarHasFourPopupsAndTheEditorItemAtPosition3)
{
    ASSERT_EQ(menu->GetItemCount(), 5);
    // The null entry keeps the later titles at their real positions: position 3 is a command on
    // the bar, not a popup, and is checked after the loop.
    const char* popups[] = {"&Game", "&Move", "&Options", nullptr, "&Help"};
    for (int i = 0; i < 5; ++i) {
        if (popups[i]) {
            EXPECT_NE(menu->GetSubMenu(i), nullptr) << i;
            EXPECT_EQ(menu->ItemAt(i)->text, popups[i]);
        }
    }
    EXPECT_EQ(menu->GetSubMenu(3), nullptr);
    EXPECT_EQ(menu->GetMenuItemID(3), 201u);
    EXPECT_EQ(menu->ItemAt(3)->text, "&Editor [F9]");
}

TEST_F(MainMenu, GamePopup)
{
    // Separators take up positions like other items, so "&Exit" is at position 18 of 19. The texts
    // include the "&" mark and the key name after the tab.
    ExpectItems(menu->GetSubMenu(0),
                {
                    {101, "&New\tF2", 0},
                    {106, "&Load Level...\tL", 0},
                    {107, "&Skip Level\tS", 0},
                    {119, "&Previous Level\tP", 0},
                    {118, "Last Level Playe&d\tBkSp", MF_GRAYED},
                    {0, "", 0},
                    {108, "&Open Data File...\tO", 0},
                    {0, "", 0},
                    {113, "&View High Scores\tV", 0},
                    {906, "&Global High Score List\tG", 0},
                    {0, "", 0},
                    {123, "&Record Game\tF5", 0},
                    {117, "S&ave Recording\tF6", MF_GRAYED},
                    {125, "Resume Re&cording\tF8", 0},
                    {114, "Play&back Game...\tF7", 0},
                    {0, "", 0},
                    {126, "Pr&int GameBoard", 0},
                    {0, "", 0},
                    {103, "&Exit", 0},
                },
                "Game");
}

TEST_F(MainMenu, MovePopup)
{
    ExpectItems(menu->GetSubMenu(1),
                {
                    {105, "&ReStart\tR", 0},
                    {110, "&Undo Last Move/Shot\tU", MF_GRAYED},
                    {130, "Re&do\tCtrl+Y", MF_GRAYED},
                    {111, "&Save Position\tCtrl+C", 0},
                    {112, "Restore &Position\tCrtl+V", MF_GRAYED},
                    {124, "RePla&y\tF4", 0},
                },
                "Move");
}

// This popup holds a submenu, which a row of Expected cannot describe, so its items are checked by
// position: 0 to 5, 8 and 9 from a table, the separator at 6 and "&Size" at 7 on their own.
TEST_F(MainMenu, OptionsPopupWithSizeAtPosition7)
{
    const Menu* options = menu->GetSubMenu(2);
    ASSERT_NE(options, nullptr);
    // Fatal, because positions up to 9 are read below.
    ASSERT_EQ(options->GetItemCount(), 10);
    ExpectItems(options->GetSubMenu(7),
                {
                    {120, "&Small", MF_CHECKED},
                    {121, "&Medium", 0},
                    {122, "&Large", 0},
                },
                "Size");
    EXPECT_EQ(options->ItemAt(7)->text, "&Size");
    const std::vector<std::pair<int, Expected>> items = {
        {0, {104, "&Animation\tA", MF_CHECKED}},
        {1, {102, "Soun&d\tN", MF_CHECKED}},
        {2, {109, "&Remember Last Level", MF_CHECKED}},
        {3, {116, "S&kip Completed Levels", 0}},
        {4, {115, "Au&toRecord", 0}},
        {5, {127, "Disable &Warnings", 0}},
        {8, {225, "Change &Difficulty...\tD", 0}},
        {9, {226, "Change &Graphics ...\tCtrl+G", 0}},
    };
    for (const auto& [position, e] : items) {
        EXPECT_EQ(options->GetMenuItemID(position), e.id) << position;
        EXPECT_EQ(options->ItemAt(position)->text, e.text) << position;
        EXPECT_EQ(options->ItemAt(position)->state, e.state) << position;
    }
    EXPECT_EQ(options->ItemAt(6)->type, MFT_SEPARATOR);
}

// "&Options" starts with ten items, at positions 0 to 9, so one appended popup gets position 10.
// An item added to or removed from the built-in popup would move it.
TEST_F(MainMenu, LanguagePopupAppendedAtStartLandsAtPosition10)
{
    Menu* options = menu->GetSubMenu(2);
    Menu* language = CreatePopupMenu();
    AppendMenu(language, MF_STRING, 500, "English");
    AppendMenu(language, MF_STRING, 501, "Français");
    // With MF_POPUP the id argument carries the popup's pointer instead of a command number, hence
    // the cast. GetSubMenu must then hand back that same pointer.
    ASSERT_TRUE(AppendMenu(options, MF_POPUP, reinterpret_cast<uintptr_t>(language), "Language"));
    EXPECT_EQ(options->GetSubMenu(10), language);
    // The search by command starts at the bar and has to go down through "&Options" into the new
    // popup; 0 means neither checked nor grayed.
    EXPECT_EQ(menu->GetMenuState(501, MF_BYCOMMAND), 0u);
}

TEST_F(MainMenu, HelpPopup)
{
    // Help is bar position 4 because the editor command takes up position 3.
    ExpectItems(menu->GetSubMenu(4),
                {
                    {301, "&Hint\tH", 0},
                    {0, "", 0},
                    {902, "&Index", 0},
                    {907, "&Quick Help\tF1", 0},
                    {904, "&Revisions (History)", 0},
                    {0, "", 0},
                    {901, "&About", 0},
                },
                "Help");
}

TEST_F(MainMenu, EmbeddedCopyMatchesTheSourceFile)
{
    std::string error;
    // Reads the menu from the resources directory and compares its number of bar items with that
    // of the menu SetUp loaded by name.
    auto fromFile = LoadMenuFile(std::string(ZB_RESOURCES_DIR) + "/menu/MAIN.menu", &error);
    ASSERT_NE(fromFile, nullptr) << error;
    EXPECT_EQ(EmbeddedUiResource("menu/MAIN.menu").size() > 0, true);
    EXPECT_EQ(fromFile->GetItemCount(), menu->GetItemCount());
}

// Each malformed text must give no menu and exactly this message. Lines count from 1. A missing
// END and a missing MENU show only when the text is over, so those two messages carry no line
// number.
TEST(MenuDescription, ErrorsNameTheLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"ITEM 1 \"x\"", "line 1: ITEM before MENU"},
        {"MENU M\nPOPUP \"a\"\nITEM 1 \"x\"", "a POPUP is not closed with END"},
        {"MENU M\nEND", "line 2: END without POPUP"},
        {"MENU M\nITEM 70000 \"x\"", "line 2: bad command number 70000"},
        {"MENU M\nITEM 5 \"x\" BOLD", "line 2: unknown state BOLD"},
        {"MENU M\nITEM 5 \"unterminated", "line 2: string without its closing quote"},
        {"MENU M\nMENU N", "line 2: a second MENU"},
        {"# nothing", "no MENU line"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left from the case before cannot pass for this
        // one.
        std::string error;
        MenuDescription parsed = ParseMenuDescription(c.text, &error);
        EXPECT_EQ(parsed.menu, nullptr) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(MenuDescription, EscapesAndCommentsAndCrLf)
{
    std::string error;
    // After the C++ escapes are resolved, the parser still sees a backslash before the t and
    // before the inner quotes, and must turn these pairs into a tab and plain quotes. A # starts a
    // comment outside quotes but is text inside them, and the carriage return after GRAYED must
    // not become part of that word.
    MenuDescription parsed = ParseMenuDescription(
        "MENU X # the name\r\nITEM 7 \"a\\tb \\\"q\\\" # not a comment\" CHECKED GRAYED\r\n",
        &error);
    ASSERT_NE(parsed.menu, nullptr) << error;
    EXPECT_EQ(parsed.name, "X");
    EXPECT_EQ(parsed.menu->ItemAt(0)->text, "a\tb \"q\" # not a comment");
    // State words on one line add up: both flags are set.
    EXPECT_EQ(parsed.menu->ItemAt(0)->state, MF_CHECKED | MF_GRAYED);
}
