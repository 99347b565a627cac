// The message table: 167 numbered texts of 300 UTF-16 units each. Entries
// 0..56 have built-in English texts; the rest start empty and a language file
// may fill any entry.
#pragma once

#include <string>
#include <string_view>

namespace ZbGame {

inline constexpr int kMessageCount = 167;
inline constexpr int kMessageLength = 300;  // code units, terminator included
inline constexpr int kBuiltInMessageCount = 57;

// The built-in English text of entry n (0..56), or nullptr for other n.
const char16_t* BuiltInMessageText(int n);

struct MessageTable {
    char16_t text[kMessageCount][kMessageLength];

    MessageTable() { LoadDefaults(); }

    // Built-in texts into 0..56, every later entry emptied.
    void LoadDefaults();
    // Entry n as a string (empty for n out of range).
    std::u16string Get(int n) const;
    // The same as UTF-8, as the boxes show it.
    std::string Utf8(int n) const;
    // Replaces entry n, cut to 299 units. Out-of-range n is ignored.
    void Set(int n, std::u16string_view value);
};

// Message numbers the rules and the shell show.
namespace Msg {
inline constexpr int LevelFileMissing = 9;
inline constexpr int PickLevelFile = 11;
inline constexpr int SavePlaybackFile = 13;
inline constexpr int ErrorCaption = 14;
inline constexpr int PlaybackLevel = 20;
inline constexpr int PlaybackRecordedBy = 21;
inline constexpr int PlaybackNotFound = 22;
inline constexpr int OpenPlaybackFile = 27;
inline constexpr int HintCaption = 28;
inline constexpr int OpenPlaybackForResume = 39;
inline constexpr int NoHint = 41;
inline constexpr int GameInProgressCaption = 44;
inline constexpr int GameInProgressText = 45;
}  // namespace Msg

}  // namespace ZbGame
