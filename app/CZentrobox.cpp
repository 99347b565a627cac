// Sections: instance, life cycle, frame, window messages, input, layout and
// title, game host.
#include "app/CZentrobox.h"

#include "app/BuiltInImages.h"
#include "framework/core/Application.h"
#include "framework/core/Log.h"
#include "framework/core/MessageBox.h"
#include "framework/core/Utf.h"
#include "framework/io/SettingsStore.h"
#include "framework/render/Camera.h"
#include "framework/render/Material.h"
#include "framework/render/TwoDimensional.h"
#include "framework/window/FrameClock.h"
#include "framework/window/KeyTable.h"
#include "framework/window/Subscriber.h"
#include "framework/window/Window.h"

#include <string>

using namespace Orbwright;

double g_tickAccumulator = 0.0;

namespace {

CZentrobox* g_instance = nullptr;

constexpr Colour kBackground = 0xFFC3C3C3u;  // light grey, 195 each
constexpr int kMessageRecording = 52;

std::string Str(std::string_view v) { return std::string(v); }

}  // namespace

// Instance ------------------------------------------------------------------------------
CZentrobox::CZentrobox() { game_.SetHost(this); }

CZentrobox::~CZentrobox()
{
    if (g_instance == this)
        g_instance = nullptr;
}

CZentrobox* CZentrobox::Instance() { return g_instance; }

// Life cycle ----------------------------------------------------------------------------
bool CZentrobox::OnInit(Application* application, Window* window, RenderDevice* device)
{
    g_instance = this;
    application_ = application;
    window_ = window;
    device_ = device;
    leftCtrlHeld_ = false;

    Material* material = Material::Create();
    material->cullMode = 0;
    material->dirty = true;
    drawer_ = TwoDimensional::Create(material);

    camera_ = Camera::Create();
    camera_->AddRef();
    viewport_.camera = camera_;
    Input().Add(&camera_->InputHook());
    camera_->SetLookAt({0, 3, 0.5f}, {0, 0, 0.25f}, {0, 0, 1});

    viewport_.minDepth = 0.0f;
    viewport_.maxDepth = 1.0f;
    viewport_.x = viewport_.y = 0.0f;
    viewport_.width = float(device->width);
    viewport_.height = float(device->height);
    const float pos[2] = {0, 0}, size[2] = {viewport_.width, viewport_.height};
    if (drawer_)
        drawer_->SetRect(pos, size);

    Input().Add(static_cast<ControlHandler*>(this));

    game_.StartGame();
    UpdateTitle();

    painter_.SetDpi(GetDpiX(), GetDpiY());
    LoadBuiltInImages();

    int screenSize = 1;
    ReadInt(SettingsSection::Screen, "Size", screenSize);
    SetSize(screenSize);
    // The language comes with the shell's language module.
    material->Release();
    return true;
}

void CZentrobox::LoadBuiltInImages()
{
    BuiltInPackage opening = BuiltInOpeningPackage();
    if (!opening.stream || !painter_.LoadOpeningPackage(opening.stream))
        LogPrintf(GetLog(), LogError, "The built-in title pictures could not be read.");
    SafeRelease(opening.stream);
    BuiltInPackage sprites = BuiltInSpritePackage();
    if (!sprites.stream || !painter_.LoadSpritePackage(sprites.stream))
        LogPrintf(GetLog(), LogError, "The built-in sprites could not be read.");
    SafeRelease(sprites.stream);
}

void CZentrobox::OnShutdown()
{
    game_.keyLog.clear();
    game_.keyLog.shrink_to_fit();
    game_.undoStore.clear();
    game_.undoStore.shrink_to_fit();
    painter_.ReleaseImages(game_);
    Input().Remove(static_cast<ControlHandler*>(this));
    if (camera_)
        Input().Remove(&camera_->InputHook());
    SafeRelease(drawer_);
    if (viewport_.camera) {
        viewport_.camera->Release();
        viewport_.camera = nullptr;
    }
    SafeRelease(camera_);
    DefaultSubscriber::OnShutdown();
}

// Frame ---------------------------------------------------------------------------------
void CZentrobox::Update(const FrameTiming* timing)
{
    g_tickAccumulator += timing->delta;
    if (camera_)
        camera_->Update(timing);
    // At most one tick a frame; the remainder is dropped, not carried over.
    if (g_tickAccumulator > 0.05) {
        game_.GameTick();
        g_tickAccumulator = 0.0;
    }
}

