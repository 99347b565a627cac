// MessageBoxes: what a message box shows and answers, apart from drawing.
//
// A request lists its buttons (label with "&" mnemonic, and the result the
// button gives), the default button and what Escape or the close box
// answers. Two builders fill it: from classic MB_* types (results IDOK,
// IDCANCEL, IDYES, ...) and from ShowMessage's kinds and button sets
// (results 0 OK ... 7 Ignore). The keyboard rules are pure functions so both
// hosts, and the tests, share them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orbwright {

enum class MessageIcon { None, Error, Warning, Information, Question };

struct MessageBoxButton {
    std::string label;  // "&Yes"
    int result = 0;
};

struct MessageBoxRequest {
    std::string title;    // the box's title bar
    std::string heading;  // a bold line above the text; may be empty
    std::string text;     // may hold line feeds
    MessageIcon icon = MessageIcon::None;
    std::vector<MessageBoxButton> buttons;
    int defaultButton = 0;            // index into buttons
    std::optional<int> escapeResult;  // Escape / close box; none: both do nothing
};

// MB_OK ... MB_CANCELTRYCONTINUE, MB_ICON*, MB_DEFBUTTON*. Unknown button
// types show OK. An empty caption shows `defaultTitle`.
MessageBoxRequest MessageBoxFromType(std::string_view text, std::string_view caption, unsigned type,
                                     std::string_view defaultTitle);

// ShowMessage: kind 0 error, 1 warning, 2 information, else no icon; sets
// 0-11 with the results 0 OK, 1 Cancel, 2 Close, 3 Yes, 4 No, 5 Abort,
// 6 Retry, 7 Ignore. With captionIsTitle the caption is the title, else the
// title is the application name and the caption the heading.
MessageBoxRequest MessageBoxFromShowMessage(int kind, int buttons, const char* text,
                                            const char* caption, bool captionIsTitle,
                                            std::string_view applicationName);

// Keys a message box understands.
enum class BoxKey { Enter, Space, Escape, Tab, BackTab, Left, Right, Character };

// The keyboard: Enter and Space press the focused button (focus starts on
// the default one), Tab / arrows move the focus round the buttons, Escape
// answers escapeResult when there is one, and a letter presses the button
// whose "&" mnemonic it is. Returns the result when the key ends the box;
// `focus` (-1 at first) follows the moves.
std::optional<int> MessageBoxKey(const MessageBoxRequest& request, int& focus, BoxKey key,
                                 char character = 0);

}  // namespace Orbwright
