/*
 * Adds the run-time items to the loaded menu bar and wraps reading and changing an item's check
 * mark and enabled state by command id.
 */
#include "app/shell/MainMenu.h"

#include "framework/ui/Menu.h"
#include "game/GameIds.h"

#include <memory>

namespace ZbApp {

using namespace Orbwright::Win32;

namespace MainMenu {

void Prepare(Orbwright::Menu& menu)
{
    if (Orbwright::Menu* options = menu.GetSubMenu(kOptionsPopup)) {
        auto languages = std::make_unique<Orbwright::Menu>();
        languages->AppendString(ZbGame::Command::English, "English");
        // The literal is split because a hex escape takes in every hex digit after it, and the "a"
        // of "ais" would join \xA7.
        languages->AppendString(ZbGame::Command::French, "Fran\xC3\xA7"
                                                         "ais");
        options->AppendPopup(std::move(languages), "Language");
        // Items added after the language popup keep the language files'
        // positions of everything before them valid.
        options->AppendString(ZbGame::Command::TunnelMarks, "Tunnel &Marks");
        options->AppendString(ZbGame::Command::ClassicLook, "&Classic Look");
    }
}

bool IsChecked(const Orbwright::Menu& menu, unsigned id)
{
    // The result for a missing item is not a set of flags, so it is ruled out before the check bit
    // counts, and such an item reads as unchecked.
    const unsigned state = menu.GetMenuState(id, MF_BYCOMMAND);
    return state != MENU_NO_ITEM && (state & MF_CHECKED) != 0;
}

void SetChecked(Orbwright::Menu& menu, unsigned id, bool checked)
{
    menu.CheckMenuItem(id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void SetEnabled(Orbwright::Menu& menu, unsigned id, bool enabled)
{
    menu.EnableMenuItem(id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace MainMenu

}  // namespace ZbApp
