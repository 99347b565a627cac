// What the player is told when one of their files could not be written or
// read: the file, and the reason in words.
//
// The texts are message entries 147-152, 106 and 111-113 (free in the dialog
// range), so a language file can translate them; an entry the language
// leaves empty falls back to its English text here.
#pragma once

#include <string>
#include <string_view>

namespace ZbGame {

struct MessageTable;

namespace Msg {
inline constexpr int RecordingNotSaved = 147;  // path, reason
inline constexpr int ResultNotStored = 148;    // path, reason
inline constexpr int SettingsNotSaved = 149;   // path, reason
inline constexpr int SettingsRefused = 150;    // the path it was kept as
inline constexpr int DiskFull = 151;
inline constexpr int FolderReadOnly = 152;
inline constexpr int LevelFileRefused = 111;  // path, what it is
inline constexpr int ScoreFileRefused = 112;  // path, what it is
inline constexpr int SettingsDamaged = 113;   // the path it was kept as
inline constexpr int RecordingKept = 106;     // the path it was kept as
}  // namespace Msg

// Entry n, or its English text when the entry is empty.
std::u16string FileMessage(const MessageTable& messages, int n);
// The reason for an errno value: a full disk, a folder that takes no
// writes, or the system's own words for anything else.
std::u16string FileFailureReason(const MessageTable& messages, int error);
// Entry n with its "%s" places filled in order by path and by the reason
// for error (error 0: no reason).
std::u16string FileFailureText(const MessageTable& messages, int n, std::string_view path,
                               int error);
// Entry n with its "%s" places filled by path and by words that say what
// the file is (FileLimits.h: "a named pipe (FIFO)").
std::u16string FileRefusalText(const MessageTable& messages, int n, std::string_view path,
                               std::string_view words);

}  // namespace ZbGame