void CZentrobox::Render(RenderDevice* device)
{
    if (!device->BeginFrame())
        return;
    device->ClearDepth(1.0f);
    device->ClearColor(&kBackground);
    if (camera_) {
        camera_->aspect = device->height ? float(device->width) / float(device->height) : 1.0f;
        camera_->UpdateProjection();
    }
    device->SetViewport(&viewport_);
    device->SetCamera(camera_);
    if (drawer_ && drawer_->Begin(device)) {
        painter_.DrawGame(game_, drawer_);
        drawer_->End();
    }
    device->Present();
}

void CZentrobox::OnResize(RenderDevice* device, const float size[2])
{
    (void)device;
    viewport_.x = viewport_.y = 0.0f;
    viewport_.width = size[0];
    viewport_.height = size[1];
    const float pos[2] = {0, 0};
    if (drawer_)
        drawer_->SetRect(pos, size);
}

// Window messages -------------------------------------------------------------------------
bool CZentrobox::OnWindowMessage(void* window, unsigned message, uintptr_t wParam,
                                 intptr_t lParam, intptr_t* result)
{
    (void)window, (void)lParam, (void)result;
    if (message == kWmClose)
        RaiseEvent(GameEvent::Close);
    else if (message == kWmCommand)
        IssueCommand(int(wParam & 0xFFFF));
    return false;
}

// Input -----------------------------------------------------------------------------------
void CZentrobox::OnKeyDown(int device, int code, bool extended)
{
    (void)device;
    if (extended)
        code += 128;
    if (code == KeyCode::LeftCtrl) {
        leftCtrlHeld_ = true;
        return;
    }
    switch (code) {
    case KeyCode::Up: game_.AppendKey(38); break;
    case KeyCode::Down: game_.AppendKey(40); break;
    case KeyCode::Left: game_.AppendKey(37); break;
    case KeyCode::Right: game_.AppendKey(39); break;
    case KeyCode::Space: game_.AppendKey(32); break;
    default: break;  // the other keys are commands of the shell
    }
}

void CZentrobox::OnKeyUp(int device, int code, bool extended)
{
    (void)device;
    if (extended)
        code += 128;
    if (code == KeyCode::LeftCtrl)
        leftCtrlHeld_ = false;
}

void CZentrobox::OnReset() { leftCtrlHeld_ = false; }

void CZentrobox::OnMouseDown(int button)
{
    if (!game_.running) {
        game_.StartAtRememberedLevel();
        return;
    }
    if (game_.quickHelp) {
        game_.quickHelp = false;
        return;
    }
    float pos[2];
    if (!window_ || !window_->GetMousePosition(pos))
        return;
    game_.QueueClick(int(pos[0]), int(pos[1]), button);
}

// Layout and title ---------------------------------------------------------------------------
void CZentrobox::SetSize(int size)
{
    const int dx = GetDpiX(), dy = GetDpiY();
    for (int item = 120; item <= 122; ++item)
        CheckMenuItem(item, false);
    if (size >= 1 && size <= 3)
        CheckMenuItem(119 + size, true);
    game_.boardLeft = game_.boardTop = 8 * dx / 96;
    struct Layout {
        int tile, inset, panel, clientHeight;
    };
    static const Layout kLayouts[3] = {{24, 10, 419, 403}, {32, 13, 550, 531}, {40, 17, 680, 659}};
    if (size < 1 || size > 3)
        return;
    const Layout& l = kLayouts[size - 1];
    game_.tileWidth = l.tile * dx / 96;
    game_.tileHeight = l.tile * dy / 96;
    game_.beamInset = l.inset * dx / 96;
    game_.panelLeft = l.panel * dx / 96;
    const int width = l.panel * dx / 96 + 190 * dx / 96;
    const int height = l.clientHeight * dy / 96;
    if (window_)
        window_->SetSize(uint32_t(width), uint32_t(height));
}

void CZentrobox::UpdateTitle()
{
    std::string title;
    const std::string& path = game_.levelFilePath;
    if (!path.empty()) {
        const size_t cut = path.find_last_of("\\/");
        title += cut == std::string::npos ? path : path.substr(cut + 1);
        title += " - ";
    }
    if (!game_.recording) {
        title += "Zentrobox";
    } else {
        std::string text = Utf16ToUtf8(game_.messages.Get(kMessageRecording));
        if (!text.empty() && text[0] == ' ')
            text.erase(0, 1);
        title += text;
    }
    title += " <";
    if (device_ && device_->GetSystem())
        title += device_->GetSystem()->GetName();
    title += ">";
    if (window_)
        window_->SetTitle(title.c_str());
}

