// FileSettingsStore: settings kept in memory in a SettingsTree, loaded from
// one file when the store is made and saved when it is destroyed (or on
// Save). The framework's default store, on "/User/Settings.conf".
#pragma once

#include "framework/io/SettingsStore.h"
#include "framework/io/SettingsTree.h"

#include <string>

namespace Orbwright {

class FileSystem;

class FileSettingsStore : public SettingsStore {
public:
    // fileSystem is not owned and must outlive the store.
    FileSettingsStore(FileSystem* fileSystem, const char* utf8Path = "/User/Settings.conf");
    ~FileSettingsStore() override;

    void Save() override;
    bool DeleteValue(const char* section, const char* key) override;
    bool SetInt(const char* section, const char* key, int value) override;
    bool SetBool(const char* section, const char* key, bool value) override;
    bool SetString(const char* section, const char* key, const char* utf8) override;
    bool GetInt(const char* section, const char* key, int* out) override;
    bool GetBool(const char* section, const char* key, bool* out) override;
    bool GetString(const char* section, const char* key, size_t size, char* out) override;

    SettingsTree& Tree() { return tree_; }

private:
    SettingsNode* FindSection(const char* section) const;
    SettingsNode* FindOrMakeSection(const char* section);
    SettingsNode* FindValue(const char* section, const char* key, SettingsKind kind) const;
    SettingsNode* ValueToSet(const char* section, const char* key, SettingsKind kind);

    FileSystem* fileSystem_;
    std::string path_;
    SettingsTree tree_;
};

}  // namespace Orbwright
