// ShowMessage: a modal message with one of twelve button sets.
//
// The box itself belongs to the user-interface layer, which installs its
// handler once it can draw; until then (and in headless programs) the
// default handler writes the message to the log or standard error and
// answers with the set's first button.
#pragma once

namespace Orbwright {

enum MessageKind : int {
    MessageError = 0,
    MessageWarning = 1,
    MessageInformation = 2,
    // any other value: no icon
};

// Button sets; 0 and every value above 11 mean OK alone.
enum MessageButtons : int {
    ButtonsOk = 0,
    ButtonsOkCancel = 1,
    ButtonsOkClose = 2,
    ButtonsYesNo = 3,
    ButtonsYesClose = 4,
    ButtonsYesNoCancel = 5,
    ButtonsYesNoClose = 6,
    ButtonsIgnoreAbortRetry = 7,
    ButtonsIgnoreRetryClose = 8,
    ButtonsRetryCancel = 9,
    ButtonsRetryClose = 10,
    ButtonsClose = 11,
};

enum MessageResult : int {
    ResultOk = 0,
    ResultCancel = 1,
    ResultClose = 2,
    ResultYes = 3,
    ResultNo = 4,
    ResultAbort = 5,
    ResultRetry = 6,
    ResultIgnore = 7,
};

// The results a set offers, in the order its buttons are shown; count
// receives how many (1 to 3). Sets outside 1..11 give {ResultOk}.
const int* MessageButtonResults(int buttons, int* count);
// What a box of the set answers when it is closed without a button press
// (Escape, the window's close button): 2 for sets 2, 4, 6, 8, 10, 11, else 1,
// and OK for the OK-only set.
int MessageDismissResult(int buttons);

// text and caption are UTF-8 and may be null. With captionIsTitle the caption
// is the box's title; otherwise the title is the application name and the
// caption is shown as a heading above the text.
using MessageHandler = int (*)(int kind, int buttons, const char* text, const char* caption,
                               bool captionIsTitle);

int ShowMessage(int kind, int buttons, const char* text, const char* caption, bool captionIsTitle);

// Installs the handler ShowMessage calls; null restores the default.
// Returns the previous handler.
MessageHandler SetMessageHandler(MessageHandler handler);

}  // namespace Orbwright
