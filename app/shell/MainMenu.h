// MainMenu: the run-time touches to the menu bar loaded from "MAIN" (the
// Language popup, the items that are never available) and the check-mark
// toggle the option commands share.
#pragma once

namespace Orbwright {
class Menu;
}

namespace ZbApp {

namespace MainMenu {

inline constexpr int kOptionsPopup = 2;

// Appends the "Language" popup (500 "English", 501 "Français") to the
// Options popup and greys 201, 126, 902 and 904 for good.
void Prepare(Orbwright::Menu& menu);

// True when the item shows a check mark. Nothing the program does depends
// on it: every mark is drawn from a flag of the game or the shell.
bool IsChecked(const Orbwright::Menu& menu, unsigned id);

void SetChecked(Orbwright::Menu& menu, unsigned id, bool checked);
void SetEnabled(Orbwright::Menu& menu, unsigned id, bool enabled);

}  // namespace MainMenu

}  // namespace ZbApp
