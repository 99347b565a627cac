// Every value the game keeps in the settings store: its section, name,
// type and default. The rules, the shell and the dialogs name settings only
// through these, so a wrong name does not compile.
//
// Values live in three sections, "SCREEN", "OPT" and "DATA".
#pragma once

#include <cstddef>

namespace ZbGame {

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
inline constexpr SettingSpec GraphicsMode{
    "SCREEN", "Graphics_Mode", SettingType::Int, 0, nullptr, 0, false};
inline constexpr SettingSpec GraphicsFile{
    "SCREEN", "Graphics_File", SettingType::String, 0, "", 260, false};
// OPT
inline constexpr SettingSpec Language{"OPT", "Language", SettingType::Int, 0, nullptr, 0, true};
inline constexpr SettingSpec Animation{"OPT", "Animation", SettingType::Bool, 1, nullptr, 0, true};
inline constexpr SettingSpec Sound{"OPT", "Sound", SettingType::Bool, 1, nullptr, 0, true};
inline constexpr SettingSpec SkipCompleted{"OPT", "SkipComLev", SettingType::Bool, 0, nullptr,
                                           0,     true};
inline constexpr SettingSpec AutoRecord{"OPT", "Auto_Record", SettingType::Bool, 0, nullptr,
                                        0,     true};
inline constexpr SettingSpec DisableWarnings{
    "OPT", "DisableWarnings", SettingType::Bool, 0, nullptr, 0, true};
inline constexpr SettingSpec TunnelMarks{"OPT", "TunnelMarks", SettingType::Bool, 1, nullptr,
                                         0,     true};
inline constexpr SettingSpec ClassicLook{"OPT", "ClassicLook", SettingType::Bool, 0, nullptr,
                                         0,     true};
inline constexpr SettingSpec RememberLastLevel{"OPT", "RLL", SettingType::Bool, 1, nullptr,
                                               0,     true};
// DATA
inline constexpr SettingSpec DifficultySet{"DATA", "Diff_Setting", SettingType::Int, 0, nullptr, 0,
                                           true};
inline constexpr SettingSpec LastLevelFile{
    "DATA", "RLLFilename", SettingType::String, 0, "Zentrobox.lvl", 260, true};
inline constexpr SettingSpec LastLevelNumber{"DATA", "RLLLevel", SettingType::Int, 1, nullptr,
                                             0,      true};
// The new-high-score box reads 6 bytes, the playback writer 5.
inline constexpr SettingSpec Player{"DATA", "Player", SettingType::String, 0, "", 6, true};
inline constexpr SettingSpec RecordAuthor{"DATA", "Record Author", SettingType::String, 0, "", 31,
                                          true};
// The editor's changes a session end kept (the file and its time), once the
// player was told of them, so that they are told once.
inline constexpr SettingSpec EditsKeptTold{
    "DATA", "Edits Kept Told", SettingType::String, 0, "", 600, true};
// The level files the editor opened or saved last (game/editor/RecentFiles.h).
inline constexpr SettingSpec EditorRecentFiles{
    "DATA", "Editor Recent Files", SettingType::String, 0, "", 8192, true};

inline constexpr const SettingSpec* kAll[] = {
    &Size,        &GraphicsMode,      &GraphicsFile,  &Language,        &Animation,
    &Sound,       &SkipCompleted,     &AutoRecord,    &DisableWarnings, &TunnelMarks,
    &ClassicLook, &RememberLastLevel, &DifficultySet, &LastLevelFile,   &LastLevelNumber,
    &Player,      &RecordAuthor,
};
}  // namespace Setting

}  // namespace ZbGame
