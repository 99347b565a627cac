/*
 * Walks a menu tree by keyboard and pointer and reports the command that gets chosen, leaving the
 * Menu itself unchanged. The shared state is path_: its first entry is the highlighted title on
 * the bar, each later one the highlighted line of the next popup down, and an empty path means the
 * menu is closed. Key turns key presses into Act, TitleLetter or Letter, which reshape the path,
 * and command numbers come out of Enter. The path holds positions rather than pointers, so the
 * caller passes the same bar to successive calls.
 */
#include "framework/ui/MenuKeys.h"

#include <algorithm>

namespace Orbwright {

using namespace Win32;

namespace {

bool Enabled(const Menu::Item& item)
{
    return !(item.state & (MF_GRAYED | MF_DISABLED));
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// Depth 1 is the first popup; the bar's own highlight at depth 0 is not reported here and gives
// -1.
int MenuKeys::Highlighted(int depth) const
{
    return depth >= 1 && depth < static_cast<int>(path_.size()) ? path_[static_cast<size_t>(depth)]
                                                                : -1;
}

const Menu* MenuKeys::OpenMenu(const Menu& bar, int depth) const
{
    if (depth < 1 || depth > OpenDepth())
        return nullptr;
    const Menu* menu = &bar;
    for (int i = 0; i < depth; ++i) {
        const Menu::Item* item = menu->ItemAt(path_[static_cast<size_t>(i)]);
        if (!item || !item->popup)
            return nullptr;
        menu = item->popup.get();
    }
    return menu;
}

const Menu* MenuKeys::Current(const Menu& bar) const
{
    return OpenMenu(bar, OpenDepth());
}

// Stops on grayed items too, as only separators are skipped; Enter is what refuses them. The
// result is -1 when the menu holds nothing but separators or is empty.
int MenuKeys::Step(const Menu& menu, int from, int direction) const
{
    const int count = menu.GetItemCount();
    if (count <= 0)
        return -1;
    // From no highlight, Up starts at the last item as Down starts at the first.
    int index = from < 0 && direction < 0 ? count : from;
    for (int tries = 0; tries < count; ++tries) {
        // Adding count before the second % keeps the index from going negative: with 3 items, Up
        // from 0 gives (-1 % 3 + 3) % 3 = 2.
        index = ((index + direction) % count + count) % count;
        if (menu.ItemAt(index)->type != MFT_SEPARATOR)
            return index;
    }
    return -1;
}

void MenuKeys::OpenTitle(const Menu& bar, int title)
{
    const Menu::Item* item = bar.ItemAt(title);
    if (!item) {
        Close();
        return;
    }
    // Replacing the whole path drops popups left open under another title. A grayed title, or one
    // whose popup has no line to stop on, stays highlighted with nothing open.
    path_ = {title};
    if (item->popup && Enabled(*item)) {
        const int first = Step(*item->popup, -1, 1);
        if (first >= 0)
            path_.push_back(first);
    }
}

void MenuKeys::Highlight(int depth, int index)
{
    if (depth < 1 || depth > OpenDepth())
        return;
    // Cutting the path here closes deeper popups: {1, 2, 0} with depth 1 and index 4 becomes {1,
    // 4}.
    path_.resize(static_cast<size_t>(depth) + 1);
    path_.back() = index;
}

void MenuKeys::Hover(const Menu& bar, int depth, int index)
{
    if (depth < 1 || depth > OpenDepth())
        return;
    Highlight(depth, index);
    const Menu* menu = OpenMenu(bar, depth);
    const Menu::Item* item = menu ? menu->ItemAt(index) : nullptr;
    // The popup opens with no line highlighted (-1), so the pointer shows a submenu without
    // selecting in it; Down then goes to its first line and Up to its last.
    if (item && item->popup && Enabled(*item))
        path_.push_back(-1);
}

bool MenuKeys::OpenByMnemonic(const Menu& bar, char letter)
{
    // MenuMnemonic answers in lower case, while Key passes upper-case letters.
    letter = Lower(letter);
    for (int i = 0; i < bar.GetItemCount(); ++i) {
        const Menu::Item* item = bar.ItemAt(i);
        if (item->type != MFT_SEPARATOR && MenuMnemonic(item->text) == letter) {
            OpenTitle(bar, i);
            return true;
        }
    }
    return false;
}

bool MenuKeys::TitleLetter(const Menu& bar, char letter, std::optional<unsigned>& chosen)
{
    if (!OpenByMnemonic(bar, letter))
        return false;
    // A title that is a command of its own (no menu) is chosen at once.
    if (const Menu::Item* item = bar.ItemAt(Title()); item && !item->popup)
        chosen = Enter(bar);
    return true;
}

std::optional<unsigned> MenuKeys::Enter(const Menu& bar)
{
    if (!Active())
        return std::nullopt;
    const Menu* menu = OpenDepth() == 0 ? &bar : Current(bar);
    const int index = OpenDepth() == 0 ? Title() : path_.back();
    const Menu::Item* item = menu ? menu->ItemAt(index) : nullptr;
    // A disabled item leaves the path as it is, so the menu stays open on it.
    if (!item || !Enabled(*item))
        return std::nullopt;
    if (item->popup) {
        if (OpenDepth() == 0) {
            OpenTitle(bar, index);
        } else if (const int first = Step(*item->popup, -1, 1); first >= 0) {
            path_.push_back(first);
        }
        return std::nullopt;
    }
    const unsigned id = item->id;
    // The menu is already closed when the caller gets the command number.
    Close();
    return id;
}

std::optional<unsigned> MenuKeys::Act(const Menu& bar, MenuAction action)
{
    // Handled before the Active test because it must also work on a closed menu, where it
    // highlights the first title without opening its popup.
    if (action == MenuAction::OpenBar) {
        if (Active())
            Close();
        else if (const int first = Step(bar, -1, 1); first >= 0)
            path_ = {first};
        return std::nullopt;
    }
    if (!Active())
        return std::nullopt;
    const int depth = OpenDepth();
    switch (action) {
    case MenuAction::Left:
        // Inside a submenu Left closes just that level; in a first-level popup or on the bar it
        // goes to the previous title, opening its popup only if one was open.
        if (depth >= 2) {
            path_.pop_back();
        } else {
            const int title = Step(bar, Title(), -1);
            if (depth == 1)
                OpenTitle(bar, title);
            else
                path_ = {title};
        }
        break;
    case MenuAction::Right: {
        if (depth >= 1) {
            const Menu::Item* item = Current(bar)->ItemAt(path_.back());
            // An enabled popup line takes Right for itself; other lines, grayed popups included,
            // let it move on to the next title.
            if (item && item->popup && Enabled(*item)) {
                if (const int first = Step(*item->popup, -1, 1); first >= 0)
                    path_.push_back(first);
                break;
            }
        }
        const int title = Step(bar, Title(), 1);
        if (depth >= 1)
            OpenTitle(bar, title);
        else
            path_ = {title};
        break;
    }
    case MenuAction::Up:
    case MenuAction::Down:
        if (depth == 0) {
            OpenTitle(bar, Title());
        } else {
            const int next = Step(*Current(bar), path_.back(), action == MenuAction::Down ? 1 : -1);
            if (next >= 0)
                path_.back() = next;
        }
        break;
    case MenuAction::Choose: return Enter(bar);
    // Goes back one level: from a first popup to its title, and from the title to a closed menu.
    case MenuAction::Cancel: path_.pop_back(); break;
    case MenuAction::OpenBar: break;
    }
    return std::nullopt;
}

bool MenuKeys::Letter(const Menu& bar, char letter, std::optional<unsigned>& chosen)
{
    if (!Active())
        return false;
    if (OpenDepth() == 0)
        return TitleLetter(bar, letter, chosen);
    const Menu* menu = Current(bar);
    letter = Lower(letter);
    std::vector<int> marked;
    for (int i = 0; i < menu->GetItemCount(); ++i) {
        const Menu::Item* item = menu->ItemAt(i);
        if (item->type != MFT_SEPARATOR && MenuMnemonic(item->text) == letter)
            marked.push_back(i);
    }
    if (marked.empty())
        return false;
    if (marked.size() > 1) {
        // Several items share the letter: it moves the highlight from one to
        // the next, and Enter chooses.
        const auto next = std::upper_bound(marked.begin(), marked.end(), path_.back());
        path_.back() = next == marked.end() ? marked.front() : *next;
        return true;
    }
    path_.back() = marked.front();
    // A single match acts as Enter would: a command is chosen, a popup opens, a disabled item is
    // merely highlighted.
    chosen = Enter(bar);
    return true;
}

bool MenuKeys::Key(const Menu& bar, const DialogKey& key, std::optional<unsigned>& chosen)
{
    // Clears an answer left from an earlier key, as most paths below never set it.
    chosen.reset();
    const unsigned k = key.virtualKey;
    if (!Active()) {
        if (k == VK_F10) {
            Act(bar, MenuAction::OpenBar);
            return true;
        }
        // An Alt key that marks no title returns false, leaving it to the caller.
        if (key.alt && ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')))
            return TitleLetter(bar, static_cast<char>(k), chosen);
        return false;
    }
    switch (k) {
    case VK_F10:
    case VK_MENU: Close(); return true;
    case VK_LEFT: Act(bar, MenuAction::Left); return true;
    case VK_RIGHT: Act(bar, MenuAction::Right); return true;
    case VK_UP: Act(bar, MenuAction::Up); return true;
    case VK_DOWN: Act(bar, MenuAction::Down); return true;
    case VK_RETURN: chosen = Act(bar, MenuAction::Choose); return true;
    case VK_ESCAPE: Act(bar, MenuAction::Cancel); return true;
    default: break;
    }
    if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')) {
        // Alt addresses the bar's titles even from inside a popup; a plain letter searches the
        // innermost open menu.
        if (key.alt)
            TitleLetter(bar, static_cast<char>(k), chosen);
        else
            Letter(bar, static_cast<char>(k), chosen);
    }
    // While the bar has the keyboard every key is the menu's: none reaches
    // the game behind it.
    return true;
}

}  // namespace Orbwright
