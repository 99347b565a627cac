// Menu: the menu bar and its popups as a plain model with the classic
// operations (check, enable/gray, state, item information by position or by
// command, popups built and appended at run time). The flags, positions and
// return values are those of the classic desktop API (UiConstants.h), so a
// program written against it needs no translation; the host draws the model.
//
// Positions count from 0 and include separators. "By command" searches the
// whole tree depth-first, popups included, and takes the first match.
// Texts are UTF-8; "&" marks the mnemonic letter and "\t" starts the
// shortcut text.
#pragma once

#include "framework/ui/UiConstants.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orbwright {

class Menu;

// What GetMenuItemInfo fills and SetMenuItemInfo applies, chosen by `mask`
// (MIIM_FTYPE, MIIM_STRING, MIIM_TYPE, MIIM_STATE, MIIM_ID, MIIM_SUBMENU).
struct MenuItemInfo {
    unsigned mask = 0;
    unsigned type = Win32::MFT_STRING;  // MFT_STRING, MFT_SEPARATOR or MFT_BITMAP
    unsigned state = 0;                 // MF_GRAYED / MF_DISABLED / MF_CHECKED bits
    unsigned id = 0;
    Menu* subMenu = nullptr;  // read only: popups are attached with Append
    std::string text;
};

class Menu {
public:
    struct Item {
        unsigned type = Win32::MFT_STRING;
        unsigned state = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED bits
        unsigned id = 0;     // command number; 0 for popups and separators
        std::string text;
        std::unique_ptr<Menu> popup;  // set for popup items
    };

    Menu() = default;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Structure ---------------------------------------------------------------
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    const Item* ItemAt(int position) const;
    Menu* GetSubMenu(int position) const;        // null when not a popup
    unsigned GetMenuItemID(int position) const;  // MENU_NO_ITEM for popups and bad positions

    void AppendString(unsigned id, std::string_view text, unsigned state = 0);
    void AppendSeparator();
    void AppendPopup(std::unique_ptr<Menu> popup, std::string_view text, unsigned state = 0);
    // The classic form: flags MF_STRING, MF_SEPARATOR or MF_POPUP (then
    // idOrPopup is a Menu* from CreatePopupMenu, whose ownership passes to
    // this menu on success), plus MF_GRAYED / MF_DISABLED / MF_CHECKED.
    bool AppendMenu(unsigned flags, uintptr_t idOrPopup, std::string_view text);
    // Removes an item (a popup is destroyed with it). flags: MF_BYCOMMAND or MF_BYPOSITION.
    bool DeleteMenu(unsigned item, unsigned flags);

    // States ------------------------------------------------------------------
    // flags: MF_BYCOMMAND / MF_BYPOSITION plus MF_CHECKED or MF_UNCHECKED.
    // Returns the previous MF_CHECKED bit, or MENU_NO_ITEM.
    unsigned CheckMenuItem(unsigned item, unsigned flags);
    // flags: MF_BYCOMMAND / MF_BYPOSITION plus MF_ENABLED, MF_GRAYED or
    // MF_DISABLED. Returns the previous MF_GRAYED | MF_DISABLED bits, or MENU_NO_ITEM.
    unsigned EnableMenuItem(unsigned item, unsigned flags);
    // The item's type and state bits; for a popup also MF_POPUP and its item
    // count in bits 8-15. MENU_NO_ITEM when the item does not exist.
    unsigned GetMenuState(unsigned item, unsigned flags) const;

    bool GetMenuItemInfo(unsigned item, bool byPosition, MenuItemInfo& info) const;
    bool SetMenuItemInfo(unsigned item, bool byPosition, const MenuItemInfo& info);

private:
    Item* Find(unsigned item, unsigned flags);
    const Item* Find(unsigned item, unsigned flags) const;
    Item* FindCommand(unsigned id);

    std::vector<Item> items_;
};

// The classic free functions over menu handles (Menu*). A null menu fails.
Menu* CreateMenu();
Menu* CreatePopupMenu();
void DestroyMenu(Menu* menu);
bool AppendMenu(Menu* menu, unsigned flags, uintptr_t idOrPopup, std::string_view text);
unsigned CheckMenuItem(Menu* menu, unsigned item, unsigned flags);
unsigned EnableMenuItem(Menu* menu, unsigned item, unsigned flags);
unsigned GetMenuState(const Menu* menu, unsigned item, unsigned flags);
bool GetMenuItemInfo(const Menu* menu, unsigned item, bool byPosition, MenuItemInfo* info);
bool SetMenuItemInfo(Menu* menu, unsigned item, bool byPosition, const MenuItemInfo* info);
Menu* GetSubMenu(const Menu* menu, int position);
int GetMenuItemCount(const Menu* menu);  // -1 for a null menu

// Display helpers: "&Load Level...\tL" shows as "Load Level..." with the
// shortcut "L"; "&&" is a literal "&". The mnemonic is the lower-cased
// letter after a single "&" (0 when none).
std::string MenuDisplayText(std::string_view text);
std::string MenuShortcutText(std::string_view text);
char MenuMnemonic(std::string_view text);
// Where the mnemonic letter sits in MenuDisplayText(text), in bytes
// (std::string::npos when there is none), to underline it.
size_t MenuMnemonicOffset(std::string_view text);

}  // namespace Orbwright
