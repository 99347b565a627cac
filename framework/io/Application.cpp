#include "framework/io/Application.h"

#include "framework/core/Log.h"
#include "framework/core/RefObject.h"
#include "framework/core/UserFolders.h"
#include "framework/io/ConfigFileStore.h"
#include "framework/io/DirectoryMount.h"
#include "framework/io/NativeFileSystem.h"
#include "framework/io/SettingsTree.h"
#include "framework/io/VirtualFileSystem.h"

namespace Orbwright {

namespace {

Application* g_application = nullptr;
int g_dpiX = 96;
int g_dpiY = 96;

// Makes base/<part>/<part>... one folder at a time, ignoring failures;
// returns the deepest path.
std::string MakeUserFolder(const std::string& base, std::initializer_list<std::string> parts)
{
    std::string path = base;
    for (const std::string& part : parts) {
        path += "/" + part;
        NativeFileSystem::CreateDirectories(path.c_str());
    }
    return path;
}

}  // namespace

Application* GetApplication()
{
    return g_application;
}

int GetDpiX()
{
    return g_dpiX;
}
int GetDpiY()
{
    return g_dpiY;
}

void SetDpi(int x, int y)
{
    g_dpiX = x > 0 ? x : 96;
    g_dpiY = y > 0 ? y : 96;
}

Application::Application() = default;

Application::~Application()
{
    if (initialised_)
        Shutdown();
    delete settings_;  // a store installed but never used by Init
    settings_ = nullptr;
}

void Application::SetSettings(SettingsStore* store)
{
    if (store == settings_)
        return;
    delete settings_;
    settings_ = store;
}

bool Application::Init(const ProductFolders& product)
{
    g_application = this;

    log_ = new Log;
    log_->AddSink(new ConsoleLogSink);
    SetLog(log_);

    const int dpi = ReadDesktopDpi();
    SetDpi(dpi, dpi);

    native_ = new NativeFileSystem;
    virtual_ = new VirtualFileSystem;
    name_ = product.name;
    variables_ = new SettingsTree;

    workingFolder_ = CurrentDirectory();
    virtual_->Mount(new DirectoryMount(native_, workingFolder_.c_str()), "/");

    const std::string data = UserDataDirectory();
    if (!data.empty()) {
        userFolder_ = MakeUserFolder(data, {product.vendor, name_});
        virtual_->Mount(new DirectoryMount(native_, userFolder_.c_str()), "/User");
    }
    // The documents folder is only mounted: it (and the documents folder
    // itself) is made when something is first written there, so that no
    // empty folder appears in the player's documents.
    const std::string documents = UserDocumentsDirectory();
    if (!documents.empty()) {
        documentsFolder_ = documents + "/My Games/" + product.vendor + "/" + name_;
        virtual_->Mount(new DirectoryMount(native_, documentsFolder_.c_str()), "/Documents");
    }

    // No console window on Linux: the log goes to standard error, which is
    // where a "Console" variable would point it anyway.

    // The same store the game installs, on the user folder's file; without
    // a user folder it has no file and keeps nothing.
    if (!settings_) {
        const std::string path =
            userFolder_.empty() ? std::string() : userFolder_ + "/Settings.conf";
        settings_ = new ConfigFileStore(path.c_str());
    }

    initialised_ = true;
    return true;
}

void Application::RegisterBackend(RefObject* backend)
{
    if (backend)
        backends_.emplace_back(backend);
}

void Application::Shutdown()
{
    backends_.clear();

    delete settings_;
    settings_ = nullptr;
    SetLog(nullptr);
    delete log_;
    log_ = nullptr;
    delete virtual_;
    virtual_ = nullptr;
    delete native_;
    native_ = nullptr;
    delete variables_;
    variables_ = nullptr;

    initialised_ = false;
    if (g_application == this)
        g_application = nullptr;
}

}  // namespace Orbwright
