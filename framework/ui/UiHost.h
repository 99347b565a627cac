// UiHost: the one interface through which the program uses the user
// interface — menu bar, main window state, modal and modeless boxes,
// message boxes and file choosers. The ImGui host draws it in the game
// window; the scripted host answers from a test's script. Game code calls
// the free functions below, which go to the host installed with SetUiHost.
//
// Sections:
//   1. The interface
//   2. The current host and the classic free functions
//   3. ShowMessage on the host
#pragma once

#include "framework/ui/Dialog.h"
#include "framework/ui/FileChooser.h"
#include "framework/ui/Menu.h"
#include "framework/ui/MessageBoxes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <string>
#include <string_view>

namespace Orbwright {

// 1. The interface -----------------------------------------------------------------
class UiHost {
public:
    virtual ~UiHost() = default;

    // The menu bar (not owned; null shows an empty bar). A click on an
    // enabled item posts WM_COMMAND with its id in the low word to the window.
    virtual void SetMenu(Menu* menu) = 0;
    virtual Menu* GetMenu() const = 0;

    // A disabled main window takes no keys, clicks or menu commands; it is
    // still drawn. Modeless boxes disable it through this (EnableWindow).
    virtual void EnableMainWindow(bool enable) = 0;
    virtual bool IsMainWindowEnabled() const = 0;
    // The game window's rectangle in 96-dpi units (as box positions are),
    // menu bar included.
    virtual DialogRect GetMainWindowRect() const = 0;
    // The height of the menu bar at the top of that rectangle, in the same
    // units: the game's own picture starts below it.
    virtual int GetMenuBarHeight() const { return 0; }

    // A modal box: runs until EndDialog and returns its result; -1 when the
    // template does not exist. The game is painted, frozen, behind it.
    virtual intptr_t DialogBoxParam(std::string_view templateName, DialogProc proc,
                                    intptr_t param) = 0;
    // A modeless box: returns at once (null when the template does not
    // exist); the box lives until EndDialog or DestroyWindow.
    virtual HDLG CreateDialogParam(std::string_view templateName, DialogProc proc,
                                   intptr_t param) = 0;

    // A modal message box: the pressed button's result, nothing when the
    // box could not be shown.
    virtual std::optional<int> RunMessageBox(const MessageBoxRequest& request) = 0;

    // A modal file chooser; true with request.file set to the chosen path.
    virtual bool ChooseFile(OpenFileName& request, bool save) = 0;

    // The boxes the last frame showed, for a test that watches the program
    // (see the state log of the application): one word each, in drawing
    // order, innermost modal box last; empty when nothing is drawn.
    virtual std::string DescribeShown() const { return {}; }

    // A modal moment: the game is painted (with whatever the window draws
    // under the boxes) for `seconds`, or until a key or click ends it; that
    // key or click goes nowhere else. False when no moment can be shown
    // (then it returns at once).
    virtual bool RunMoment(double seconds)
    {
        (void)seconds;
        return false;
    }
    // The key (VK_*) that ended the last moment; 0 when its time ran out or
    // a click ended it.
    virtual unsigned MomentEndKey() const { return 0; }
};

// 2. The current host and the classic free functions ----------------------------------
// The host the free functions use (not owned; null: every call fails).
void SetUiHost(UiHost* host);
UiHost* GetUiHost();

intptr_t DialogBoxParam(std::string_view templateName, DialogProc proc, intptr_t param);
HDLG CreateDialogParam(std::string_view templateName, DialogProc proc, intptr_t param);
// MB_* type; IDOK, IDCANCEL, IDYES, IDNO, ... or 0 when it could not be shown.
// `owner` is the box the message belongs to (null: the main window).
int MessageBox(HDLG owner, std::string_view text, std::string_view caption, unsigned type);
// A question box with buttons of its own ("&" marks a button's key): the
// index of the button pressed, or -1 when the box was closed or could not
// be shown. The first button is the default; Escape closes the box.
int ChooseButton(std::string_view text, std::string_view caption,
                 const std::vector<std::string>& labels);
bool GetOpenFileName(OpenFileName& request);
bool RunMoment(double seconds);
unsigned MomentEndKey();
bool GetSaveFileName(OpenFileName& request);
void EnableMainWindow(bool enable);
bool IsMainWindowEnabled();

// The title of boxes that come without one (the program sets its name).
void SetUiApplicationName(std::string_view name);
const std::string& UiApplicationName();

// 3. ShowMessage on the host -----------------------------------------------------------
// ShowMessage's handler (framework/core/MessageBox.h): kinds, button sets
// and results as MessageBoxFromShowMessage. A box that cannot be shown
// answers as closed without a button (1, or 2 for the sets that offer Close).
int ShowMessageOnUi(int kind, int buttons, const char* text, const char* caption,
                    bool captionIsTitle);

}  // namespace Orbwright
