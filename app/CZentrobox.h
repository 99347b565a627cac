// CZentrobox: the application object. It hosts the game in the framework's
// window (life cycle, per-frame update and render, window messages), paces
// the game ticks, draws the board, and is the window the shell works on
// (ShellWindow): layout, title, menu bar, mouse and language pictures.
// Commands, keys, events, sounds and settings belong to the shell, which it
// builds in OnInit and forwards to.
//
// Sections: subscriber, input, shell window, state.
#pragma once

#include "app/shell/HostedShellUi.h"
#include "app/shell/ShellWindow.h"
#include "framework/core/Ref.h"
#include "framework/render/RenderDevice.h"
#include "framework/render/RetainedScene.h"
#include "framework/core/ControlHandler.h"
#include "framework/window/DefaultSubscriber.h"
#include "game/CZbox.h"
#include "game/TickClock.h"
#include "game/draw/BoardPainter.h"

#include <memory>

namespace Orbwright {
class Application;
class Camera;
class Menu;
class TwoDimensional;
class Window;
}  // namespace Orbwright

namespace ZbApp {

class EditorPanel;
class GameSounds;
class StateLog;
class Shell;
class StatusDisplay;

class CZentrobox : public Orbwright::DefaultSubscriber,
                   public Orbwright::ControlHandler,
                   public ShellWindow {
public:
    // `menu` is the prepared "MAIN" menu bar; the object keeps it.
    explicit CZentrobox(std::unique_ptr<Orbwright::Menu> menu);
    // The program starts for the first time (no settings file yet): the
    // status block then points the player to quick help.
    void SetFirstStart(bool first) { firstStart_ = first; }
    ~CZentrobox() override;

    // Subscriber
    bool OnInit(Orbwright::Application* application, Orbwright::Window* window,
                Orbwright::RenderDevice* device) override;
    void OnShutdown() override;
    void OnSessionEnd() override;
    void Update(const Orbwright::FrameTiming* timing) override;
    double UpdateDueIn() const override;
    bool UpdateChangedNothing() const override { return updateChangedNothing_; }
    void Render(Orbwright::RenderDevice* device) override;
    void OnResize(Orbwright::RenderDevice* device, const float size[2]) override;
    bool OnWindowMessage(void* window, unsigned message, uintptr_t wParam, intptr_t lParam,
                         intptr_t* result) override;

    // ControlHandler
    void OnMouseDown(int button) override;
    void OnMouseUp(int button) override;
    void OnReset() override;
    void OnKeyUp(int device, int code, bool flag) override;
    void OnKeyDown(int device, int code, bool flag) override;

    // ShellWindow
    void Quit() override;
    // Small (1), Medium (2) or Large (3); other values only set the board corner.
    void SetSize(int size) override;
    bool SizeFits(int size) const override;
    void SetTitle(const std::string& utf8) override;
    std::string RenderSystemName() const override;
    void AttachMenu(bool attached) override;
    bool GetMousePosition(float& x, float& y) override;
    bool ReplacePicture(LanguagePicture which, const std::string& vfsPath) override;
    bool SaveBoardPicture(const std::string& path, std::string& error) override;

    // Inside a UI frame: the status block below the control panel, or the
    // editor's panel while the editor runs.
    void DrawStatus();

    Orbwright::Menu& MainMenu() { return *menu_; }

private:
    // The game's picture of this frame into the back buffer (no Present).
    bool DrawFrame(Orbwright::RenderDevice* device);
    void LoadBuiltInImages();
    // The client size of Small (1), Medium (2) or Large (3) at this dpi.
    void ClientSizeOf(int size, int& width, int& height) const;

    Orbwright::Application* application_ = nullptr;
    Orbwright::Window* window_ = nullptr;
    Orbwright::Ref<Orbwright::TwoDimensional> drawer_;
    // The board, panel and palette drawn from a kept picture, tile by tile.
    Orbwright::RetainedScene scene_;
    Orbwright::Ref<Orbwright::Camera> camera_;
    Orbwright::Viewport viewport_{};  // its camera is camera_
    Orbwright::RenderDevice* device_ = nullptr;
    ZbGame::CZbox game_;
    ZbGame::BoardPainter painter_;
    std::unique_ptr<Orbwright::Menu> menu_;
    HostedShellUi ui_;
    // Made in OnInit, once SDL runs, and gone in OnShutdown before it stops.
    std::unique_ptr<GameSounds> sounds_;
    std::unique_ptr<Shell> shell_;
    std::unique_ptr<StatusDisplay> status_;
    std::unique_ptr<StateLog> stateLog_;  // for the window tests (ZENTROBOX_TEST_EVENTS)
    bool firstStart_ = false;
    // Seconds gathered towards the next game tick.
    ZbGame::TickClock tickClock_;
    int frames_ = 0;  // frames updated so far (a notice waits for the first drawn one)
    std::unique_ptr<EditorPanel> editorPanel_;
    bool leftButtonDown_ = false;
    bool updateChangedNothing_ = false;  // the last Update left the picture as it was
    // Nothing but the game's tick can change the picture: no editor, box,
    // notice, moment, camera move or held button.
    bool OnlyTheTickCanChangeThePicture() const;
};

}  // namespace ZbApp
