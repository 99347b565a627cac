// Sections: construction and fonts, attaching to the window, events and
// frames, the menu bar, modal runs (boxes, message boxes, file chooser).
#include "framework/ui/imgui/ImGuiUiHost.h"

#include "framework/core/FrameHash.h"
#include "framework/core/TestEvents.h"
#include "framework/ui/Menu.h"
#include "framework/ui/UiMessageHandler.h"
#include "framework/ui/imgui/ImGuiFonts.h"
#include "framework/ui/imgui/ImGuiViews.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdio>

namespace Orbwright {

using namespace Win32;

namespace {

// The host attached to the window: Dear ImGui draws one window, and the
// wake-up hook and the boxes' drawing find the host through it.
ImGuiUiHost* g_wakeTarget = nullptr;

struct KeyPress {
    int scancode;
    DialogKey key;
    bool ctrl = false;  // a Ctrl key was held when it was pressed
};

// The box's key code for an SDL key (0: none the boxes know).
unsigned VirtualKeyFromSdl(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + static_cast<unsigned>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + static_cast<unsigned>(key - SDLK_0);
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_F10: return VK_F10;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    default: return 0;
    }
}

constexpr float kMenuPadding = 3.0f;

// Everything RenderDrawData sends to GL.
uint64_t FingerprintOf(const ImDrawData* data)
{
    if (!data || !data->Valid)
        return 0;
    FrameHash hash;
    hash.Add(data->DisplayPos), hash.Add(data->DisplaySize), hash.Add(data->FramebufferScale);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        hash.Add(list->VtxBuffer.Data, size_t(list->VtxBuffer.Size) * sizeof(ImDrawVert));
        hash.Add(list->IdxBuffer.Data, size_t(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            hash.Add(cmd.ClipRect), hash.Add(cmd.TextureId);
            const unsigned counts[3] = {cmd.VtxOffset, cmd.IdxOffset, cmd.ElemCount};
            hash.Add(counts);
            hash.Add(cmd.UserCallback != nullptr);
        }
    }
    return hash.Value();
}

}  // namespace

struct ImGuiUiHost::FrameInput {
    // Keys pressed and text typed between frames, and those the frame being
    // drawn looks at.
    std::vector<KeyPress> pendingKeys;
    std::vector<KeyPress> frameKeys;
    std::vector<std::string> pendingText;
    std::vector<std::string> frameText;
    // Fresh presses (mouse buttons, and keys that are not the repeats of a
    // key held down) between frames, and in the frame being drawn.
    int pendingPresses = 0;
    int framePresses = 0;
    // The SDL glue polls the mouse only while the window has the keyboard
    // focus; without a window manager (Xvfb, some kiosk sessions) it never
    // gets it, and hovering would open no submenu. The motion events arrive
    // all the same, so the host keeps the pointer from them.
    bool mouseInside = false;
    ImVec2 mousePos{0, 0};
    // SDL sends a keystroke's text after its key-down. When the key-down
    // went to the game and opened a box (D opens the difficulty box), the
    // text arrives with the box up and would press the box's control marked
    // with that letter.
    bool textBelongsToGame = false;
    // The last key-down came with Alt or Ctrl: its text is not typing but
    // the key's, already routed as a key. (The key's own modifiers tell;
    // SDL's current state may already have seen Alt go up.)
    bool textIsKeys = false;
    float boxAreaTop = 0.0f;
    // The boxes of the frame being built and of the last one finished.
    std::vector<std::string> shownNow;
    std::vector<std::string> shownLast;
};

ImGuiUiHost::FrameInput* ImGuiUiHost::AttachedFrame()
{
    return g_wakeTarget ? g_wakeTarget->frame_.get() : nullptr;
}

namespace {

std::string Word(const std::string& text)
{
    std::string word = text.empty() ? std::string("-") : text;
    for (char& c : word)
        if (c == ' ' || c == ';' || c == '@' || c == ',' || c == '\n' || c == '\r')
            c = '_';
    return word;
}
}  // namespace

void NoteShownSurface(const char* kind, const std::string& name, int focus)
{
    const ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (!window)
        return;
    char geometry[160];
    std::snprintf(geometry, sizeof geometry, "@%d,%d,%d,%d", int(window->Pos.x), int(window->Pos.y),
                  int(window->Size.x), int(window->Size.y));
    std::string line = std::string(kind) + ":" + Word(name) + geometry;
    if (window->HasCloseButton && !(window->Flags & ImGuiWindowFlags_NoTitleBar)) {
        // Where the title bar draws its close button (a square of the font's
        // size inside the frame padding, at the bar's right end).
        const ImGuiStyle& style = ImGui::GetStyle();
        const float size = ImGui::GetFontSize();
        const ImRect bar = window->TitleBarRect();
        const float x = bar.Max.x - style.FramePadding.x - size * 0.5f;
        const float y = bar.Min.y + style.FramePadding.y + size * 0.5f;
        std::snprintf(geometry, sizeof geometry, ",close=%d,%d", int(x), int(y));
        line += geometry;
    }
    if (focus >= 0)
        line += ",focus=" + std::to_string(focus);
    if (ImGuiUiHost::FrameInput* frame = ImGuiUiHost::AttachedFrame())
        frame->shownNow.push_back(std::move(line));
}

