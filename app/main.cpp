// The game's entry point: the crash handler, the framework application with
// the settings store and the OpenGL back-end, the menu bar and the dialog
// templates on the in-window user interface, the window and the
// application object.
#include "app/ProductNames.h"
#include "app/CZentrobox.h"
#include "app/crash/CrashHandler.h"
#include "app/shell/MainMenu.h"
#include "framework/io/Application.h"
#include "framework/core/CommandLine.h"
#include "framework/core/DisplayCheck.h"
#include "framework/core/Log.h"
#include "framework/core/ShippedFiles.h"
#include "launcher/GameFolder.h"
#include "framework/io/ConfigFileStore.h"
#include "framework/render/gl/GLBackend.h"
#include "framework/ui/UiHost.h"
#include "framework/ui/UiResources.h"
#include "framework/ui/imgui/ImGuiUiHost.h"
#include "framework/window/Window.h"
#include "framework/window/WindowParams.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

using namespace ZbGame;

int main(int argc, char** argv)
{
    // The command line holds nothing but --help and --version.
    int exitCode = 0;
    if (!Orbwright::HandleCommandLine(
            argc, argv,
            {"zentrobox-game", ZB_VERSION,
             "The Zentrobox game, a turn-based laser logic puzzle, played in the current folder\n"
             "(or, when that holds no level file, in the player's game folder)."},
            &exitCode))
        return exitCode;
    if (!Orbwright::DisplayNamed()) {
        std::fprintf(stderr, "%s\n", Orbwright::NoDisplayMessage("zentrobox-game").c_str());
        return 1;
    }
    // Started by hand (from PATH) from an installed layout in a folder with
    // no level file: play in the player's game folder, as the launcher does.
    // A build tree or a folder with a level file keeps the working folder.
    {
        std::error_code error;
        const std::string here = std::filesystem::current_path(error).string();
        const std::string folder =
            Launcher::PlayerFolderForDirectStart(here, Orbwright::ProgramFolder());
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            std::fprintf(stderr, "zentrobox-game: cannot enter %s\n", folder.c_str());
    }
    ZbApp::InstallCrashHandler(ZbApp::DefaultCrashHelperPath().c_str());
    Orbwright::Application application;
    const std::string settingsPath =
        Orbwright::ConfigFileStore::DefaultPath(ZbApp::ProductFolders());
    std::error_code ignored;
    const bool firstStart = !std::filesystem::exists(settingsPath, ignored);
    application.SetSettings(new Orbwright::ConfigFileStore(settingsPath.c_str()));
    if (application.IsInitialised() || !application.Init(ZbApp::ProductFolders()))
        return 1;
    Orbwright::SetUiApplicationName(ZbApp::kProductName);
    application.RegisterBackend(Orbwright::GLBackend::Create());

    {
        std::string error;
        Orbwright::TemplateLibrary templates;
        if (!Orbwright::LoadDialogResources(templates, &error))
            Orbwright::LogPrintf(Orbwright::GetLog(), Orbwright::LogError, "Dialog templates: %s",
                                 error.c_str());
        std::unique_ptr<Orbwright::Menu> menu = Orbwright::LoadMenuResource("MAIN", &error);
        if (!menu) {
            Orbwright::LogPrintf(Orbwright::GetLog(), Orbwright::LogError, "Menu MAIN: %s",
                                 error.c_str());
            menu = std::make_unique<Orbwright::Menu>();
        }
        ZbApp::MainMenu::Prepare(*menu);

        Orbwright::ImGuiUiOptions options;
        options.dpiX = Orbwright::GetDpiX();
        options.dpiY = Orbwright::GetDpiY();
        // Becomes the current UI host and ShowMessage's handler.
        Orbwright::ImGuiUiHost ui(&templates, options);

        Orbwright::Window window(&application);
        window.SetApplicationId(ZB_APP_ID);
        ui.SetWindowLink(
            {[&window](unsigned m, uintptr_t w, intptr_t l) { window.PostMessage(m, w, l); },
             [&window] { return window.RunModalFrame(); }});
        window.SetOverlay(&ui);
        Orbwright::WindowParams params;
        params.flags = Orbwright::WindowCentred | Orbwright::WindowMouseFree;

        ZbApp::CZentrobox game(std::move(menu));
        game.SetFirstStart(firstStart);
        ui.SetMenu(&game.MainMenu());
        ui.SetUnderlay([&game] { game.DrawStatus(); });
        window.Run(&game, &params);
        if (window.FoundNoDisplay()) {
            std::fprintf(stderr, "%s\n", Orbwright::NoDisplayMessage("zentrobox-game").c_str());
            exitCode = 1;
        }
        ui.SetUnderlay(nullptr);
        ui.SetMenu(nullptr);
        window.SetOverlay(nullptr);
    }
    application.Shutdown();
    return exitCode;
}
