// CZentrobox: the application object. It hosts the game in the framework's
// window (life cycle, per-frame update and render, window messages), takes
// the keyboard and the mouse, paces the game ticks, sets the window's size
// and title, and implements the game's host interface.
//
// Sections: subscriber, input, layout and title, game host, state.
#pragma once

#include "framework/render/RenderDevice.h"
#include "framework/window/ControlHandler.h"
#include "framework/window/DefaultSubscriber.h"
#include "game/CZbox.h"
#include "game/GameHost.h"
#include "game/draw/BoardPainter.h"

namespace Orbwright {
class Application;
class Camera;
class TwoDimensional;
class Window;
}  // namespace Orbwright

class CZentrobox : public Orbwright::DefaultSubscriber,
                   public Orbwright::ControlHandler,
                   public GameHost {
public:
    CZentrobox();
    ~CZentrobox() override;

    // The one instance, from the start of OnInit on.
    static CZentrobox* Instance();

    // Subscriber
    bool OnInit(Orbwright::Application* application, Orbwright::Window* window,
                Orbwright::RenderDevice* device) override;
    void OnShutdown() override;
    void Update(const Orbwright::FrameTiming* timing) override;
    void Render(Orbwright::RenderDevice* device) override;
    void OnResize(Orbwright::RenderDevice* device, const float size[2]) override;
    bool OnWindowMessage(void* window, unsigned message, uintptr_t wParam, intptr_t lParam,
                         intptr_t* result) override;

    // ControlHandler
    void OnMouseDown(int button) override;
    void OnReset() override;
    void OnKeyUp(int device, int code, bool extended) override;
    void OnKeyDown(int device, int code, bool extended) override;

    // Layout and title
    // Small (1), Medium (2) or Large (3); other values only set the board corner.
    void SetSize(int size);
    void UpdateTitle() override;

    // GameHost
    int ShowMessageBox(const std::u16string& text, const std::u16string& caption,
                       unsigned type) override;
    void Beep(unsigned type) override;
    void RaiseEvent(int code) override;
    void IssueCommand(int command) override;
    void SendPlaybackDialogCommand(int command) override;
    void CheckMenuItem(int command, bool checked) override;
    void EnableMenuItem(int command, bool enabled) override;
    unsigned GetMenuState(int command) override;
    bool LoadSound(int id) override;
    void PlaySound(int id) override;
    bool ReadBool(std::string_view section, std::string_view name, bool& out) override;
    bool ReadInt(std::string_view section, std::string_view name, int& out) override;
    bool ReadString(std::string_view section, std::string_view name, size_t bufferSize,
                    std::string& out) override;
    void WriteBool(std::string_view section, std::string_view name, bool value) override;
    void WriteInt(std::string_view section, std::string_view name, int value) override;
    void WriteString(std::string_view section, std::string_view name,
                     std::string_view value) override;

    CZbox& Game() { return game_; }
    BoardPainter& Painter() { return painter_; }
    Orbwright::Window* GetWindow() const { return window_; }
    Orbwright::RenderDevice* GetDevice() const { return device_; }
    Orbwright::TwoDimensional* GetDrawer() const { return drawer_; }

private:
    void LoadBuiltInImages();

    Orbwright::Application* application_ = nullptr;
    Orbwright::Window* window_ = nullptr;
    Orbwright::TwoDimensional* drawer_ = nullptr;
    Orbwright::Camera* camera_ = nullptr;
    Orbwright::Viewport viewport_{};
    Orbwright::RenderDevice* device_ = nullptr;
    bool leftCtrlHeld_ = false;
    CZbox game_;
    BoardPainter painter_;
    // Menu check marks until the menu bar exists, so toggles read back.
    unsigned menuStates_[1024] = {};
};

// Seconds gathered towards the next game tick.
extern double g_tickAccumulator;