std::string ImGuiUiHost::DescribeShown() const
{
    std::string text;
    for (const std::string& line : frame_->shownLast)
        text += (text.empty() ? "" : ";") + line;
    return text;
}

float BoxAreaTop()
{
    const ImGuiUiHost::FrameInput* frame = ImGuiUiHost::AttachedFrame();
    return frame ? frame->boxAreaTop : 0.0f;
}

bool FrameKeyPressed(int sdlScancode)
{
    const ImGuiUiHost::FrameInput* frame = ImGuiUiHost::AttachedFrame();
    return frame && std::any_of(frame->frameKeys.begin(), frame->frameKeys.end(),
                                [sdlScancode](const KeyPress& press) {
                                    return press.scancode == sdlScancode;
                                });
}

bool FrameCtrlKeyPressed(int sdlScancode)
{
    const ImGuiUiHost::FrameInput* frame = ImGuiUiHost::AttachedFrame();
    return frame && std::any_of(frame->frameKeys.begin(), frame->frameKeys.end(),
                                [sdlScancode](const KeyPress& p) {
                                    return p.scancode == sdlScancode && p.ctrl;
                                });
}

std::vector<DialogKey> FrameDialogKeys()
{
    std::vector<DialogKey> keys;
    if (const ImGuiUiHost::FrameInput* frame = ImGuiUiHost::AttachedFrame())
        for (const KeyPress& press : frame->frameKeys)
            if (press.key.virtualKey)
                keys.push_back(press.key);
    return keys;
}

const std::vector<std::string>& FrameText()
{
    static const std::vector<std::string> kNone;
    const ImGuiUiHost::FrameInput* frame = ImGuiUiHost::AttachedFrame();
    return frame ? frame->frameText : kNone;
}

// Construction and fonts -----------------------------------------------------------------

ImGuiUiHost::ImGuiUiHost(const TemplateLibrary* templates, ImGuiUiOptions options)
    : templates_(templates), options_(std::move(options)), frame_(std::make_unique<FrameInput>())
{
    if (options_.dpiX <= 0)
        options_.dpiX = 96;
    if (options_.dpiY <= 0)
        options_.dpiY = 96;
    // From now on ShowMessage and the free functions come here; before the
    // window is attached a message box is SDL's own.
    if (!GetUiHost())
        SetUiHost(this);
    InstallUiMessageHandler();
}

ImGuiUiHost::~ImGuiUiHost()
{
    Detach();
    if (GetUiHost() == this) {
        SetUiHost(nullptr);
        RemoveUiMessageHandler();
    }
}

float ImGuiUiHost::Scale() const
{
    return static_cast<float>(options_.dpiY) / 96.0f;
}

int ImGuiUiHost::TopInset() const
{
    // Fixed by the dpi alone, so the window can be sized before the fonts exist.
    return static_cast<int>(std::lround((kUiFontPixels + 2.0f * kMenuPadding) * Scale()));
}

DialogRect ImGuiUiHost::GetMainWindowRect() const
{
    int w = 0, h = 0;
    if (window_)
        SDL_GetWindowSize(window_, &w, &h);
    const float s = Scale();
    return {0, 0, static_cast<int>(static_cast<float>(w) / s),
            static_cast<int>(static_cast<float>(h) / s)};
}

int ImGuiUiHost::GetMenuBarHeight() const
{
    return static_cast<int>(std::ceil(static_cast<float>(TopInset()) / Scale()));
}

// Attaching to the window ------------------------------------------------------------------

void ImGuiUiHost::Attach(SDL_Window* window, void* glContext)
{
    if (attached_)
        return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini in the player's folder
    io.LogFilename = nullptr;
    appliedLook_ = GetUiLook();
    ApplyImGuiLook(appliedLook_);
    ApplyUiMetrics(Scale());

    const float s = Scale();
    fonts_.ui = LoadUiFont(options_.fontPath, kUiFontPixels * s);
    fonts_.large = fonts_.ui ? LoadUiFont(options_.fontPath, kLargeFontPixels * s) : nullptr;
    fallbackFont_ = !fonts_.ui || !fonts_.large;
    if (fallbackFont_) {
        fonts_.ui = io.Fonts->AddFontDefault();
        fonts_.large = fonts_.ui;
    }
    if (!fallbackFont_)
        for (float pixels : kGrownFontPixels)
            LoadUiFont(options_.fontPath, pixels * s);
    fonts_.mono = LoadUiFont(options_.monoFontPath, kMonoFontPixels * s);
    if (!fonts_.mono)
        fonts_.mono = fonts_.ui;
    io.FontDefault = fonts_.ui;

    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL2_Init();
    cursor_.Attach();
    window_ = window;
    attached_ = true;
    wakeEvent_ = SDL_RegisterEvents(1);
    g_wakeTarget = this;
    SetDialogPostHook(&ImGuiUiHost::WakeHook);
}

