/*
 * Builds and queries a tree of menu items in which each popup item owns its submenu. Items are
 * reached either by position, which looks at one menu only, or by command id, which searches the
 * submenus too; the state and info calls share Find for this. The free functions put the same
 * operations behind a raw Menu pointer and accept null. The helpers at the end split an item's
 * text at the tab into label and shortcut, and read "&" as the mark before the mnemonic letter.
 */
#include "framework/ui/Menu.h"

#include <cctype>

namespace Orbwright {

using namespace Win32;

namespace {

// The bits an item may store as state. AppendMenu hands over its whole flags word, so without this
// mask MF_POPUP and the like would end up in the state.
constexpr unsigned kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;

}  // namespace

// Structure -------------------------------------------------------------------

const Menu::Item* Menu::ItemAt(int position) const
{
    if (position < 0 || position >= GetItemCount())
        return nullptr;
    return &items_[static_cast<size_t>(position)];
}

// The submenu still belongs to its item, so the caller must not destroy it. Null means there is no
// such position or the item is a plain one.
Menu* Menu::GetSubMenu(int position) const
{
    const Item* item = ItemAt(position);
    return item ? item->popup.get() : nullptr;
}

// A popup item answers MENU_NO_ITEM, the same as a position that does not exist.
unsigned Menu::GetMenuItemID(int position) const
{
    const Item* item = ItemAt(position);
    if (!item || item->popup)
        return MENU_NO_ITEM;
    return item->id;
}

void Menu::AppendString(unsigned id, std::string_view text, unsigned state)
{
    Item item;
    item.id = id;
    item.text = std::string(text);
    item.state = state & kStateBits;
    items_.push_back(std::move(item));
}

void Menu::AppendSeparator()
{
    Item item;
    item.type = MFT_SEPARATOR;
    items_.push_back(std::move(item));
}

void Menu::AppendPopup(std::unique_ptr<Menu> popup, std::string_view text, unsigned state)
{
    Item item;
    item.text = std::string(text);
    item.state = state & kStateBits;
    // A null popup becomes an empty menu, because the other methods recognise a popup item by its
    // pointer being set.
    item.popup = popup ? std::move(popup) : std::make_unique<Menu>();
    items_.push_back(std::move(item));
}

// Separator is tested first and wins over the other flags. With MF_POPUP, idOrPopup is a Menu
// pointer made with new, and a true result means this menu now owns it: do not destroy it or
// append it elsewhere. On false it remains the caller's.
bool Menu::AppendMenu(unsigned flags, uintptr_t idOrPopup, std::string_view text)
{
    if (flags & MF_SEPARATOR) {
        AppendSeparator();
        return true;
    }
    if (flags & MF_BITMAP)
        return false;  // pictures in menus are not supported
    if (flags & MF_POPUP) {
        Menu* popup = reinterpret_cast<Menu*>(idOrPopup);
        // A menu appended to itself would own itself, and searches by id would never end.
        if (!popup || popup == this)
            return false;
        AppendPopup(std::unique_ptr<Menu>(popup), text, flags);
        return true;
    }
    // Command ids are kept to 16 bits, so 0x12345 is stored as 0x2345. Find cuts the id it is
    // given in the same way.
    AppendString(static_cast<unsigned>(idOrPopup & 0xFFFFu), text, flags);
    return true;
}

// By position this removes an item of this menu, and with a popup its whole submenu. By id it
// removes the first matching command, going into each submenu as it is met. Popup items and
// separators are not matched by id.
bool Menu::DeleteMenu(unsigned item, unsigned flags)
{
    if (flags & MF_BYPOSITION) {
        if (item >= items_.size())
            return false;
        items_.erase(items_.begin() + item);
        return true;
    }
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        if (!it.popup && it.type != MFT_SEPARATOR && it.id == item) {
            // Erasing invalidates the reference held by the loop, so the method returns at once. A
            // second item with the same id stays.
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        if (it.popup && it.popup->DeleteMenu(item, flags))
            return true;
    }
    return false;
}

// Lookup ------------------------------------------------------------------------

Menu::Item* Menu::FindCommand(unsigned id)
{
    // Depth first in display order, so with duplicate ids the first one is found. A popup item is
    // searched but is not itself a candidate.
    for (Item& item : items_) {
        if (item.popup) {
            if (Item* inner = item.popup->FindCommand(id))
                return inner;
        } else if (item.type != MFT_SEPARATOR && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

// The returned pointer leads into the menu that holds the item, possibly a submenu, and lasts only
// until that menu's items change.
Menu::Item* Menu::Find(unsigned item, unsigned flags)
{
    if (flags & MF_BYPOSITION)
        return item < items_.size() ? &items_[item] : nullptr;
    return FindCommand(item & 0xFFFFu);
}

const Menu::Item* Menu::Find(unsigned item, unsigned flags) const
{
    // Casting const away is harmless here, since the search changes nothing and the result is
    // const again.
    return const_cast<Menu*>(this)->Find(item, flags);
}

// States ------------------------------------------------------------------------

unsigned Menu::CheckMenuItem(unsigned item, unsigned flags)
{
    Item* found = Find(item, flags);
    if (!found)
        return MENU_NO_ITEM;
    // The flags word both selects the item and carries its new state: without MF_CHECKED the mark
    // is cleared. The result is the old mark, MF_CHECKED or 0.
    const unsigned previous = found->state & MF_CHECKED;
    found->state = (found->state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

unsigned Menu::EnableMenuItem(unsigned item, unsigned flags)
{
    Item* found = Find(item, flags);
    if (!found)
        return MENU_NO_ITEM;
    // Both bits are replaced together, so passing neither enables the item, whichever of the two
    // was set before.
    const unsigned mask = MF_GRAYED | MF_DISABLED;
    const unsigned previous = found->state & mask;
    found->state = (found->state & ~mask) | (flags & mask);
    return previous;
}

unsigned Menu::GetMenuState(unsigned item, unsigned flags) const
{
    const Item* found = Find(item, flags);
    if (!found)
        return MENU_NO_ITEM;
    unsigned state = found->type | found->state;
    // A popup also reports its item count in bits 8 to 15: three items add 0x300.
    if (found->popup)
        state |= MF_POPUP | (static_cast<unsigned>(found->popup->GetItemCount() & 0xFF) << 8);
    return state;
}

// Fills only the fields chosen in info.mask and leaves the rest as they were; MIIM_TYPE asks for
// both type and text. The submenu pointer is lent, not handed over.
bool Menu::GetMenuItemInfo(unsigned item, bool byPosition, MenuItemInfo& info) const
{
    const Item* found = Find(item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!found)
        return false;
    if (info.mask & (MIIM_FTYPE | MIIM_TYPE))
        info.type = found->type;
    if (info.mask & (MIIM_STRING | MIIM_TYPE))
        info.text = found->text;
    if (info.mask & MIIM_STATE)
        info.state = found->state;
    if (info.mask & MIIM_ID)
        info.id = found->id;
    if (info.mask & MIIM_SUBMENU)
        info.subMenu = found->popup.get();
    return true;
}

bool Menu::SetMenuItemInfo(unsigned item, bool byPosition, const MenuItemInfo& info)
{
    Item* found = Find(item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!found)
        return false;
    if (info.mask & (MIIM_FTYPE | MIIM_TYPE)) {
        const unsigned type = info.type & (MFT_SEPARATOR | MFT_BITMAP);
        // Refused before any field is written, so a false result leaves the item unchanged.
        if (type == MFT_BITMAP)
            return false;
        found->type = type;
    }
    if (info.mask & (MIIM_STRING | MIIM_TYPE))
        found->text = info.text;
    if (info.mask & MIIM_STATE)
        found->state = info.state & kStateBits;
    if (info.mask & MIIM_ID)
        found->id = info.id & 0xFFFFu;
    return true;
}

// Free functions ------------------------------------------------------------------

Menu* CreateMenu()
{
    // The caller owns the new menu until AppendMenu takes it in as a popup.
    return new Menu();
}
Menu* CreatePopupMenu()
{
    return new Menu();
}
// For a menu that no other menu owns. Its submenus go with it, and null is allowed.
void DestroyMenu(Menu* menu)
{
    delete menu;
}

// With a null menu nothing is taken over, so a popup passed in still belongs to the caller.
bool AppendMenu(Menu* menu, unsigned flags, uintptr_t idOrPopup, std::string_view text)
{
    return menu && menu->AppendMenu(flags, idOrPopup, text);
}

unsigned CheckMenuItem(Menu* menu, unsigned item, unsigned flags)
{
    return menu ? menu->CheckMenuItem(item, flags) : MENU_NO_ITEM;
}

unsigned EnableMenuItem(Menu* menu, unsigned item, unsigned flags)
{
    return menu ? menu->EnableMenuItem(item, flags) : MENU_NO_ITEM;
}

unsigned GetMenuState(const Menu* menu, unsigned item, unsigned flags)
{
    return menu ? menu->GetMenuState(item, flags) : MENU_NO_ITEM;
}

bool GetMenuItemInfo(const Menu* menu, unsigned item, bool byPosition, MenuItemInfo* info)
{
    return menu && info && menu->GetMenuItemInfo(item, byPosition, *info);
}

bool SetMenuItemInfo(Menu* menu, unsigned item, bool byPosition, const MenuItemInfo* info)
{
    return menu && info && menu->SetMenuItemInfo(item, byPosition, *info);
}

Menu* GetSubMenu(const Menu* menu, int position)
{
    return menu ? menu->GetSubMenu(position) : nullptr;
}

// A null menu gives -1, which tells it apart from an empty menu's 0.
int GetMenuItemCount(const Menu* menu)
{
    return menu ? menu->GetItemCount() : -1;
}

// Display helpers -------------------------------------------------------------------

std::string MenuDisplayText(std::string_view text)
{
    // When there is no tab, find gives npos and substr takes the whole text.
    const std::string_view label = text.substr(0, text.find('\t'));
    std::string out;
    out.reserve(label.size());
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&') {
            // A doubled "&" stands for one real character, and a single one is dropped: "Save &&
            // E&xit" with a shortcut after a tab becomes "Save & Exit".
            if (i + 1 < label.size() && label[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += label[i];
    }
    return out;
}

std::string MenuShortcutText(std::string_view text)
{
    const size_t tab = text.find('\t');
    return tab == std::string_view::npos ? std::string() : std::string(text.substr(tab + 1));
}

// The first single "&" decides: "R&&D &Run" gives 'r'. The result is 0 when there is no mark, when
// it ends the label, or when a non-ASCII byte follows it.
char MenuMnemonic(std::string_view text)
{
    const std::string_view label = text.substr(0, text.find('\t'));
    for (size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&')
            continue;
        if (label[i + 1] == '&') {
            // Steps over the second "&" of a pair, which would otherwise be taken for a mark.
            ++i;
            continue;
        }
        // tolower needs a value in the range of unsigned char; a plain char may be negative.
        const unsigned char c = static_cast<unsigned char>(label[i + 1]);
        return c < 0x80 ? static_cast<char>(std::tolower(c)) : 0;
    }
    return 0;
}

// Counts bytes as MenuDisplayText would output them, so the offset fits that string: "A && &B" is
// shown as "A & B" and gives 4, the place of B. The answer is npos in the cases where MenuMnemonic
// finds no letter.
size_t MenuMnemonicOffset(std::string_view text)
{
    const std::string_view label = text.substr(0, text.find('\t'));
    size_t shown = 0;
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] != '&') {
            ++shown;
            continue;
        }
        if (i + 1 < label.size() && label[i + 1] == '&') {
            ++i, ++shown;
            continue;
        }
        return i + 1 < label.size() && static_cast<unsigned char>(label[i + 1]) < 0x80
                   ? shown
                   : std::string::npos;
    }
    return std::string::npos;
}

}  // namespace Orbwright
