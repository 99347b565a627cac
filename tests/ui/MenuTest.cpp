// The menu model's classic operations: by command and by position, the
// returned previous states, popups built at run time, item information.
#include "framework/ui/Menu.h"

#include <gtest/gtest.h>

using namespace Orbwright;
using namespace Orbwright::Win32;

namespace {

// &File: 10 Open, separator, popup &Recent { 20 One, 21 Two }, 11 Exit
std::unique_ptr<Menu> SmallMenu()
{
    // Built from the inside out: each popup is filled before std::move hands it to its parent,
    // because the local pointer is null afterwards. In the File popup this gives position 0 Open,
    // 1 the separator, 2 Recent and 3 Exit.
    auto bar = std::make_unique<Menu>();
    auto file = std::make_unique<Menu>();
    file->AppendString(10, "&Open\tCtrl+O");
    file->AppendSeparator();
    auto recent = std::make_unique<Menu>();
    recent->AppendString(20, "One", MF_CHECKED);
    recent->AppendString(21, "Two", MF_GRAYED);
    file->AppendPopup(std::move(recent), "&Recent");
    file->AppendString(11, "E&xit");
    bar->AppendPopup(std::move(file), "&File");
    bar->AppendString(30, "&Top");
    return bar;
}

}  // namespace

TEST(Menu, CommandsAreFoundInNestedPopups)
{
    auto bar = SmallMenu();
    // Command 20 lies two popups below the bar, so the search has to descend.
    EXPECT_EQ(bar->GetMenuState(20, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(bar->GetMenuState(21, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(bar->GetMenuState(30, MF_BYCOMMAND), 0u);
    // An unknown id has its own result, distinct from the 0 of item 30, which exists with no state
    // bits set.
    EXPECT_EQ(bar->GetMenuState(99, MF_BYCOMMAND), MENU_NO_ITEM);
}

TEST(Menu, CheckReturnsThePreviousCheckBit)
{
    auto bar = SmallMenu();
    // The return value is the state before the call. The first call therefore reports checked, and
    // the same call repeated reports unchecked.
    EXPECT_EQ(bar->CheckMenuItem(20, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(bar->CheckMenuItem(20, MF_UNCHECKED), MF_UNCHECKED);
    EXPECT_EQ(bar->CheckMenuItem(10, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(bar->GetMenuState(10, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(bar->CheckMenuItem(99, MF_CHECKED), MENU_NO_ITEM);
}

TEST(Menu, EnableKeepsTheCheckAndReturnsThePreviousGrayBits)
{
    auto bar = SmallMenu();
    // Item 21 starts grayed, so it now carries both bits, and the calls below must change one
    // without the other.
    bar->CheckMenuItem(21, MF_CHECKED);
    // Only the gray bits are returned; the check bit is left out although it is set.
    EXPECT_EQ(bar->EnableMenuItem(21, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(bar->GetMenuState(21, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(bar->EnableMenuItem(21, MF_DISABLED), MF_ENABLED);
    // Disabled is a bit apart from grayed, and setting it leaves the check in place.
    EXPECT_EQ(bar->GetMenuState(21, MF_BYCOMMAND), MF_CHECKED | MF_DISABLED);
}

TEST(Menu, ByPositionCountsSeparatorsAndReportsPopups)
{
    auto bar = SmallMenu();
    Menu* file = bar->GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMenuState(1, MF_BYPOSITION), MF_SEPARATOR);
    // A popup reports MF_POPUP and its item count in bits 8-15.
    EXPECT_EQ(file->GetMenuState(2, MF_BYPOSITION), MF_POPUP | (2u << 8));
    // A popup opens a menu and has no command number to report.
    EXPECT_EQ(file->GetMenuItemID(2), MENU_NO_ITEM);
    EXPECT_EQ(file->GetMenuItemID(3), 11u);
    // Positions run from 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(file->GetMenuState(4, MF_BYPOSITION), MENU_NO_ITEM);
    // MF_BYPOSITION makes 3 a position, not a command. The change is then read back by command 11
    // from the bar, which shows that both ways reach the same item.
    file->EnableMenuItem(3, MF_BYPOSITION | MF_GRAYED);
    EXPECT_EQ(bar->GetMenuState(11, MF_BYCOMMAND), MF_GRAYED);
}

TEST(Menu, PopupBuiltAtRunTimeIsAppendedWithOwnership)
{
    auto bar = SmallMenu();
    // Until it is appended, this popup has no owner; the successful append further down passes it
    // to the File menu.
    Menu* language = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(language, MF_STRING, 500, "English"));
    ASSERT_TRUE(AppendMenu(language, MF_STRING, 501, "Français"));
    ASSERT_TRUE(AppendMenu(bar->GetSubMenu(0), MF_POPUP, reinterpret_cast<uintptr_t>(language),
                           "Language"));
    // Four items plus the new one, which therefore sits at position 4.
    EXPECT_EQ(GetMenuItemCount(bar->GetSubMenu(0)), 5);
    EXPECT_EQ(GetSubMenu(bar->GetSubMenu(0), 4), language);
    EXPECT_EQ(CheckMenuItem(bar.get(), 501, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(bar.get(), 501, MF_BYCOMMAND), MF_CHECKED);
    // Appending a menu to itself is refused (it would own itself).
    EXPECT_FALSE(AppendMenu(language, MF_POPUP, reinterpret_cast<uintptr_t>(language), "Loop"));
}

TEST(Menu, ItemInformationByPositionReadsTypeAndChangesText)
{
    auto bar = SmallMenu();
    Menu* file = bar->GetSubMenu(0);
    MenuItemInfo info;
    // The mask says which fields the call fills in.
    info.mask = MIIM_FTYPE;
    ASSERT_TRUE(GetMenuItemInfo(file, 1, true, &info));
    EXPECT_EQ(info.type, MFT_SEPARATOR);
    ASSERT_TRUE(GetMenuItemInfo(file, 2, true, &info));
    EXPECT_EQ(info.type, MFT_STRING);  // a popup's item is a string item

    MenuItemInfo set;
    // With only the text in the mask, the item must keep its submenu, which the read below
    // confirms.
    set.mask = MIIM_STRING;
    set.text = "&Récents";
    ASSERT_TRUE(SetMenuItemInfo(file, 2, true, &set));
    MenuItemInfo read;
    read.mask = MIIM_STRING | MIIM_SUBMENU | MIIM_STATE;
    ASSERT_TRUE(GetMenuItemInfo(file, 2, true, &read));
    EXPECT_EQ(read.text, "&Récents");
    EXPECT_EQ(read.subMenu, file->GetSubMenu(2));
    EXPECT_FALSE(GetMenuItemInfo(file, 9, true, &read));
    EXPECT_FALSE(SetMenuItemInfo(file, 9, true, &set));
    // By command: the id is looked up through the tree.
    set.text = "Quit";
    // With false the number is a command, so the call can start at the bar and still reach the
    // item inside File.
    ASSERT_TRUE(SetMenuItemInfo(bar.get(), 11, false, &set));
    EXPECT_EQ(file->ItemAt(3)->text, "Quit");
}

TEST(Menu, NullHandlesFail)
{
    EXPECT_EQ(CheckMenuItem(nullptr, 1, MF_CHECKED), MENU_NO_ITEM);
    EXPECT_EQ(GetMenuState(nullptr, 1, 0), MENU_NO_ITEM);
    // -1 and not 0, because 0 is the count of an empty menu.
    EXPECT_EQ(GetMenuItemCount(nullptr), -1);
    EXPECT_FALSE(AppendMenu(nullptr, MF_STRING, 1, "x"));
}

TEST(Menu, DisplayTextStripsMarksAndSplitsTheShortcut)
{
    struct Case {
        const char* text;
        const char* shown;
        const char* shortcut;
        char mnemonic;
    };
    // A single & is dropped from the shown text and marks the next letter, returned in lower case;
    // && shows one & and marks nothing, so the mnemonic is 0. The shortcut is what follows the
    // tab, so "[F9]", which has none before it, stays in the shown text.
    const Case cases[] = {
        {"&Load Level...\tL", "Load Level...", "L", 'l'},
        {"Last Level Playe&d\tBkSp", "Last Level Played", "BkSp", 'd'},
        {"Save && Quit", "Save & Quit", "", 0},
        {"&Editor [F9]", "Editor [F9]", "", 'e'},
        {"Français", "Français", "", 0},
        {"Change &Graphics ...\tCtrl+G", "Change Graphics ...", "Ctrl+G", 'g'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuDisplayText(c.text), c.shown) << c.text;
        EXPECT_EQ(MenuShortcutText(c.text), c.shortcut) << c.text;
        EXPECT_EQ(MenuMnemonic(c.text), c.mnemonic) << c.text;
    }
}