void ImGuiUiHost::Detach()
{
    if (!attached_)
        return;
    SetDialogPostHook(nullptr);
    g_wakeTarget = nullptr;
    boxEvents_.CloseAll();
    cursor_.Detach();
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    fonts_ = {};
    attached_ = false;
    window_ = nullptr;
}

// Events and frames ---------------------------------------------------------------------------

void ImGuiUiHost::WakeHook()
{
    if (g_wakeTarget)
        g_wakeTarget->Wake();
}

void ImGuiUiHost::Wake()
{
    if (wakePending_ || wakeEvent_ == static_cast<uint32_t>(-1) || wakeEvent_ == 0)
        return;
    SDL_Event event{};
    event.type = wakeEvent_;
    wakePending_ = SDL_PushEvent(&event) == 1;
}

bool ImGuiUiHost::WantsInput() const
{
    if (!modal_.empty() || !mainEnabled_ || menuKeys_.Active())
        return true;
    for (HDLG h : OpenDialogs())
        if (IsWindow(h))
            return true;
    if (attached_) {
        const ImGuiIO& io = ImGui::GetIO();
        if (io.WantCaptureKeyboard || io.WantTextInput)
            return true;
        // An open menu takes the next click anywhere.
        if (ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel))
            return true;
    }
    return false;
}

bool ImGuiUiHost::HandleEvent(const SDL_Event& event)
{
    if (wakeEvent_ && event.type == wakeEvent_) {
        // Between frames: hand queued notifications to their procedures.
        wakePending_ = false;
        DispatchDialogMessages();
        ReapModelessDialogs();
        return true;
    }
    if (!attached_)
        return false;
    if (MenuKeyEvent(event))
        return true;
    if (event.type == SDL_KEYDOWN) {
        // A key the game takes stays the game's: neither ImGui nor a box it
        // opens (winning with Down opens the save box) sees it, nor its text.
        frame_->textBelongsToGame = !WantsInput();
        if (frame_->textBelongsToGame)
            return false;
    }
    if (event.type == SDL_TEXTINPUT && frame_->textBelongsToGame)
        return WantsInput();
    if (event.type == SDL_TEXTINPUT && frame_->textIsKeys)
        return WantsInput();  // Alt+letter: routed as its key, not typed into a field
    if (event.type == SDL_KEYDOWN)
        frame_->textIsKeys = (event.key.keysym.mod & (KMOD_ALT | KMOD_CTRL)) != 0;
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_KEYDOWN) {
        const SDL_Keysym& sym = event.key.keysym;
        DialogKey key{VirtualKeyFromSdl(sym.sym), (sym.mod & KMOD_SHIFT) != 0,
                      (sym.mod & KMOD_ALT) != 0};
        frame_->pendingKeys.push_back(
            {static_cast<int>(sym.scancode), key, (sym.mod & KMOD_CTRL) != 0});
        if (!event.key.repeat)
            ++frame_->pendingPresses;
    }
    if (event.type == SDL_TEXTINPUT)
        frame_->pendingText.emplace_back(event.text.text);
    if (event.type == SDL_MOUSEMOTION) {
        frame_->mouseInside = true;
        frame_->mousePos = ImVec2(float(event.motion.x), float(event.motion.y));
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        if (event.type == SDL_MOUSEBUTTONDOWN)
            ++frame_->pendingPresses;
        frame_->mouseInside = true;
        frame_->mousePos = ImVec2(float(event.button.x), float(event.button.y));
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE) {
        frame_->mouseInside = false;
    }
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return WantsInput() || event.button.y < TopInset() || ImGui::GetIO().WantCaptureMouse;
    case SDL_MOUSEWHEEL:
    case SDL_MOUSEMOTION: return WantsInput() || ImGui::GetIO().WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING: return WantsInput();
    default: return false;
    }
}

