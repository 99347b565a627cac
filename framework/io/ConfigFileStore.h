// ConfigFileStore: the game's persistent settings on Linux, in one text
// file (the settings-tree format) with one section per group of values
// ("SCREEN", "OPT", "DATA").
//
// Every change is written through at once: the whole file goes to a
// temporary file beside it, which is then renamed over the old one, so a
// crash never leaves half a file. Ints and bools are both stored as ints;
// strings as strings; a read of the wrong type fails. Strings come back as
// the UTF-8 that was stored.
#pragma once

#include "framework/io/SettingsStore.h"
#include "framework/io/SettingsTree.h"

#include <string>

namespace Orbwright {

class ConfigFileStore : public SettingsStore {
public:
    // Loads the file if it exists; the folders are made on the first write.
    explicit ConfigFileStore(const char* utf8Path);

    // $XDG_CONFIG_HOME/Quillmarsh/Zentrobox/Settings.conf ("" if no home).
    static std::string DefaultPath();

    void Save() override {}  // every change is on disk already
    bool DeleteValue(const char* section, const char* key) override;
    bool SetInt(const char* section, const char* key, int value) override;
    bool SetBool(const char* section, const char* key, bool value) override;
    bool SetString(const char* section, const char* key, const char* utf8) override;
    bool GetInt(const char* section, const char* key, int* out) override;
    bool GetBool(const char* section, const char* key, bool* out) override;
    bool GetString(const char* section, const char* key, size_t size, char* out) override;

    const std::string& Path() const { return path_; }

private:
    SettingsNode* Section(const char* section, bool create);
    SettingsNode* Value(const char* section, const char* key);
    // The node for key made into the given kind, created when missing.
    SettingsNode* ValueToSet(const char* section, const char* key, SettingsKind kind);
    bool WriteThrough();

    std::string path_;
    SettingsTree tree_;
};

}  // namespace Orbwright
