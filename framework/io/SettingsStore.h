// SettingsStore: the application's persistent settings, by section and key.
//
// A null section means the top level. Reads report false and leave *out
// untouched when the value is missing or has another type. Strings are
// UTF-8 both ways.
#pragma once

#include <cstddef>
#include <string>

namespace Orbwright {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual void Save() = 0;
    // True when a value was removed.
    virtual bool DeleteValue(const char* section, const char* key) = 0;
    virtual bool SetInt(const char* section, const char* key, int value) = 0;
    virtual bool SetBool(const char* section, const char* key, bool value) = 0;
    virtual bool SetString(const char* section, const char* key, const char* utf8) = 0;
    virtual bool GetInt(const char* section, const char* key, int* out) = 0;
    virtual bool GetBool(const char* section, const char* key, bool* out) = 0;
    // Copies at most size - 1 bytes and always terminates; size 0 fails.
    virtual bool GetString(const char* section, const char* key, size_t size, char* out) = 0;

    // For telling the player what became of their settings file: the file,
    // the errno of the last write that failed (0: none), and the name a file
    // the store refused to read was kept under ("" when nothing was refused).
    virtual std::string FilePath() const { return {}; }
    virtual int WriteError() const { return 0; }
    virtual std::string RefusedAs() const { return {}; }
    // The name a copy of a damaged file (lines that could not be read, an
    // open quote or section at its end) was kept under before the store
    // wrote anything; the store goes on with what it could read.
    virtual std::string DamagedKeptAs() const { return {}; }
    // True when the store writes nothing this session (another program
    // kept the file locked): changes last until the program ends.
    virtual bool ReadOnly() const { return false; }
};

}  // namespace Orbwright
