// The menu bar with the keyboard alone, on the game's own menu: every key
// goes through the scripted host's menu routing, which is the game window's.
#include "framework/ui/MenuDescription.h"
#include "framework/ui/UiResources.h"
#include "tests/support/ScriptedUiHost.h"

#include <gtest/gtest.h>

using namespace Orbwright;
using namespace Orbwright::Win32;

namespace {

class MenuKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        menu = LoadMenuResource("MAIN", &error);
        ASSERT_NE(menu, nullptr) << error;
        ui.SetMenu(menu.get());
    }
    // The commands posted so far.
    std::vector<unsigned> Commands() const
    {
        std::vector<unsigned> ids;
        for (const auto& posted : ui.Posted())
            ids.push_back(LowWord(posted.wParam));
        return ids;
    }
    bool Key(unsigned key, bool alt = false) { return ui.PressMenuKey(key, false, alt); }

    std::unique_ptr<Menu> menu;
    ScriptedUiHost ui{nullptr};
};

TEST_F(MenuKeysTest, GameKeysPassWhileNoMenuIsOpen)
{
    for (unsigned key :
         {VK_UP, VK_DOWN, VK_SPACE, VK_RETURN, VK_ESCAPE, unsigned('L'), unsigned('G')})
        EXPECT_FALSE(Key(key)) << key;
    EXPECT_FALSE(Key('Z', true));  // no title has "Z"
    EXPECT_FALSE(ui.MenuKeyboard().Active());
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuKeysTest, F10ArrowsAndEnterReachACommand)
{
    EXPECT_TRUE(Key(VK_F10));
    EXPECT_EQ(ui.MenuKeyboard().Title(), 0);  // "&Game" lit, no menu open
    EXPECT_EQ(ui.MenuKeyboard().OpenDepth(), 0);
    EXPECT_TRUE(Key(VK_RIGHT));
    EXPECT_TRUE(Key(VK_RIGHT));
    EXPECT_TRUE(Key(VK_DOWN));  // "&Options" opens on its first item
    EXPECT_EQ(ui.MenuKeyboard().Title(), 2);
    EXPECT_EQ(ui.MenuKeyboard().Highlighted(1), 0);
    for (int i = 0; i < 6; ++i)
        Key(VK_DOWN);  // over the separator to "&Size"
    EXPECT_EQ(ui.MenuKeyboard().Highlighted(1), 7);
    EXPECT_TRUE(Key(VK_RIGHT));  // into the submenu
    EXPECT_EQ(ui.MenuKeyboard().OpenDepth(), 2);
    Key(VK_DOWN);
    EXPECT_TRUE(Key(VK_RETURN));  // "&Medium"
    EXPECT_EQ(Commands(), std::vector<unsigned>{121});
    EXPECT_FALSE(ui.MenuKeyboard().Active());
}

TEST_F(MenuKeysTest, AltLetterOpensAMenuAndALetterChoosesItsItem)
{
    EXPECT_TRUE(Key('H', true));  // Alt+H: "&Help"
    EXPECT_EQ(ui.MenuKeyboard().Title(), 4);
    EXPECT_EQ(ui.MenuKeyboard().OpenDepth(), 1);
    EXPECT_TRUE(Key('A'));  // "&About"
    EXPECT_TRUE(Key('G', true));
    EXPECT_TRUE(Key('L'));        // "&Load Level..."
    EXPECT_TRUE(Key('E', true));  // "&Editor [F9]" has no menu: chosen
    EXPECT_EQ(Commands(), (std::vector<unsigned>{901, 106, 201}));
    EXPECT_FALSE(ui.MenuKeyboard().Active());
}

TEST_F(MenuKeysTest, ALetterSharedByTwoItemsMovesBetweenThem)
{
    Key('O', true);  // "&Options": "Soun&d" and "Change &Difficulty..."
    EXPECT_TRUE(Key('D'));
    EXPECT_EQ(ui.MenuKeyboard().Highlighted(1), 1);
    EXPECT_TRUE(Key('D'));
    EXPECT_EQ(ui.MenuKeyboard().Highlighted(1), 8);
    EXPECT_TRUE(Commands().empty());
    Key(VK_RETURN);
    EXPECT_EQ(Commands(), std::vector<unsigned>{225});
}

TEST_F(MenuKeysTest, EscapeClosesOneLevelAtATime)
{
    Key('O', true);
    for (int i = 0; i < 6; ++i)
        Key(VK_DOWN);  // "&Size"
    Key(VK_RIGHT);
    ASSERT_EQ(ui.MenuKeyboard().OpenDepth(), 2);
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_EQ(ui.MenuKeyboard().OpenDepth(), 1);
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_EQ(ui.MenuKeyboard().OpenDepth(), 0);
    EXPECT_TRUE(ui.MenuKeyboard().Active());  // the title stays lit
    EXPECT_TRUE(Key('L'));                    // no title marked "L": nothing, still the menu's
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_FALSE(ui.MenuKeyboard().Active());
    EXPECT_FALSE(Key(VK_ESCAPE));  // the game's again
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuKeysTest, GrayedItemsAreLitButNotChosenAndArrowsWrap)
{
    Key('G', true);
    Key(VK_UP);  // wraps to "&Exit"
    EXPECT_EQ(ui.MenuKeyboard().Highlighted(1), 18);
    Key(VK_LEFT);  // from "&Game" round to "&Help"
    EXPECT_EQ(ui.MenuKeyboard().Title(), 4);
    Key(VK_RIGHT);
    Key(VK_RIGHT);  // "&Move"
    Key(VK_DOWN);   // "&Undo Last Move/Shot", grayed
    EXPECT_EQ(ui.MenuKeyboard().Highlighted(1), 1);
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(ui.MenuKeyboard().Active());
    Key(VK_RIGHT);  // the bar's own command item
    Key(VK_RIGHT);
    EXPECT_EQ(ui.MenuKeyboard().Title(), 3);
    Key(VK_RETURN);  // "&Editor [F9]"
    EXPECT_EQ(Commands(), std::vector<unsigned>{201});
}

TEST_F(MenuKeysTest, ThePointerOverASubmenuItemOpensItAndTheKeysGoOnFromThere)
{
    MenuKeys keys;
    std::optional<unsigned> chosen;
    auto press = [&](unsigned k) { return keys.Key(*menu, DialogKey{k, false, false}, chosen); };
    keys.OpenTitle(*menu, 2);  // "&Options"
    keys.Hover(*menu, 1, 2);   // a plain item: lit, nothing opens
    EXPECT_EQ(keys.Highlighted(1), 2);
    EXPECT_EQ(keys.OpenDepth(), 1);
    keys.Hover(*menu, 1, 7);  // "&Size": its submenu opens, nothing lit in it yet
    EXPECT_EQ(keys.Highlighted(1), 7);
    ASSERT_EQ(keys.OpenDepth(), 2);
    EXPECT_EQ(keys.Highlighted(2), -1);
    EXPECT_TRUE(press(VK_RETURN));  // nothing lit: nothing chosen
    EXPECT_FALSE(chosen);
    press(VK_UP);  // from nothing, Up starts at the last item
    EXPECT_EQ(keys.Highlighted(2), 2);
    keys.Hover(*menu, 1, 8);  // back onto the menu: the submenu closes
    EXPECT_EQ(keys.OpenDepth(), 1);
    keys.Hover(*menu, 1, 7);
    press(VK_DOWN);
    press(VK_RETURN);  // "&Small"
    EXPECT_EQ(chosen, std::optional<unsigned>{120});
}

}  // namespace
