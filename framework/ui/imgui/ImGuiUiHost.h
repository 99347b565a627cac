// ImGuiUiHost: the user interface drawn with Dear ImGui inside the game
// window — the menu bar above the client area, dialog boxes, message boxes
// and the file chooser.
//
// It is the window's overlay (WindowOverlay.h) and the program's UiHost.
// The window is reached through a WindowLink: menu clicks post WM_COMMAND to
// the window's queue, and modal runs call the window's modal frame (pump
// events, paint the frozen game, draw this overlay, present) until their
// box ends. Box notifications are queued while a frame is built and handed
// to the procedures between frames (a wake-up event brings them to
// HandleEvent when no modal run is going).
//
// Made while no other host is installed, it becomes the current UiHost and
// ShowMessage's handler. Before the window exists (or after it is gone)
// message boxes fall back to SDL's own message box, and dialog boxes and
// file choosers cannot be run (-1, false).
#pragma once

#include "framework/ui/BoxEventLog.h"
#include "framework/ui/DialogTemplate.h"
#include "framework/ui/MenuKeys.h"
#include "framework/ui/UiHost.h"
#include "framework/ui/UiLook.h"
#include "framework/ui/imgui/ImGuiCursor.h"
#include "framework/ui/imgui/ImGuiFonts.h"
#include "framework/window/WindowOverlay.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ImFont;

namespace Orbwright {

struct WindowLink {
    // Posts a message to the window's own queue (WM_COMMAND for menu clicks).
    std::function<void(unsigned message, uintptr_t wParam, intptr_t lParam)> postMessage;
    // One frame of a nested modal loop; false when the window is going away.
    std::function<bool()> runModalFrame;
};

struct ImGuiUiOptions {
    int dpiX = 96;
    int dpiY = 96;
    std::string fontPath = kUiFontPath;
    std::string monoFontPath = kUiMonoFontPath;
};

class ImGuiUiHost final : public UiHost, public WindowOverlay {
public:
    ImGuiUiHost(const TemplateLibrary* templates, ImGuiUiOptions options = {});
    ~ImGuiUiHost() override;
    ImGuiUiHost(const ImGuiUiHost&) = delete;
    ImGuiUiHost& operator=(const ImGuiUiHost&) = delete;

    void SetWindowLink(WindowLink link) { link_ = std::move(link); }
    // Drawn at the start of every UI frame, under the menu bar and the boxes
    // (the program's status text on ImGui's background draw list).
    void SetUnderlay(std::function<void()> draw) { underlay_ = std::move(draw); }
    // True when DejaVu Sans could not be read and ImGui's own font is used.
    bool UsingFallbackFont() const { return fallbackFont_; }
    // Pixels per 96-dpi unit (template rectangles are in such units).
    float Scale() const;
    const MenuKeys& MenuKeyboard() const { return menuKeys_; }

    // UiHost
    void SetMenu(Menu* menu) override { menu_ = menu; }
    Menu* GetMenu() const override { return menu_; }
    void EnableMainWindow(bool enable) override { mainEnabled_ = enable; }
    bool IsMainWindowEnabled() const override { return mainEnabled_; }
    DialogRect GetMainWindowRect() const override;
    int GetMenuBarHeight() const override;
    intptr_t DialogBoxParam(std::string_view templateName, DialogProc proc,
                            intptr_t param) override;
    HDLG CreateDialogParam(std::string_view templateName, DialogProc proc, intptr_t param) override;
    std::optional<int> RunMessageBox(const MessageBoxRequest& request) override;
    bool ChooseFile(OpenFileName& request, bool save) override;
    bool RunMoment(double seconds) override;
    unsigned MomentEndKey() const override { return momentEndKey_; }
    // "kind:name@x,y,w,h[,close=x,y][,focus=id]" for each box, ';' between
    // them: window pixels of the box, the centre of its close button, the
    // control that has its focus. A moment shows as "moment".
    std::string DescribeShown() const override;

    // WindowOverlay
    void Attach(SDL_Window* window, void* glContext) override;
    void Detach() override;
    bool HandleEvent(const SDL_Event& event) override;
    bool WantsInput() const override;
    bool AcceptsClose() const override { return modal_.empty() && mainEnabled_; }
    uint64_t BuildFrame() override;
    void DrawFrame() override;
    void DrawUnderlayAgain() override;
    void FrameShown() override { boxEvents_.FrameShown(); }
    double NextFrameIn() const override;
    uint64_t ChangeCount() const override { return changes_; }
    int TopInset() const override;

    struct Fonts {
        ImFont* ui = nullptr;
        ImFont* large = nullptr;
        ImFont* mono = nullptr;
    };
    struct Surface;
    // What the frame being drawn reads of the input (keys, text, fresh
    // presses, the pointer) and the boxes it shows; the host keeps it
    // between frames (ImGuiUiHost.cpp). The boxes' drawing reaches it
    // through the host attached to the window (FrameKeyPressed, FrameText,
    // BoxAreaTop, NoteShownSurface).
    struct FrameInput;
    // The frame state of the host attached to the window; null when none is.
    static FrameInput* AttachedFrame();

private:
    bool RunModal(const std::function<bool()>& done);
    void RefocusAfterModal();
    void NoteBoxDrawn(const Surface& surface);
    void Wake();
    static void WakeHook();
    void DrawMenuBar(bool allowed);
    void DrawKeyboardMenus(const std::vector<float>& titleX, float barBottom);
    bool MenuAllowed() const;
    bool MenuKeyEvent(const SDL_Event& event);

    const TemplateLibrary* templates_;
    ImGuiUiOptions options_;
    WindowLink link_;
    std::function<void()> underlay_;
    unsigned momentEndKey_ = 0;
    // When the running moment's time is up (SDL_GetTicks64), 0 for none: the
    // window runs a frame then, which ends it.
    uint64_t momentEnd_ = 0;
    Menu* menu_ = nullptr;
    bool mainEnabled_ = true;
    SDL_Window* window_ = nullptr;
    bool attached_ = false;
    bool fallbackFont_ = false;
    UiLook appliedLook_ = UiLook::Game;
    Fonts fonts_;
    ImGuiCursor cursor_;
    uint32_t wakeEvent_ = 0;
    bool wakePending_ = false;
    uint64_t changes_ = 0;
    std::vector<Surface*> modal_;  // innermost last; owned by the runs on the stack
    BoxEventLog boxEvents_;
    uint64_t nextBoxKey_ = 1;
    MenuKeys menuKeys_;
    bool altAlone_ = false;         // Alt is down and no other key came since
    bool menuTextPending_ = false;  // the text of a key the menu took is the menu's too
    int pointerMenuTitle_ = -1;     // the bar title whose menu the pointer opened
    bool keyboardMenuHovered_ = false;
    std::optional<unsigned> menuChoice_;  // chosen in a keyboard menu with the pointer
    std::unique_ptr<FrameInput> frame_;
};

}  // namespace Orbwright
