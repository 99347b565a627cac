// Application: the process-wide framework object.
//
// Owns the log, the native and virtual file systems with their mounts
// ("/" the working directory, "/User" and "/Documents" the per-user
// folders), the settings store, the start-up variables and the registry of
// rendering back-ends. A settings store installed before Init is kept;
// otherwise Init makes a ConfigFileStore on Settings.conf in the "/User"
// folder.
#pragma once

#include "framework/core/Ref.h"
#include "framework/core/RefObject.h"

#include <string>
#include <vector>

namespace Orbwright {

class Log;
struct ProductFolders;
class NativeFileSystem;
class SettingsStore;
class SettingsTree;
class VirtualFileSystem;

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Always true; folder creation failures are ignored. The user folders
    // are <data>/<vendor>/<name> and <documents>/My Games/<vendor>/<name>.
    bool Init(const ProductFolders& product);
    // Releases the back-ends, then deletes the store, the log, the file
    // systems and the variables. Only for an initialised application.
    void Shutdown();

    bool IsInitialised() const { return initialised_; }
    const std::string& Name() const { return name_; }
    Log* GetLog() const { return log_; }
    VirtualFileSystem* GetFileSystem() const { return virtual_; }
    SettingsStore* GetSettings() const { return settings_; }
    // Before Init: replaces the store (the application owns it from here on).
    void SetSettings(SettingsStore* store);

    // The native folders behind the mounts ("" when that mount is missing).
    const std::string& WorkingFolder() const { return workingFolder_; }
    const std::string& UserFolder() const { return userFolder_; }

    // Rendering back-ends, in registration order. The window code registers
    // them (each a RefObject, the reference passed in is taken over) and
    // tries them in this order; Shutdown releases them.
    void RegisterBackend(RefObject* backend);
    const std::vector<Ref<RefObject>>& Backends() const { return backends_; }

private:
    bool initialised_ = false;
    std::string name_;
    Log* log_ = nullptr;
    NativeFileSystem* native_ = nullptr;
    VirtualFileSystem* virtual_ = nullptr;
    SettingsStore* settings_ = nullptr;
    SettingsTree* variables_ = nullptr;
    std::vector<Ref<RefObject>> backends_;
    std::string workingFolder_;
    std::string userFolder_;
    std::string documentsFolder_;
};

// Set at the start of Init, cleared by Shutdown.
Application* GetApplication();

// The screen's logical dots per inch (96 until Init has read them).
int GetDpiX();
int GetDpiY();
// Overrides the dpi (tests, or a window layer that knows better).
void SetDpi(int x, int y);
// Xft.dpi of the X resource database, else 96; 96 without a display.
int ReadDesktopDpi();

}  // namespace Orbwright
