// ConfigFileStore: the game's persistent settings on Linux, in one text
// file (the settings-tree format) with one section per group of values
// ("SCREEN", "OPT", "DATA").
//
// Every change is written through at once, and several running copies of
// the game share the file: under an advisory lock (flock on the hidden
// ".<name>.lock" beside the file) each change re-reads the file, changes
// only the value written and replaces the file whole (AtomicFile.h), so a
// crash never leaves half a file and one copy never undoes another's
// change. The writer never writes a file the reader would refuse.
//
// The lock is waited for at most kLockWaitMilliseconds: a store that could
// not have it (another program keeps it) goes on read-only for the rest of
// the session, keeping its changes in memory, and ReadOnly() says so.
//
// A file the reader refuses (too large, or no regular file) is moved aside
// to "<name>.bad", and the store starts empty; RefusedAs() says so once
// the shell asks. Ints and bools are both stored as ints; strings as
// strings; a read of the wrong type fails. Strings come back as the UTF-8
// that was stored.
#pragma once

#include "framework/core/UserFolders.h"
#include "framework/io/SettingsStore.h"
#include "framework/io/SettingsTree.h"

#include <string>

namespace Orbwright {

class ConfigFileStore : public SettingsStore {
public:
    // Loads the file if it exists; the folders are made on the first write.
    explicit ConfigFileStore(const char* utf8Path);

    // $XDG_CONFIG_HOME/<vendor>/<name>/Settings.conf ("" if no home).
    static std::string DefaultPath(const ProductFolders& product);

    void Save() override {}  // every change is on disk already
    bool DeleteValue(const char* section, const char* key) override;
    bool SetInt(const char* section, const char* key, int value) override;
    bool SetBool(const char* section, const char* key, bool value) override;
    bool SetString(const char* section, const char* key, const char* utf8) override;
    bool GetInt(const char* section, const char* key, int* out) override;
    bool GetBool(const char* section, const char* key, bool* out) override;
    bool GetString(const char* section, const char* key, size_t size, char* out) override;

    const std::string& Path() const { return path_; }
    int WriteError() const override { return writeError_; }
    std::string FilePath() const override { return path_; }
    std::string RefusedAs() const override { return refusedAs_; }
    std::string DamagedKeptAs() const override { return damagedKeptAs_; }
    bool ReadOnly() const override { return readOnly_; }

    // How long a change waits for another program's lock on the file.
    static constexpr int kLockWaitMilliseconds = 2000;

private:
    enum class Load { Read, Missing, Refused };
    // The file's text, when the reader takes it.
    Load ReadFileText(std::string& text) const;
    // Under the lock: re-read the file, apply edit to it, write it back.
    // edit returns false when there is nothing to write.
    template <class Edit>
    bool Change(Edit edit);

    SettingsNode* Section(const char* section, bool create);
    SettingsNode* Value(const char* section, const char* key);
    // The node for key made into the given kind, created when missing.
    SettingsNode* ValueToSet(const char* section, const char* key, SettingsKind kind);

    std::string path_;
    SettingsTree tree_;
    std::string refusedAs_;
    std::string damagedKeptAs_;
    // Keeps text (the damaged file as read) as "<name>.bad", or ".bad.2",
    // ... when that is taken; false when no copy could be made.
    bool KeepDamagedCopy(const std::string& text);
    int writeError_ = 0;
    // A refused file that could not be moved aside is never overwritten.
    bool keepRefusedFile_ = false;
    // The lock was not to be had: nothing is written this session.
    bool readOnly_ = false;
};

}  // namespace Orbwright
