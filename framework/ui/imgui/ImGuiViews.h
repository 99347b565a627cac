// Drawing of the boxes of ImGuiUiHost; one function per kind of box. Each
// draws one frame and reports the user's actions (dialog notifications are
// queued through DialogInput; message boxes and the file chooser fill their
// state).
#pragma once

#include "framework/ui/Dialog.h"
#include "framework/ui/DialogKeys.h"
#include "framework/ui/FileChooser.h"
#include "framework/ui/MessageBoxes.h"
#include "framework/ui/UiLook.h"
#include "framework/ui/imgui/ImGuiUiHost.h"

#include <optional>
#include <string>
#include <vector>

namespace Orbwright {

struct MessageBoxView {
    MessageBoxRequest request;
    int focus = -1;
    std::optional<int> answer;
};

struct FileChooserView {
    explicit FileChooserView(const OpenFileName& request, bool save) : model(request, save) {}
    FileChooserModel model;
    int selected = -1;
    bool focusName = true;
    std::optional<std::string> submit;  // a name to try, between frames
    bool cancelled = false;
};

// The look's ImGui style colours (UiLook.h), and the colours the boxes draw
// themselves in the current look: the focus frame (ImGui form), label text
// and plain list lines (0xAARRGGBB).
void ApplyImGuiLook(UiLook look);
uint32_t LookFocusFrame();
uint32_t LookLabelText(bool enabled);
uint32_t LookListText(bool selected);
uint32_t LookListSelectedBack();

struct ImGuiUiHost::Surface {
    // Moment: nothing of its own is drawn (the window's underlay shows it);
    // it holds the input until its time is up or a key or click ends it.
    enum Kind { Dialog, Message, File, Moment } kind;
    HDLG dialog = nullptr;
    MessageBoxView* message = nullptr;
    FileChooserView* file = nullptr;
    bool ended = false;  // Moment: a key or click ended it
    uint64_t key = 0;    // tells the box apart in the test event log
};

// Keys pressed since the last frame, taken from the SDL events themselves:
// a press and its release inside one frame would be lost to ImGui's own key
// state, and keyboard tools (and fast typists) do exactly that.
bool FrameKeyPressed(int sdlScancode);
// The same with a Ctrl key held (Ctrl+S in a text field).
bool FrameCtrlKeyPressed(int sdlScancode);
// The same keys as the boxes know them (DialogKeys.h), and the text typed.
std::vector<DialogKey> FrameDialogKeys();
const std::vector<std::string>& FrameText();

// The top of the client area in window pixels: boxes stay below the menu bar.
float BoxAreaTop();

// What a frame showed, for ImGuiUiHost::Describe: each box drawn, in
// drawing order (the innermost modal box last). Called right after the box's
// Begin; `kind` and `name` are words without blanks.
void NoteShownSurface(const char* kind, const std::string& name, int focus = -1);

void DrawDialogBox(DialogState& box, bool interactive, float scale,
                   const ImGuiUiHost::Fonts& fonts);
void DrawMessageBox(MessageBoxView& view, bool interactive, float scale,
                    const ImGuiUiHost::Fonts& fonts);
void DrawFileChooser(FileChooserView& view, bool interactive, float scale);

}  // namespace Orbwright
