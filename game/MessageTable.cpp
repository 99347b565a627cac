// Built-in English texts of the message table and the table's access.
#include "game/MessageTable.h"

#include "framework/core/Utf.h"

#include <algorithm>

namespace ZbGame {

namespace {

// Entries 0..56. Several are not shown anywhere; they keep the numbering of
// the table and of language files.
constexpr const char16_t* kBuiltIn[kBuiltInMessageCount] = {
    u"Undo",
    u"Save Position",
    u"Restore Position",
    u"New",
    u"<< Level",
    u"Level >>",
    u"Hint",
    u"Restart",
    u"Load Level",
    u"The Level file can not be found\nPlease select a new one",
    u"Level Files (*.LVL)",
    u"Pick Zentrobox Level File",
    u"Playback Files (*.ZPB)",
    u"Save Playback File",
    u"Zentrobox Error",
    u"Old High Score > M:",
    u"M: ",
    u" S: ",
    u" I: ",
    u"Congratulation's You beat it !!",
    u"Playback Level : ",
    u"\nRecorded by ",
    u"\nCan Not be found in the current level file\n< ",
    u"Do You want to Continue Recording ?",
    u"&Play",
    u"&Pause",
    u"Out of Memory - Undo Roll Over",
    u"Open Playback file",
    u"Zentrobox Hint",
    u"Level NOT Saved, Save Data ?",
    u" - Kids",
    u" - Easy",
    u" - Medium",
    u" - Hard",
    u" - Deadly",
    u" - [Editor]",
    u"Zentrobox Editor",
    u"NOT a Valid Zentrobox Graphics Set",
    u"game.bmp and/or mask.bmp Not Found",
    u"Open Playback file for Resume",
    u"Return to Game",
    u"< NO HINT SUBMITTED FOR THIS LEVEL >",
    u"Zentrobox Level #",
    u"Select Zentrobox Graphics Directory",
    u"Game in Progress ...",
    u"You will lose game data.\nDo you want to save the game ?",
    u"Beat",
    u"All",
    u"Completed %d of %d levels",
    u"Difficulty Set =",
    u"KEMHD",
    u"Zentrobox Graphics file Not Found !",
    u"Zentrobox *** RECORDING ***",
    u"Editor Instructions",
    u"Revisions",
    u"Writing Your Own Levels",
    u"Zentrobox.hlp",
};

}  // namespace

// Bounds the index here, so callers may pass any n: 56 gives the last text, while 57 and negative
// numbers give nullptr rather than a read past the array.
const char16_t* BuiltInMessageText(int n)
{
    if (n < 0 || n >= kBuiltInMessageCount)
        return nullptr;
    return kBuiltIn[n];
}

void MessageTable::LoadDefaults()
{
    // Walks all 167 entries, not just the built-in ones, so texts set earlier in entries 57..166
    // do not survive. Those get only their first unit zeroed, which is enough because Get stops at
    // the first zero.
    for (int n = 0; n < kMessageCount; ++n) {
        text[n][0] = 0;
        if (const char16_t* t = BuiltInMessageText(n))
            Set(n, t);
    }
}

std::u16string MessageTable::Get(int n) const
{
    if (n < 0 || n >= kMessageCount)
        return {};
    const char16_t* t = text[n];
    size_t len = 0;
    // The length bound comes before the read, so an entry without a terminator still ends at 299
    // units instead of running into the next one.
    while (len < kMessageLength - 1 && t[len] != 0)
        ++len;
    return std::u16string(t, len);
}

void MessageTable::Set(int n, std::u16string_view value)
{
    if (n < 0 || n >= kMessageCount)
        return;
    // One unit is held back for the terminator: a value of 300 units is stored as 299 and a zero.
    size_t len = std::min<size_t>(value.size(), kMessageLength - 1);
    std::copy_n(value.data(), len, text[n]);
    // Clears the whole tail, not just one unit. After a 5-unit text, units 5..299 are zero and
    // nothing of a longer earlier text remains.
    std::fill(text[n] + len, text[n] + kMessageLength, char16_t(0));
}

std::string MessageTable::Utf8(int n) const
{
    return Orbwright::Utf16ToUtf8(Get(n));
}

}  // namespace ZbGame
