// DialogKeys: where a key press or typed text goes in a box, the same for
// every host. The ImGui host and the scripted host both hand each key and
// each piece of text to these two functions, so a test that types into the
// scripted host meets the same focus and text rules as the player.
//
// The rules are the desktop's:
//   - Tab and Shift+Tab move the focus through the controls that take it;
//   - Enter presses the focused button, else the default one (UserEnter);
//   - Escape cancels the box (a WANTKEYS list is asked first);
//   - arrows, Page Up/Down, Home and End move a focused list's selection;
//   - Space presses a focused button, check box or radio button;
//   - Alt+letter presses the control that letter marks with "&";
//   - typed text goes to the focused edit and nowhere else; with no edit
//     focused a letter presses the control it marks, as Alt+letter does.
// Keys for the focused edit itself (Backspace, Left, Home, ...) come back as
// ToEdit: the host's edit field moves its caret or deletes.
#pragma once

#include "framework/ui/Dialog.h"

#include <string_view>

namespace Orbwright {

struct DialogKey {
    unsigned virtualKey = 0;  // VK_TAB, VK_RETURN, 'A'..'Z', '0'..'9', ...
    bool shift = false;
    bool alt = false;
};

enum class KeyRoute {
    Used,    // the box acted on it
    ToEdit,  // the focused edit takes it
    Unused,  // nothing in the box wants it
};

KeyRoute RouteDialogKey(HDLG dialog, const DialogKey& key);
KeyRoute RouteDialogText(HDLG dialog, std::string_view text);

// Tab's move: the next (or previous) control that takes the focus, in
// template order, wrapping round.
void MoveDialogFocus(HDLG dialog, bool backwards);

// The id of the edit that takes typed text now, or -1.
int FocusedEdit(HDLG dialog);

}  // namespace Orbwright
