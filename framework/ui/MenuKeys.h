// MenuKeys: the menu bar worked with the keyboard, the desktop's way, the
// same for every host (the ImGui host draws this state; the scripted host
// and a gamepad drive it too).
//
//   - F10, or Alt pressed and let go alone, gives the bar the keyboard: its
//     first title is highlighted; again (or Escape) gives the keyboard back;
//   - Alt+letter opens the menu whose title that letter marks with "&" (a
//     title without a menu is a command and is chosen);
//   - Left and Right go from title to title (with a menu open, the
//     neighbouring menu opens; Right on a submenu item opens it, Left in a
//     submenu closes it); Up and Down move through the items, skipping
//     separators; Down or Enter on a title opens its menu;
//   - Enter chooses the highlighted item, a letter the item it marks (when
//     several items share the letter it moves between them); grayed items
//     are highlighted but never chosen;
//   - Escape closes one level: a submenu, then the menu, then the bar.
#pragma once

#include "framework/ui/DialogKeys.h"
#include "framework/ui/Menu.h"

#include <optional>
#include <vector>

namespace Orbwright {

enum class MenuAction { OpenBar, Left, Right, Up, Down, Choose, Cancel };

class MenuKeys {
public:
    // Whether the bar has the keyboard (a title highlighted or a menu open).
    bool Active() const { return !path_.empty(); }
    // The highlighted title (-1 when not active).
    int Title() const { return path_.empty() ? -1 : path_[0]; }
    // How many menus are open (0: only the title is highlighted).
    int OpenDepth() const { return path_.empty() ? 0 : static_cast<int>(path_.size()) - 1; }
    // The highlighted item of open menu `depth` (1 = the title's menu).
    int Highlighted(int depth) const;
    // The open menu at `depth` (1 = the title's menu), or null.
    const Menu* OpenMenu(const Menu& bar, int depth) const;

    // One action; a command id when an item was chosen (the bar then lets
    // the keyboard go).
    std::optional<unsigned> Act(const Menu& bar, MenuAction action);
    // A letter: on the bar it opens the menu it marks, in a menu it chooses
    // (or opens) the item it marks. False when no title or item has it.
    bool Letter(const Menu& bar, char letter, std::optional<unsigned>& chosen);
    // Alt+letter: opens the menu whose title the letter marks.
    bool OpenByMnemonic(const Menu& bar, char letter);
    // Opens the menu of title `title` (as a click on it does).
    void OpenTitle(const Menu& bar, int title);
    // Highlights item `index` of open menu `depth`, closing menus below it
    // (the pointer over an item).
    void Highlight(int depth, int index);
    // The pointer moved onto item `index` of open menu `depth`: highlights it
    // and, when it opens a submenu, opens that with nothing highlighted yet.
    void Hover(const Menu& bar, int depth, int index);
    void Close() { path_.clear(); }

    // A key press while the bar has the keyboard, or F10 when it has not.
    // Used: the key was the menu's; `chosen` is set when an item was chosen.
    bool Key(const Menu& bar, const DialogKey& key, std::optional<unsigned>& chosen);

private:
    const Menu* Current(const Menu& bar) const;  // the innermost open menu
    int Step(const Menu& menu, int from, int direction) const;
    std::optional<unsigned> Enter(const Menu& bar);
    bool TitleLetter(const Menu& bar, char letter, std::optional<unsigned>& chosen);

    // path_[0]: the title; path_[i]: the highlighted item of open menu i.
    std::vector<int> path_;
};

}  // namespace Orbwright
