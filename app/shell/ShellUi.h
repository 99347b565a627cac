// ShellUi: the boxes the shell opens — message boxes, the dialog boxes by
// name (Box in game/GameIds.h), and the open/save file chooser. The application implements
// it over the user-interface layer; tests script it.
#pragma once

#include "game/GameIds.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ZbGame {
class CZbox;
}  // namespace ZbGame

namespace ZbApp {

struct FileRequest {
    bool save = false;
    std::string filterDescription;  // e.g. "Level Files (*.lvl)"
    std::string filterPattern;      // e.g. "*.lvl"
    std::string defaultExtension;   // without the dot
    std::string title;              // UTF-8
    std::string proposedName;       // file name only
    std::string initialFolder;      // empty: the chooser's own choice
    unsigned flags = 0;             // OFN_* bits
};

class ShellUi {
public:
    virtual ~ShellUi() = default;

    // A modal message box; type is MB_* buttons | MB_ICON*. Returns IDOK,
    // IDCANCEL, IDYES, IDNO, ... or 0 when no box could be shown.
    virtual int MessageBox(std::string_view text, std::string_view caption, unsigned type) = 0;
    // A question with buttons of its own: the index of the one pressed, -1
    // when the box was closed or could not be shown.
    virtual int ChooseButton(std::string_view text, std::string_view caption,
                             const std::vector<std::string>& labels) = 0;
    // Runs a dialog box modally with the game object as its parameter.
    // Returns the box's result, or -1 when the box cannot be created.
    virtual intptr_t RunDialog(ZbGame::DialogName box, ZbGame::CZbox& game) = 0;
    // Opens a modeless box (the main window takes no input while it is open).
    virtual bool OpenModelessDialog(ZbGame::DialogName box, ZbGame::CZbox& game) = 0;
    // Sends a command to an open box of that template; false when none is open.
    virtual bool SendDialogCommand(ZbGame::DialogName box, int command) = 0;
    // The file chooser; true with the picked UTF-8 path, false when cancelled.
    virtual bool ChooseFile(const FileRequest& request, std::string& path) = 0;
    // Holds the game, painted, for `seconds` or until a key or click (which
    // goes nowhere else); false when nothing was shown.
    virtual bool Linger(double seconds) = 0;
    // The key (VK_*) that ended the last Linger; 0 for its time or a click.
    virtual unsigned LingerEndKey() const { return 0; }
};

}  // namespace ZbApp
