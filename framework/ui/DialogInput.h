// DialogInput: what the user does to a box, the same for every host.
//
// Each action changes the controls the way the user's hand would (a check
// box toggles, a radio button takes the check from its group, typed text
// replaces the edit's text) and queues the notification the procedure gets
// (Dialog.h, section 5). Actions on a missing, hidden or disabled control
// do nothing and say so.
#pragma once

#include "framework/ui/Dialog.h"

#include <string_view>

namespace Orbwright {

enum class InputResult { Done, NoSuchBox, NoSuchControl, Disabled, NotApplicable };

const char* InputResultName(InputResult result);

// A push button, check box or radio button is clicked.
InputResult UserClick(HDLG dialog, int id);
// The edit's whole text becomes `text` (NUMBER edits keep only digits,
// read-only edits refuse); EN_CHANGE follows when the text changed.
InputResult UserType(HDLG dialog, int id, std::string_view text);
// A click on list line `index` (LBN_SELCHANGE with the NOTIFY style; combo
// boxes always tell CBN_SELCHANGE). -1 clicks the empty area.
InputResult UserSelect(HDLG dialog, int id, int index);
// A double click on a line: selects it as above, then LBN_DBLCLK (NOTIFY).
InputResult UserDoubleClick(HDLG dialog, int id, int index);
// A key (VK_UP, VK_NEXT, ...) while the list has the focus. Lists with the
// WANTKEYS style ask the procedure first (WM_VKEYTOITEM).
InputResult UserListKey(HDLG dialog, int id, unsigned virtualKey);
// Enter: the focused push button, else the default button, else IDOK.
// Nothing while a multi-line edit has the focus.
InputResult UserEnter(HDLG dialog);
// Escape: WM_COMMAND IDCANCEL (unless a control 2 exists and is disabled).
InputResult UserEscape(HDLG dialog);
// The close box of the title bar (boxes with SYSMENU): WM_CLOSE.
InputResult UserCloseBox(HDLG dialog);
// The user moves the focus to a control.
InputResult UserFocus(HDLG dialog, int id);

// For the dispatcher: the list's own answer to a key (moves the selection).
void ApplyListDefaultKey(HDLG dialog, int id, unsigned virtualKey);
// For the dispatcher: what a box does with a WM_CLOSE its procedure left alone.
void ApplyDefaultClose(HDLG dialog);

}  // namespace Orbwright