uint64_t ImGuiUiHost::BuildFrame()
{
    if (!attached_)
        return 0;
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    cursor_.Update();
    if (frame_->mouseInside)
        ImGui::GetIO().MousePos = frame_->mousePos;
    if (GetUiLook() != appliedLook_) {
        // Colours only: the sizes scaled at attach time stay.
        appliedLook_ = GetUiLook();
        ApplyImGuiLook(appliedLook_);
    }
    ImGui::NewFrame();
    frame_->shownNow.clear();
    frame_->frameKeys.swap(frame_->pendingKeys);
    frame_->pendingKeys.clear();
    frame_->frameText.swap(frame_->pendingText);
    frame_->pendingText.clear();
    frame_->framePresses = frame_->pendingPresses;
    frame_->pendingPresses = 0;
    frame_->boxAreaTop = static_cast<float>(TopInset());
    if (underlay_)
        underlay_();

    bool anyModeless = false;
    for (HDLG h : OpenDialogs())
        if (const DialogState* box = LookupDialog(h); box && !box->modal && !box->ended)
            anyModeless = true;
    DrawMenuBar(modal_.empty() && !anyModeless && mainEnabled_);

    const float s = Scale();
    boxEvents_.BeginFrame();
    for (HDLG h : OpenDialogs())
        if (DialogState* box = LookupDialog(h); box && !box->modal && !box->ended) {
            DrawDialogBox(*box, modal_.empty(), s, fonts_);
            if (TestEvents::Enabled())
                boxEvents_.Drawn(uint64_t{1} << 63 | reinterpret_cast<uintptr_t>(h),
                                 "dialog " + box->tmpl.name);
        }
    for (size_t i = 0; i < modal_.size(); ++i) {
        Surface& surface = *modal_[i];
        const bool top = i + 1 == modal_.size();
        NoteBoxDrawn(surface);
        switch (surface.kind) {
        case Surface::Dialog:
            if (DialogState* box = LookupDialog(surface.dialog); box && !box->ended)
                DrawDialogBox(*box, top, s, fonts_);
            break;
        case Surface::Message: DrawMessageBox(*surface.message, top, s, fonts_); break;
        case Surface::File: DrawFileChooser(*surface.file, top, s); break;
        case Surface::Moment:
            frame_->shownNow.emplace_back("moment");
            if (top && frame_->framePresses > 0) {
                surface.ended = true;
                for (const KeyPress& press : frame_->frameKeys)
                    if (press.key.virtualKey != 0)
                        momentEndKey_ = press.key.virtualKey;
            }
            break;
        }
    }
    frame_->shownLast = frame_->shownNow;

    ImGui::Render();
    if (PendingDialogMessages() > 0 && modal_.empty())
        Wake();
    const uint64_t fingerprint = FingerprintOf(ImGui::GetDrawData());
    boxEvents_.EndFrame(fingerprint);
    return fingerprint;
}

void ImGuiUiHost::DrawUnderlayAgain()
{
    ImDrawData* last = attached_ ? ImGui::GetDrawData() : nullptr;
    if (!last || !last->Valid)
        return;
    // The background list keeps the last frame's underlay until the next
    // frame begins; drawn alone it leaves out the bar, the menus and boxes.
    ImDrawList* background = ImGui::GetBackgroundDrawList();
    ImDrawData only = *last;
    only.CmdLists = &background;
    only.CmdListsCount = 1;
    only.TotalIdxCount = background->IdxBuffer.Size;
    only.TotalVtxCount = background->VtxBuffer.Size;
    ImGui_ImplOpenGL2_RenderDrawData(&only);
}

void ImGuiUiHost::DrawFrame()
{
    if (attached_ && ImGui::GetDrawData())
        ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
}

double ImGuiUiHost::NextFrameIn() const
{
    if (!attached_)
        return -1.0;
    // Held keys and buttons repeat, drag and scroll on ImGui's own clock.
    const ImGuiIO& io = ImGui::GetIO();
    for (bool down : io.MouseDown)
        if (down)
            return 0.0;
    for (bool down : io.KeysDown)
        if (down)
            return 0.0;
    // The caret of the text field being edited blinks: shown while its
    // clock is below 0 (just after typing), then 0.8 s on and 0.4 s off.
    constexpr double kPast = 0.001;
    double due = -1.0;
    if (momentEnd_ != 0) {
        const uint64_t now = SDL_GetTicks64();
        due = momentEnd_ > now ? double(momentEnd_ - now) / 1000.0 + kPast : 0.0;
    }
    const auto sooner = [&due](double in) { return due < 0.0 ? in : std::min(due, in); };
    const ImGuiContext& g = *GImGui;
    const ImGuiInputTextState& text = g.InputTextState;
    if (!io.ConfigInputTextCursorBlink || g.ActiveId == 0 || text.ID != g.ActiveId)
        return due;
    constexpr double kOn = 0.8, kPeriod = 1.2;
    const double clock = text.CursorAnim;
    if (clock <= 0.0)
        return sooner(kOn - clock + kPast);
    const double phase = std::fmod(clock, kPeriod);
    return sooner((phase <= kOn ? kOn : kPeriod) - phase + kPast);
}

// The menu bar --------------------------------------------------------------------------------

