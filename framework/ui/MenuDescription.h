// MenuDescription: reads a menu bar from its text description.
//
//   # comment
//   MENU MAIN
//   POPUP "&Game"
//       ITEM 101 "&New\tF2"
//       SEPARATOR
//       ITEM 118 "Last Level Playe&d\tBkSp" GRAYED
//   END
//   ITEM 201 "&Editor [F9]"
//
// ITEM takes a command number (0-65535), its text and any of the states
// GRAYED, DISABLED and CHECKED. POPUP (text and the same states) opens a
// popup that END closes; popups nest. An item or popup before the first
// MENU line, a second MENU line, an END too many or one missing at the end
// of the text are errors.
#pragma once

#include "framework/ui/Menu.h"

#include <memory>
#include <string>
#include <string_view>

namespace Orbwright {

struct MenuDescription {
    std::string name;
    std::unique_ptr<Menu> menu;
};

// Null menu and a message naming the line on any error.
MenuDescription ParseMenuDescription(std::string_view text, std::string* error);

}  // namespace Orbwright
