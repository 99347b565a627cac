/*
 * Keeps one UTF-8 text per ShellText id, filled from an English table and then overridden line by
 * line from a language file. A line that is turned down leaves the text as it was, so LoadDefaults
 * has to run before another language is read, or texts of the previous one would remain. The
 * helpers below fill in markers by plain search.
 */
#include "app/shell/ShellTexts.h"

#include "framework/core/Utf.h"

namespace ZbApp {

namespace {

constexpr const char* kEnglish[] = {
    "Level complete",
    "Moves %d   Shots %d",
    "par %d / %d",
    "new best!",
    "par reached!",
    "New here? Press F1 for the legend of the board.",
    "The playback reached the flag. R plays the level again, S skips to the next, L loads another.",
    "Another program keeps the settings file locked:\n%s\nThis copy of Zentrobox goes on with "
    "the settings as they were, and saves no change to them.",
    "The level editor had changes that were not saved when the game was ended. They were kept "
    "in\n%s\nOpen that file (Game > Open Data File) to get them back.",
    "Position saved",
    "Picture saved: %s",
    "%s does not fit this screen: %s for now",
    "%d of %d solved",
    "above par: R tries again",
};
// Catches a missing or extra text, but not two in the wrong order: the table must follow the enum
// entry by entry.
static_assert(std::size(kEnglish) == static_cast<size_t>(ShellText::Count));

}  // namespace

void ShellTexts::LoadDefaults()
{
    for (size_t i = 0; i < texts_.size(); ++i)
        texts_[i] = kEnglish[i];
}

bool ShellTexts::SetFromReservedLine(int reservedIndex, const std::u16string& line)
{
    if (reservedIndex < 0 || reservedIndex >= static_cast<int>(ShellText::Count))
        return false;
    // rfind from position 0 tests only the start, so a "--" further on is kept as text.
    if (line.empty() || line.rfind(u"--", 0) == 0)
        return false;
    texts_[static_cast<size_t>(reservedIndex)] = Orbwright::Utf16ToUtf8(line);
    return true;
}

std::string FormatTwoTexts(const std::string& text, const std::string& first,
                           const std::string& second)
{
    std::string out;
    int used = 0;
    // One pass over the pattern, so inserted text is never searched: a file name that contains
    // "%s" stays whole.
    for (size_t i = 0; i < text.size(); ++i) {
        if (used < 2 && text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
            out += used == 0 ? first : second;
            ++used;
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// "par %d / %d" with 12 and 3 gives "par 12 / 3"; a third "%d" would stay as written.
std::string FormatTwoNumbers(const std::string& text, int first, int second)
{
    std::string out;
    int used = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (used < 2 && text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd') {
            out += std::to_string(used == 0 ? first : second);
            ++used;
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string FillInText(const std::string& text, const std::string& fill)
{
    // Without a marker the text comes back unchanged and `fill` is dropped.
    const size_t at = text.find("%s");
    return at == std::string::npos ? text : text.substr(0, at) + fill + text.substr(at + 2);
}

}  // namespace ZbApp
