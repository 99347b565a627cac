// GameSettings: the narrow door through which the shell reads and writes
// the values the game keeps in the settings store (game/SettingKeys.h).
//
// Bools are
// stored as 0 or 1, and a read that finds nothing (or a value of another
// type) leaves the caller's variable as it was, so the default of each value
// is simply what the variable holds before the read. Nothing is written at
// exit: every value is written at the moment it changes.
#pragma once

#include "game/SettingKeys.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Orbwright {
class SettingsStore;
}

namespace ZbApp {

// The settings store as the game sees it. A missing store (null) reads
// nothing and writes nowhere. The first write the store could not make is
// handed to the failure handler (to tell the player once); later ones are
// not reported again.
class GameSettings {
public:
    explicit GameSettings(Orbwright::SettingsStore* store) : store_(store) {}

    // tell(path, errno) runs once, at the first failed write.
    void OnFirstWriteFailure(std::function<void(const std::string&, int)> tell)
    {
        tell_ = std::move(tell);
    }

    Orbwright::SettingsStore* Store() const { return store_; }

    bool ReadBool(std::string_view section, std::string_view name, bool& out) const;
    bool ReadInt(std::string_view section, std::string_view name, int& out) const;
    // Keeps at most bufferSize - 1 bytes, never ending inside a UTF-8 sequence.
    bool ReadString(std::string_view section, std::string_view name, size_t bufferSize,
                    std::string& out) const;
    void WriteBool(std::string_view section, std::string_view name, bool value) const;
    void WriteInt(std::string_view section, std::string_view name, int value) const;
    void WriteString(std::string_view section, std::string_view name, std::string_view value) const;

    // The value, or its default when it is missing.
    int IntOrDefault(const ZbGame::SettingSpec& spec) const;
    bool BoolOrDefault(const ZbGame::SettingSpec& spec) const;
    std::string StringOrDefault(const ZbGame::SettingSpec& spec) const;

    void Write(const ZbGame::SettingSpec& spec, int value) const;  // Int or Bool
    void Write(const ZbGame::SettingSpec& spec, std::string_view value) const;

private:
    void Written(bool ok) const;

    Orbwright::SettingsStore* store_;
    std::function<void(const std::string&, int)> tell_;
    mutable bool told_ = false;
};

}  // namespace ZbApp
