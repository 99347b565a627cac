/*
 * Builds the UTF-16 text that tells the player about a file that could not be read or written. A
 * message number selects a pattern from the language's table, or the built-in English one, and
 * Fill puts the path and then the reason into it. The reason is derived from an errno value or
 * passed in as words.
 */
#include "game/FileFailureText.h"

#include <cerrno>
#include <cstring>

#include "framework/core/Utf.h"
#include "game/MessageTable.h"
#include "game/Utf.h"

namespace ZbGame {

namespace {

// An unlisted number gives an empty string, not null, so FileMessage can build a std::u16string
// from any result.
const char16_t* EnglishText(int n)
{
    switch (n) {
    case Msg::RecordingNotSaved: return u"The recording could not be saved to\n%s\n%s";
    case Msg::ResultNotStored:
        return u"Your result could not be stored in\n%s\n%s\nThe game goes on.";
    case Msg::SettingsNotSaved: return u"The settings could not be saved to\n%s\n%s";
    case Msg::SettingsRefused:
        return u"The settings file could not be read and was kept as\n%s\n"
               u"The game starts with its default settings.";
    case Msg::DiskFull: return u"The disk is full.";
    case Msg::FolderReadOnly: return u"The folder is read-only, or you may not write there.";
    case Msg::LevelFileRefused: return u"The level file\n%s\nis %s.\nIt is left as it is.";
    case Msg::ScoreFileRefused:
        return u"The score file\n%s\nis %s.\nIt is left as it is, and your results are not stored "
               u"in it.";
    case Msg::RecordingKept:
        return u"A recording was being saved when the game last stopped; it was kept as\n%s";
    case Msg::SettingsDamaged:
        return u"Some lines of the settings file could not be read; the file was kept as\n%s\n"
               u"The game goes on with the settings it could read.";
    default: return u"";
    }
}

}  // namespace

std::u16string FileMessage(const MessageTable& messages, int n)
{
    std::u16string text = messages.Get(n);
    return text.empty() ? std::u16string(EnglishText(n)) : text;
}

std::u16string FileFailureReason(const MessageTable& messages, int error)
{
    switch (error) {
    // With no error the second place is filled with nothing, but the pattern's line break before
    // it stays.
    case 0: return {};
    // A used-up quota and a file over the size limit are reported as a full disk too.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileMessage(messages, Msg::DiskFull);
    case EROFS:
    case EACCES:
    case EPERM: return FileMessage(messages, Msg::FolderReadOnly);
    // The conversion copies strerror's text at once, as a later call may overwrite its buffer.
    default: return Orbwright::Utf8ToUtf16(std::strerror(error));
    }
}

namespace {

std::u16string Fill(const std::u16string& pattern, const std::u16string (&fills)[2])
{
    std::u16string text;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Only the pattern is scanned, so a "%s" inside a path is kept as it stands; a lone "%" is
        // copied too.
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] == u's') {
            // A third "%s" is removed without a replacement, and a pattern with one place uses the
            // path alone.
            if (next < 2)
                text += fills[next++];
            // Steps over the "s"; the loop's own increment steps over the "%".
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace

std::u16string FileFailureText(const MessageTable& messages, int n, std::string_view path,
                               int error)
{
    const std::u16string fills[2] = {Orbwright::Utf8ToUtf16(path),
                                     FileFailureReason(messages, error)};
    return Fill(FileMessage(messages, n), fills);
}

std::u16string FileRefusalText(const MessageTable& messages, int n, std::string_view path,
                               std::string_view words)
{
    const std::u16string fills[2] = {Orbwright::Utf8ToUtf16(path), Orbwright::Utf8ToUtf16(words)};
    return Fill(FileMessage(messages, n), fills);
}

}  // namespace ZbGame