namespace {

void Post(const WindowLink& link, unsigned id)
{
    if (link.postMessage)
        link.postMessage(WM_COMMAND, MakeWParam(id, 0), 0);
}

bool Enabled(const Menu::Item& item)
{
    return !(item.state & (MF_GRAYED | MF_DISABLED));
}

// The line under an item's "&" letter; `at` is where its text starts.
void UnderlineMnemonic(const std::string& text, ImVec2 at)
{
    const size_t offset = MenuMnemonicOffset(text);
    if (offset == std::string::npos)
        return;
    const std::string shown = MenuDisplayText(text);
    const float x0 = at.x + ImGui::CalcTextSize(shown.c_str(), shown.c_str() + offset).x;
    const float x1 = at.x + ImGui::CalcTextSize(shown.c_str(), shown.c_str() + offset + 1).x;
    const float y = at.y + ImGui::GetFontSize() - 1.0f;
    ImGui::GetWindowDrawList()->AddLine(ImVec2(x0, y), ImVec2(x1, y),
                                        ImGui::GetColorU32(ImGuiCol_Text), 1.0f);
}

// The label of a popup line. ImGui starts the shortcut column one item
// spacing after the longest label, which left "Annuler le dernier coup/tir"
// touching its "U": the spaces give the column a gap of its own.
std::string PopupItemLabel(const std::string& text, const char* idPrefix, int index)
{
    return MenuDisplayText(text) + "   ##" + idPrefix + std::to_string(index);
}

bool AltHeld()
{
    return (SDL_GetModState() & KMOD_ALT) != 0;
}

void DrawPopupItems(const Menu& menu, const WindowLink& link, bool underline)
{
    for (int i = 0; i < menu.GetItemCount(); ++i) {
        const Menu::Item* item = menu.ItemAt(i);
        if (item->type == MFT_SEPARATOR) {
            ImGui::Separator();
            continue;
        }
        const bool enabled = Enabled(*item);
        const std::string label = PopupItemLabel(item->text, "", i);
        const ImVec2 at = ImGui::GetCursorScreenPos();
        if (item->popup) {
            const bool open = ImGui::BeginMenu(label.c_str(), enabled);
            if (underline)
                UnderlineMnemonic(item->text, at);
            if (open) {
                DrawPopupItems(*item->popup, link, underline);
                ImGui::EndMenu();
            }
            continue;
        }
        const std::string shortcut = MenuShortcutText(item->text);
        if (ImGui::MenuItem(label.c_str(), shortcut.empty() ? nullptr : shortcut.c_str(),
                            (item->state & MF_CHECKED) != 0, enabled))
            Post(link, item->id);
        if (underline)
            UnderlineMnemonic(item->text, at);
    }
}

}  // namespace

bool ImGuiUiHost::MenuAllowed() const
{
    if (!menu_ || !modal_.empty() || !mainEnabled_)
        return false;
    for (HDLG h : OpenDialogs())
        if (const DialogState* box = LookupDialog(h); box && !box->modal && !box->ended)
            return false;
    return true;
}

// The keyboard's way into the menu bar (MenuKeys.h). True: the event was the
// menu's and goes nowhere else.
bool ImGuiUiHost::MenuKeyEvent(const SDL_Event& event)
{
    if (!MenuAllowed()) {
        menuKeys_.Close();
        altAlone_ = false;
        return false;
    }
    switch (event.type) {
    case SDL_KEYDOWN: {
        const SDL_Keysym& sym = event.key.keysym;
        menuTextPending_ = false;
        if (sym.sym == SDLK_LALT || sym.sym == SDLK_RALT) {
            if (!event.key.repeat)
                altAlone_ = true;
            return menuKeys_.Active();
        }
        altAlone_ = false;
        const DialogKey key{VirtualKeyFromSdl(sym.sym), (sym.mod & KMOD_SHIFT) != 0,
                            (sym.mod & KMOD_ALT) != 0};
        if (!key.virtualKey && !menuKeys_.Active())
            return false;
        const bool pointerMenu =
            pointerMenuTitle_ >= 0 &&
            ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
        if (pointerMenu && !menuKeys_.Active()) {
            ImGui::ClosePopupToLevel(0, true);
            menuKeys_.OpenTitle(*menu_, pointerMenuTitle_);
            pointerMenuTitle_ = -1;
            if (key.virtualKey == VK_ESCAPE) {
                // Escape closes the menu the pointer opened; the title stays lit.
                menuKeys_.Act(*menu_, MenuAction::Cancel);
                menuTextPending_ = true;
                return true;
            }
        }
        std::optional<unsigned> chosen;
        const bool used = menuKeys_.Key(*menu_, key, chosen);
        if (chosen)
            Post(link_, *chosen);
        menuTextPending_ = used;
        return used;
    }
    case SDL_KEYUP:
        if ((event.key.keysym.sym == SDLK_LALT || event.key.keysym.sym == SDLK_RALT) && altAlone_) {
            // Alt pressed and let go alone: the bar takes the keyboard (or gives it back).
            altAlone_ = false;
            if (attached_ && pointerMenuTitle_ >= 0 &&
                ImGui::IsPopupOpen(nullptr,
                                   ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel)) {
                ImGui::ClosePopupToLevel(0, true);
                pointerMenuTitle_ = -1;
                return true;
            }
            menuKeys_.Act(*menu_, MenuAction::OpenBar);
            return true;
        }
        return false;
    case SDL_TEXTINPUT: return menuTextPending_ || menuKeys_.Active();
    case SDL_MOUSEBUTTONDOWN:
        altAlone_ = false;
        // A click outside the keyboard's menus gives the keyboard back (a
        // click on the bar then opens that menu as usual).
        if (menuKeys_.Active() && !keyboardMenuHovered_)
            menuKeys_.Close();
        return false;
    default: return false;
    }
}

