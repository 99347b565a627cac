// EntryLimits — how much of what is typed into a box's edit is taken: the
// characters first (as the edit holds them), then the bytes of UTF-8 where
// the text goes into a fixed field of a file. The boxes read their edits
// with these and the text rules cut with them.
#pragma once

#include <cstddef>

#include "game/GameTypes.h"
#include "game/format/ScoreFormat.h"

namespace ZbDialogs::EntryLimit {

// The new-best box's initials: 4 characters, kept in the score record's
// initials field.
inline constexpr size_t kInitialsChars = 4;
inline constexpr size_t kInitialsBytes = ZbGame::kInitialsMaxBytes;

// The recorder's name: the playback header's author field without its
// closing zero, as characters and as bytes.
inline constexpr size_t kRecorderBytes = sizeof(ZbGame::PlaybackHeader::author) - 1;
inline constexpr size_t kRecorderChars = kRecorderBytes;

// The level picker's filter text.
inline constexpr size_t kFilterChars = 59;
inline constexpr size_t kFilterBytes = 59;

// The picker's direct entry of a level number: 9 digits always fit an int.
inline constexpr size_t kLevelNumberChars = 9;

}  // namespace ZbDialogs::EntryLimit