// Game host -----------------------------------------------------------------------------------
int CZentrobox::ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                               unsigned type)
{
    int buttons = ButtonsOk;
    switch (type & BoxType::ButtonMask) {
    case BoxType::OkCancel: buttons = ButtonsOkCancel; break;
    case BoxType::YesNoCancel: buttons = ButtonsYesNoCancel; break;
    case BoxType::YesNo: buttons = ButtonsYesNo; break;
    default: break;
    }
    int kind = 3;  // no icon
    switch (type & 0xF0) {
    case BoxType::IconError: kind = MessageError; break;
    case BoxType::IconWarning: kind = MessageWarning; break;
    case BoxType::IconInformation:
    case BoxType::IconQuestion: kind = MessageInformation; break;
    default: break;
    }
    const std::string t = Utf16ToUtf8(text), c = Utf16ToUtf8(caption);
    switch (ShowMessage(kind, buttons, t.c_str(), c.c_str(), true)) {
    case Orbwright::ResultOk: return BoxResult::Ok;
    case Orbwright::ResultCancel: return BoxResult::Cancel;
    case Orbwright::ResultYes: return BoxResult::Yes;
    case Orbwright::ResultNo: return BoxResult::No;
    case Orbwright::ResultClose: return BoxResult::Cancel;
    default: return BoxResult::Error;
    }
}

void CZentrobox::Beep(unsigned type) { (void)type; }

void CZentrobox::RaiseEvent(int code)
{
    // The event flows (death box, end of the file, new best, saving a
    // recording, the close question) belong to the shell's event handler.
    (void)code;
}

void CZentrobox::IssueCommand(int command)
{
    switch (command) {
    case Cmd::Restart: game_.Restart(); break;
    case 103:
        if (window_)
            window_->Quit();
        break;
    default: break;  // the shell's command handler takes the rest
    }
}

void CZentrobox::SendPlaybackDialogCommand(int command) { (void)command; }

void CZentrobox::CheckMenuItem(int command, bool checked)
{
    if (command < 0 || command >= 1024)
        return;
    if (checked)
        menuStates_[command] |= MenuFlag::Checked;
    else
        menuStates_[command] &= ~MenuFlag::Checked;
}

void CZentrobox::EnableMenuItem(int command, bool enabled)
{
    if (command < 0 || command >= 1024)
        return;
    if (enabled)
        menuStates_[command] &= ~MenuFlag::Grayed;
    else
        menuStates_[command] |= MenuFlag::Grayed;
}

unsigned CZentrobox::GetMenuState(int command)
{
    return command >= 0 && command < 1024 ? menuStates_[command] : 0;
}

bool CZentrobox::LoadSound(int id)
{
    (void)id;
    return true;  // silent until the sound module is wired in
}

void CZentrobox::PlaySound(int id) { (void)id; }

bool CZentrobox::ReadBool(std::string_view section, std::string_view name, bool& out)
{
    SettingsStore* s = application_ ? application_->GetSettings() : nullptr;
    return s && s->GetBool(Str(section).c_str(), Str(name).c_str(), &out);
}

bool CZentrobox::ReadInt(std::string_view section, std::string_view name, int& out)
{
    SettingsStore* s = application_ ? application_->GetSettings() : nullptr;
    return s && s->GetInt(Str(section).c_str(), Str(name).c_str(), &out);
}

bool CZentrobox::ReadString(std::string_view section, std::string_view name, size_t bufferSize,
                            std::string& out)
{
    SettingsStore* s = application_ ? application_->GetSettings() : nullptr;
    if (!s || bufferSize == 0)
        return false;
    std::string buffer(bufferSize, '\0');
    if (!s->GetString(Str(section).c_str(), Str(name).c_str(), bufferSize, buffer.data()))
        return false;
    out = buffer.c_str();
    return true;
}

void CZentrobox::WriteBool(std::string_view section, std::string_view name, bool value)
{
    if (SettingsStore* s = application_ ? application_->GetSettings() : nullptr)
        s->SetBool(Str(section).c_str(), Str(name).c_str(), value);
}

void CZentrobox::WriteInt(std::string_view section, std::string_view name, int value)
{
    if (SettingsStore* s = application_ ? application_->GetSettings() : nullptr)
        s->SetInt(Str(section).c_str(), Str(name).c_str(), value);
}

void CZentrobox::WriteString(std::string_view section, std::string_view name,
                             std::string_view value)
{
    if (SettingsStore* s = application_ ? application_->GetSettings() : nullptr)
        s->SetString(Str(section).c_str(), Str(name).c_str(), Str(value).c_str());
}