void ImGuiUiHost::DrawMenuBar(bool allowed)
{
    if (!allowed)
        menuKeys_.Close();
    // Keep the bar exactly TopInset() high whatever font is in use.
    const float inset = static_cast<float>(TopInset());
    const float padY = std::max(0.0f, (inset - ImGui::GetFontSize()) * 0.5f);
    const bool underline = allowed && (menuKeys_.Active() || AltHeld());
    std::vector<float> titleX;
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, padY));
    if (ImGui::BeginMainMenuBar()) {
        if (!allowed)
            ImGui::BeginDisabled();
        int pointerTitle = -1;
        if (menu_) {
            for (int i = 0; i < menu_->GetItemCount(); ++i) {
                const Menu::Item* item = menu_->ItemAt(i);
                const ImVec2 at = ImGui::GetCursorScreenPos();
                titleX.push_back(at.x);
                if (item->type == MFT_SEPARATOR)
                    continue;
                const bool enabled = Enabled(*item);
                const std::string shown = MenuDisplayText(item->text);
                const std::string label = shown + "##bar" + std::to_string(i);
                const float spacing = ImGui::GetStyle().ItemSpacing.x;
                const ImVec2 textAt(at.x + std::floor(spacing * 0.5f), at.y);
                if (menuKeys_.Active() && menuKeys_.Title() == i) {
                    const float width = ImGui::CalcTextSize(shown.c_str()).x;
                    ImGui::GetWindowDrawList()->AddRectFilled(
                        ImVec2(at.x - std::floor(spacing * 0.5f), 0.0f),
                        ImVec2(textAt.x + width + std::floor(spacing * 0.5f), inset),
                        ImGui::GetColorU32(menuKeys_.OpenDepth() > 0 ? ImGuiCol_HeaderActive
                                                                     : ImGuiCol_HeaderHovered));
                }
                if (item->popup) {
                    const bool open =
                        !menuKeys_.Active() && ImGui::BeginMenu(label.c_str(), enabled);
                    if (menuKeys_.Active()) {
                        // The keyboard's menus are drawn below; the title only shows here.
                        ImGui::SetCursorScreenPos(at);
                        if (ImGui::MenuItem(label.c_str(), nullptr, false, enabled)) {
                            menuKeys_.Close();
                        }
                    }
                    if (underline)
                        UnderlineMnemonic(item->text, textAt);
                    if (open) {
                        pointerTitle = i;
                        DrawPopupItems(*item->popup, link_, underline);
                        ImGui::EndMenu();
                    }
                } else {
                    if (ImGui::MenuItem(label.c_str(), nullptr, (item->state & MF_CHECKED) != 0,
                                        enabled)) {
                        menuKeys_.Close();
                        Post(link_, item->id);
                    }
                    if (underline)
                        UnderlineMnemonic(item->text, textAt);
                }
            }
        }
        pointerMenuTitle_ = pointerTitle;
        if (!allowed)
            ImGui::EndDisabled();
        ImGui::EndMainMenuBar();
    }
    ImGui::PopStyleVar();
    keyboardMenuHovered_ = false;
    if (menuKeys_.Active() && menu_)
        DrawKeyboardMenus(titleX, inset);
    if (menuChoice_) {
        Post(link_, *menuChoice_);
        menuChoice_.reset();
    }
}

