// The game's entry point: the framework application with the settings
// store, the OpenGL back-end, the window and the application object.
#include "app/CZentrobox.h"
#include "framework/core/Application.h"
#include "framework/io/ConfigFileStore.h"
#include "framework/render/gl/GLBackend.h"
#include "framework/window/Window.h"
#include "framework/window/WindowParams.h"

int main()
{
    // The command line is not used.
    Orbwright::Application application;
    application.SetSettings(new Orbwright::ConfigFileStore(
        Orbwright::ConfigFileStore::DefaultPath().c_str()));
    if (application.IsInitialised() || !application.Init())
        return 1;
    application.RegisterBackend(Orbwright::GLBackend::Create());

    int exitCode = 0;
    {
        Orbwright::Window window(&application);
        Orbwright::WindowParams params;
        params.flags = Orbwright::WindowCentred | Orbwright::WindowMouseFree;
        CZentrobox game;
        window.Run(&game, &params);
    }
    application.Shutdown();
    return exitCode;
}
