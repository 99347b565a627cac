// GameSettings: every value the game keeps in the settings store, and the
// narrow door through which the shell reads and writes them.
//
// Values live in three sections, "SCREEN", "OPT" and "DATA". Bools are
// stored as 0 or 1, and a read that finds nothing (or a value of another
// type) leaves the caller's variable as it was, so the default of each value
// is simply what the variable holds before the read. Nothing is written at
// exit: every value is written at the moment it changes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Orbwright {
class SettingsStore;
}

enum class SettingType { Int, Bool, String };

struct SettingSpec {
    const char* section;
    const char* name;
    SettingType type;
    int defaultNumber;        // Int and Bool
    const char* defaultText;  // String
    size_t bufferSize;        // String: at most bufferSize - 1 bytes are read
    bool hasDefault;          // false for values that are written, never read
};

namespace Setting {
// SCREEN
inline constexpr SettingSpec Size{"SCREEN", "Size", SettingType::Int, 1, nullptr, 0, true};
inline constexpr SettingSpec GraphicsMode{"SCREEN", "Graphics_Mode", SettingType::Int, 0, nullptr, 0, false};
inline constexpr SettingSpec GraphicsFile{"SCREEN", "Graphics_File", SettingType::String, 0, "", 260, false};
// OPT
inline constexpr SettingSpec Language{"OPT", "Language", SettingType::Int, 0, nullptr, 0, true};
inline constexpr SettingSpec Animation{"OPT", "Animation", SettingType::Bool, 1, nullptr, 0, true};
inline constexpr SettingSpec Sound{"OPT", "Sound", SettingType::Bool, 1, nullptr, 0, true};
inline constexpr SettingSpec SkipCompleted{"OPT", "SkipComLev", SettingType::Bool, 0, nullptr, 0, true};
inline constexpr SettingSpec AutoRecord{"OPT", "Auto_Record", SettingType::Bool, 0, nullptr, 0, true};
inline constexpr SettingSpec DisableWarnings{"OPT", "DisableWarnings", SettingType::Bool, 0, nullptr, 0, true};
inline constexpr SettingSpec TunnelMarks{"OPT", "TunnelMarks", SettingType::Bool, 1, nullptr, 0, true};
inline constexpr SettingSpec ClassicLook{"OPT", "ClassicLook", SettingType::Bool, 0, nullptr, 0, true};
inline constexpr SettingSpec RememberLastLevel{"OPT", "RLL", SettingType::Bool, 1, nullptr, 0, true};
// DATA
inline constexpr SettingSpec DifficultySet{"DATA", "Diff_Setting", SettingType::Int, 0, nullptr, 0, true};
inline constexpr SettingSpec LastLevelFile{"DATA", "RLLFilename", SettingType::String, 0, "Zentrobox.lvl", 260, true};
inline constexpr SettingSpec LastLevelNumber{"DATA", "RLLLevel", SettingType::Int, 1, nullptr, 0, true};
// The new-high-score box reads 6 bytes, the playback writer 5.
inline constexpr SettingSpec Player{"DATA", "Player", SettingType::String, 0, "", 6, true};
inline constexpr SettingSpec RecordAuthor{"DATA", "Record Author", SettingType::String, 0, "", 31, true};

inline constexpr const SettingSpec* kAll[] = {
    &Size, &GraphicsMode, &GraphicsFile, &Language, &Animation, &Sound, &SkipCompleted,
    &AutoRecord, &DisableWarnings, &TunnelMarks, &ClassicLook, &RememberLastLevel, &DifficultySet, &LastLevelFile,
    &LastLevelNumber, &Player, &RecordAuthor,
};
}  // namespace Setting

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
    void SetStore(Orbwright::SettingsStore* store) { store_ = store; }

    bool ReadBool(std::string_view section, std::string_view name, bool& out) const;
    bool ReadInt(std::string_view section, std::string_view name, int& out) const;
    // Keeps at most bufferSize - 1 bytes, never ending inside a UTF-8 sequence.
    bool ReadString(std::string_view section, std::string_view name, size_t bufferSize,
                    std::string& out) const;
    void WriteBool(std::string_view section, std::string_view name, bool value) const;
    void WriteInt(std::string_view section, std::string_view name, int value) const;
    void WriteString(std::string_view section, std::string_view name, std::string_view value) const;

    // The value, or its default when it is missing.
    int IntOrDefault(const SettingSpec& spec) const;
    bool BoolOrDefault(const SettingSpec& spec) const;
    std::string StringOrDefault(const SettingSpec& spec) const;

    void Write(const SettingSpec& spec, int value) const;  // Int or Bool
    void Write(const SettingSpec& spec, std::string_view value) const;

private:
    void Written(bool ok) const;

    Orbwright::SettingsStore* store_;
    std::function<void(const std::string&, int)> tell_;
    mutable bool told_ = false;
};