// The menus the keyboard opened, one window per level, each below its title
// or beside the item it opened from. The pointer works in them too.
void ImGuiUiHost::DrawKeyboardMenus(const std::vector<float>& titleX, float barBottom)
{
    ImVec2 pos(menuKeys_.Title() >= 0 && menuKeys_.Title() < static_cast<int>(titleX.size())
                   ? titleX[static_cast<size_t>(menuKeys_.Title())]
                   : 0.0f,
               barBottom);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration |
                                   ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoFocusOnAppearing;
    const int depth = menuKeys_.OpenDepth();
    for (int level = 1; level <= depth; ++level) {
        const Menu* menu = menuKeys_.OpenMenu(*menu_, level);
        if (!menu)
            break;
        ImGui::SetNextWindowPos(pos);
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::GetStyleColorVec4(ImGuiCol_PopupBg));
        ImGui::Begin(("##keyboardmenu" + std::to_string(level)).c_str(), nullptr, flags);
        ImGui::PopStyleColor();
        ImDrawList* draw = ImGui::GetWindowDrawList();
        draw->ChannelsSplit(2);
        draw->ChannelsSetCurrent(1);
        const int lit = menuKeys_.Highlighted(level);
        ImVec2 litCorner = pos;
        std::optional<int> clicked;
        std::optional<int> hovered;
        // One highlight only, the keyboard's: the pointer moves it when it moves.
        // Its colour is the look's hover colour, taken before ImGui's own
        // hover is made transparent below.
        const ImU32 litColour = ImGui::GetColorU32(ImGuiCol_HeaderHovered);
        ImGui::PushStyleColor(ImGuiCol_HeaderHovered, ImVec4(0, 0, 0, 0));
        for (int i = 0; i < menu->GetItemCount(); ++i) {
            const Menu::Item* item = menu->ItemAt(i);
            if (item->type == MFT_SEPARATOR) {
                ImGui::Separator();
                continue;
            }
            const ImVec2 at = ImGui::GetCursorScreenPos();
            const std::string label = PopupItemLabel(item->text, "key", i);
            const std::string shortcut =
                item->popup ? std::string(">") : MenuShortcutText(item->text);
            if (ImGui::MenuItem(label.c_str(), shortcut.empty() ? nullptr : shortcut.c_str(),
                                (item->state & MF_CHECKED) != 0, Enabled(*item)))
                clicked = i;
            if (ImGui::IsItemHovered() &&
                (ImGui::GetIO().MouseDelta.x != 0 || ImGui::GetIO().MouseDelta.y != 0))
                hovered = i;
            if (i == lit) {
                draw->ChannelsSetCurrent(0);
                draw->AddRectFilled(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), litColour);
                draw->ChannelsSetCurrent(1);
                litCorner = ImVec2(ImGui::GetWindowPos().x + ImGui::GetWindowWidth(),
                                   ImGui::GetItemRectMin().y);
            }
            UnderlineMnemonic(item->text, at);
        }
        ImGui::PopStyleColor();
        draw->ChannelsMerge();
        keyboardMenuHovered_ = keyboardMenuHovered_ || ImGui::IsWindowHovered();
        ImGui::End();
        if (clicked) {
            // A click chooses (or opens) the item, as Enter on it does.
            menuKeys_.Highlight(level, *clicked);
            menuChoice_ = menuKeys_.Act(*menu_, MenuAction::Choose);
            break;
        }
        if (hovered && *hovered != lit) {
            // The pointer over a submenu's item opens it, as in the pointer's menus.
            menuKeys_.Hover(*menu_, level, *hovered);
            break;
        }
        pos = litCorner;
    }
}

// Modal runs --------------------------------------------------------------------------------------

// A box that closes hands the keyboard back to the box under it (the
// innermost modal one left, else the newest modeless one), which keeps the
// control it had focused: the window the closed box took it from.
void ImGuiUiHost::RefocusAfterModal()
{
    DialogState* below = nullptr;
    for (auto it = modal_.rbegin(); it != modal_.rend() && !below; ++it) {
        if ((*it)->kind != Surface::Dialog)
            return;  // a message box or a chooser takes the focus itself
        below = LookupDialog((*it)->dialog);
    }
    if (modal_.empty())
        for (HDLG h : OpenDialogs())
            if (DialogState* box = LookupDialog(h); box && !box->modal && !box->ended)
                below = box;
    if (below && !below->ended)
        below->focusChanged = true;
}

void ImGuiUiHost::NoteBoxDrawn(const Surface& surface)
{
    if (!TestEvents::Enabled())
        return;
    switch (surface.kind) {
    case Surface::Dialog:
        if (const DialogState* box = LookupDialog(surface.dialog); box && !box->ended)
            boxEvents_.Drawn(surface.key, "dialog " + box->tmpl.name);
        break;
    case Surface::Message:
        boxEvents_.Drawn(surface.key, "message " + surface.message->request.title);
        break;
    case Surface::File: boxEvents_.Drawn(surface.key, "file " + surface.file->model.Title()); break;
    case Surface::Moment: boxEvents_.MomentDrawn(surface.key); break;
    }
}

bool ImGuiUiHost::RunModal(const std::function<bool()>& done)
{
    // A box opens here and closes on the way out: both show in new frames.
    ++changes_;
    struct Closing {
        uint64_t& changes;
        ~Closing() { ++changes; }
    } closing{changes_};
    while (!done()) {
        if (!attached_ || !link_.runModalFrame || !link_.runModalFrame())
            return false;
        if (DispatchDialogMessages() > 0)
            ++changes_;
        ReapModelessDialogs();
    }
    return true;
}

intptr_t ImGuiUiHost::DialogBoxParam(std::string_view name, DialogProc proc, intptr_t param)
{
    const DialogTemplate* t = templates_ ? templates_->Find(name) : nullptr;
    if (!t || !attached_)
        return -1;
    const HDLG h = OpenDialog(*t, proc, param, true);
    Surface surface{Surface::Dialog, h, nullptr, nullptr};
    surface.key = nextBoxKey_++;
    modal_.push_back(&surface);
    DispatchDialogMessages();
    const bool finished = RunModal([h] {
        const DialogState* box = LookupDialog(h);
        return !box || box->ended;
    });
    modal_.pop_back();
    RefocusAfterModal();
    const DialogState* box = LookupDialog(h);
    const intptr_t result = finished && box ? box->result : -1;
    boxEvents_.Result(surface.key, std::to_string(result));
    CloseDialog(h);
    return result;
}

