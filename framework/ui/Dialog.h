// Dialog: the live state of an open box and the classic dialog API the
// dialog procedures are written against.
//
// A box is made from a DialogTemplate by a UiHost (UiHost.h); procedures see
// it only through its handle. Handles are never reused, so a handle kept
// after its box is gone is simply refused (every call fails or returns an
// empty value) instead of touching freed memory.
//
// Sections:
//   1. Handles, procedures, colours
//   2. Box operations (end, destroy, text, position, user data, messages)
//   3. Control operations (text, numbers, checks, enable, focus)
//   4. List and combo operations (also the coloured list)
//   5. Queued messages (notifications reach procedures between UI frames)
//   6. For hosts: creating, finding and destroying boxes
#pragma once

#include "framework/ui/DialogTemplate.h"
#include "framework/ui/UiConstants.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Orbwright {

// 1. Handles, procedures, colours ----------------------------------------------
struct DialogHandleTag;
using HDLG = DialogHandleTag*;

// A dialog procedure: WM_INITDIALOG (lParam = the creation parameter; a
// non-zero answer puts the focus on the first control that takes it),
// WM_COMMAND (wParam = MakeWParam(id, notification)), WM_VKEYTOITEM
// (wParam = MakeWParam(virtual key, selected line or 0xFFFF), lParam = the
// list's id; answers in UiConstants.h), WM_CLOSE (0: the box goes on as for
// Cancel, WM_COMMAND IDCANCEL), WM_DESTROY, and any message sent or posted
// to the box. Answers are as the classic API's.
using DialogProc = intptr_t (*)(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam);

// Colours are 0xAARRGGBB.
constexpr uint32_t Rgb(unsigned red, unsigned green, unsigned blue)
{
    return 0xFF000000u | ((red & 0xFFu) << 16) | ((green & 0xFFu) << 8) | (blue & 0xFFu);
}

// How a list line is painted. `hiddenPrefix` leading bytes of the line's text
// are not shown (the line keeps them for ListGetText).
struct ListItemLook {
    uint32_t text = Rgb(0, 0, 0);
    uint32_t back = Rgb(255, 255, 255);
    uint32_t selectedText = Rgb(255, 255, 255);
    uint32_t selectedBack = Rgb(0, 120, 215);
    size_t hiddenPrefix = 0;
    // Drawn round a selected line when not 0, so a list can mark its
    // selection without changing the background its text is read against.
    uint32_t selectedFrame = 0;
};

// 2. Box operations ----------------------------------------------------------------
// Ends a box with its result: a modal run returns it; a modeless box is
// destroyed between frames. Only the first end counts, and messages still
// queued for an ended box are dropped.
bool EndDialog(HDLG dialog, intptr_t result);
bool DestroyWindow(HDLG dialog);  // a modeless box goes between frames
bool IsWindow(HDLG dialog);       // the box exists and has not ended
bool SetWindowText(HDLG dialog, std::string_view caption);
std::string GetWindowText(HDLG dialog);
// Position (top-left corner inside the game window, menu bar included) and
// size, both in 96-dpi units like the template's rectangles: the host
// multiplies them by dpi / 96 when it draws.
bool SetWindowPos(HDLG dialog, int x, int y);
bool SetWindowSize(HDLG dialog, int width, int height);
bool GetWindowRect(HDLG dialog, DialogRect* rect);
// Text colour for labels, group boxes and read-only edits, and the box's
// background (both 0xAARRGGBB).
bool SetDialogColors(HDLG dialog, uint32_t text, uint32_t background);
intptr_t SetWindowLongPtr(HDLG dialog, int index, intptr_t value);  // GWLP_USERDATA, DWLP_USER
intptr_t GetWindowLongPtr(HDLG dialog, int index);
// A named value the box keeps for as long as it lives (the classic
// SetProp/GetProp): what a procedure remembers of one box, kept with that
// box. GetProp answers `absent` for a name never set or a dead handle.
bool SetProp(HDLG dialog, std::string_view name, intptr_t value);
intptr_t GetProp(HDLG dialog, std::string_view name, intptr_t absent = 0);
// Calls the procedure at once and returns its answer (0 for a dead handle).
intptr_t SendMessage(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam);
// Queues a message; it reaches the procedure between UI frames.
bool PostMessage(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam);
std::string GetDialogTemplateName(HDLG dialog);
intptr_t GetDialogParam(HDLG dialog);  // the creation parameter

// 3. Control operations --------------------------------------------------------------
bool SetDlgItemText(HDLG dialog, int id, std::string_view text);
std::string GetDlgItemText(HDLG dialog, int id);
// At most maxUnits UTF-16 code units of the text (a character is never cut).
std::string GetDlgItemText(HDLG dialog, int id, size_t maxUnits);
bool SetDlgItemInt(HDLG dialog, int id, long value);
// The text as a decimal number (leading blanks, a sign when isSigned);
// *ok false and 0 when it is not one.
long GetDlgItemInt(HDLG dialog, int id, bool* ok, bool isSigned);
bool CheckDlgButton(HDLG dialog, int id, unsigned check);  // BST_CHECKED / BST_UNCHECKED
unsigned IsDlgButtonChecked(HDLG dialog, int id);
// Checks `check` and unchecks the other buttons with ids first..last.
bool CheckRadioButton(HDLG dialog, int first, int last, int check);
bool EnableDlgItem(HDLG dialog, int id, bool enable);  // EnableWindow(GetDlgItem(...))
bool IsDlgItemEnabled(HDLG dialog, int id);
bool ShowDlgItem(HDLG dialog, int id, bool show);
bool IsDlgItemVisible(HDLG dialog, int id);
bool SetDlgItemFocus(HDLG dialog, int id);  // SetFocus(GetDlgItem(...))
int GetDlgItemFocus(HDLG dialog);           // id of the focused control, -1 none
bool HasDlgItem(HDLG dialog, int id);