HDLG ImGuiUiHost::CreateDialogParam(std::string_view name, DialogProc proc, intptr_t param)
{
    const DialogTemplate* t = templates_ ? templates_->Find(name) : nullptr;
    if (!t)
        return nullptr;
    const HDLG h = OpenDialog(*t, proc, param, false);
    ++changes_;
    if (!LookupDialog(h) || !IsWindow(h)) {
        ReapModelessDialogs();
        return nullptr;
    }
    return h;
}

namespace {

// Before the window exists: SDL's own box, with the same buttons and keys.
std::optional<int> SystemMessageBox(const MessageBoxRequest& r, SDL_Window* parent)
{
    std::vector<SDL_MessageBoxButtonData> buttons;
    std::vector<std::string> labels;
    labels.reserve(r.buttons.size());
    for (size_t i = 0; i < r.buttons.size(); ++i) {
        labels.push_back(MenuDisplayText(r.buttons[i].label));
        Uint32 flags = 0;
        if (static_cast<int>(i) == r.defaultButton)
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (r.escapeResult && *r.escapeResult == r.buttons[i].result)
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back({flags, static_cast<int>(i), nullptr});
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i].text = labels[i].c_str();
    const std::string text = r.heading.empty() ? r.text : r.heading + "\n\n" + r.text;
    SDL_MessageBoxData data{};
    data.flags = r.icon == MessageIcon::Error     ? SDL_MESSAGEBOX_ERROR
                 : r.icon == MessageIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                  : SDL_MESSAGEBOX_INFORMATION;
    data.window = parent;
    data.title = r.title.c_str();
    data.message = text.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        std::fprintf(stderr, "%s: %s\n", r.title.c_str(), text.c_str());
        return std::nullopt;
    }
    if (pressed >= 0 && pressed < static_cast<int>(r.buttons.size()))
        return r.buttons[static_cast<size_t>(pressed)].result;
    return r.escapeResult;
}

}  // namespace

std::optional<int> ImGuiUiHost::RunMessageBox(const MessageBoxRequest& request)
{
    if (!attached_ || !link_.runModalFrame)
        return SystemMessageBox(request, window_);
    MessageBoxView view{request, -1, std::nullopt};
    Surface surface{Surface::Message, nullptr, &view, nullptr};
    surface.key = nextBoxKey_++;
    modal_.push_back(&surface);
    const bool finished = RunModal([&view] { return view.answer.has_value(); });
    modal_.pop_back();
    RefocusAfterModal();
    boxEvents_.Result(surface.key, finished && view.answer ? std::to_string(*view.answer) : "-1");
    return finished ? view.answer : std::nullopt;
}

bool ImGuiUiHost::ChooseFile(OpenFileName& request, bool save)
{
    if (!attached_ || !link_.runModalFrame)
        return false;
    FileChooserView view(request, save);
    Surface surface{Surface::File, nullptr, nullptr, &view};
    surface.key = nextBoxKey_++;
    modal_.push_back(&surface);
    bool accepted = false;
    auto ask = [this](const MessageBoxRequest& question) {
        return RunMessageBox(question).value_or(0);
    };
    RunModal([&] {
        if (view.cancelled)
            return true;
        if (view.submit) {
            const std::string typed = *view.submit;
            view.submit.reset();
            std::string path;
            if (FileChooserSubmit(view.model, typed, ask, path)) {
                view.model.Finish(request, path);
                accepted = true;
                return true;
            }
            view.selected = -1;
            view.focusName = true;
        }
        return false;
    });
    modal_.pop_back();
    RefocusAfterModal();
    boxEvents_.Result(surface.key, accepted ? "accepted" : "cancelled");
    return accepted;
}

bool ImGuiUiHost::RunMoment(double seconds)
{
    if (!attached_ || !link_.runModalFrame)
        return false;
    Surface surface{Surface::Moment};
    surface.key = nextBoxKey_++;
    modal_.push_back(&surface);
    // A press that arrived before the moment began belongs to what came before.
    frame_->pendingPresses = 0;
    momentEndKey_ = 0;
    const uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(std::max(0.0, seconds) * 1000.0);
    const uint64_t outer = std::exchange(momentEnd_, end);
    const bool finished = RunModal([&] { return surface.ended || SDL_GetTicks64() >= end; });
    momentEnd_ = outer;
    modal_.pop_back();
    RefocusAfterModal();
    boxEvents_.Result(surface.key, surface.ended ? "key" : "time");
    return finished;
}

}  // namespace Orbwright