// 4. List and combo operations (both kinds) --------------------------------------------
// Lines keep their order unless the control has the SORT style; then a new
// line goes before the first line that compares greater (ASCII case folded).
int ListAddString(HDLG dialog, int id, std::string_view text);  // index or LB_ERR
int ListAddString(HDLG dialog, int id, std::string_view text, const ListItemLook& look);
int ListInsertString(HDLG dialog, int id, int index, std::string_view text);  // -1: at the end
bool ListDeleteString(HDLG dialog, int id, int index);
bool ListResetContent(HDLG dialog, int id);
bool ListInitStorage(HDLG dialog, int id, size_t lines);
int ListGetCount(HDLG dialog, int id);  // LB_ERR when no list
// -1 clears the selection. Returns LB_ERR for a bad index (and when
// clearing, as the classic list does), else the index.
int ListSetCurSel(HDLG dialog, int id, int index);
int ListGetCurSel(HDLG dialog, int id);                              // LB_ERR for none
int ListGetText(HDLG dialog, int id, int index, std::string* text);  // length or LB_ERR
std::string ListGetText(HDLG dialog, int id, int index);
bool ListSetItemData(HDLG dialog, int id, int index, intptr_t data);
intptr_t ListGetItemData(HDLG dialog, int id, int index);  // LB_ERR for a bad index
// First line after `start` (-1: from the top), wrapping round, whose text
// begins with `prefix`, ASCII case folded; LB_ERR when none.
int ListFindString(HDLG dialog, int id, int start, std::string_view prefix);
int ListFindStringExact(HDLG dialog, int id, int start, std::string_view text);
int ListGetTopIndex(HDLG dialog, int id);
// Painting: the look of lines without one of their own and of the empty
// area, and the look of one line. A COLORED list starts with white text on
// black and its selection framed in white on the same black.
bool ListSetLook(HDLG dialog, int id, const ListItemLook& look, uint32_t emptyBack);
bool ListSetItemLook(HDLG dialog, int id, int index, const ListItemLook& look);

// 5. Queued messages ----------------------------------------------------------------------
// Hosts call DispatchDialogMessages between UI frames; it hands every queued
// message to its box's procedure in order and returns how many it delivered.
// A procedure may open another box from there (the queue is re-entrant).
size_t DispatchDialogMessages();
size_t PendingDialogMessages();
// Called whenever a message is queued (the window uses it to wake up).
void SetDialogPostHook(void (*hook)());

// 6. For hosts ------------------------------------------------------------------------------
struct ControlState {
    ControlTemplate tmpl;
    std::string text;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    struct Line {
        std::string text;
        intptr_t data = 0;
        ListItemLook look;
        bool ownLook = false;
    };
    std::vector<Line> lines;
    int selection = -1;
    int topIndex = 0;
    bool scrollToSelection = false;  // the program moved the selection
    ListItemLook look;               // lines added without a look of their own
    uint32_t emptyBack = Rgb(255, 255, 255);
    bool customLook = false;    // ListSetLook / coloured lines in use
    uint64_t textRevision = 0;  // counts changes of `text` not typed by the user
};

struct DialogState {
    HDLG handle = nullptr;
    DialogTemplate tmpl;
    DialogProc proc = nullptr;
    intptr_t param = 0;
    intptr_t userData = 0;
    intptr_t dwlUser = 0;
    std::map<std::string, intptr_t, std::less<>> props;  // SetProp
    std::string caption;
    bool modal = false;
    bool ended = false;
    bool destroyRequested = false;
    intptr_t result = 0;
    DialogRect rect;  // x, y < 0: centred when first shown
    int focusId = -1;
    bool focusChanged = false;  // the program moved the focus
    bool customColors = false;
    uint32_t textColor = Rgb(0, 0, 0);
    uint32_t backColor = Rgb(240, 240, 240);
    std::vector<ControlState> controls;

    ControlState* Control(int id);
};

// Makes the box, sends WM_INITDIALOG and sets the first focus. The box may
// already have ended (EndDialog during WM_INITDIALOG).
HDLG OpenDialog(const DialogTemplate& dialogTemplate, DialogProc proc, intptr_t param, bool modal);
// Sends WM_DESTROY and forgets the box.
void CloseDialog(HDLG dialog);
DialogState* LookupDialog(HDLG dialog);
// Live boxes in the order they were made.
std::vector<HDLG> OpenDialogs();
// Closes the modeless boxes that ended or were asked to go; true if any went.
bool ReapModelessDialogs();
// Whether a control can take the keyboard focus (enabled, shown, not a label).
bool TakesFocus(const ControlState& control);

}  // namespace Orbwright
