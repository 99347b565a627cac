/*
 * Turns message texts, edit contents and check marks into the strings and numbers the small boxes
 * show or return. The functions hold no state and touch no window or file, so the dialog
 * procedures read their controls first and pass plain values in. Text from edits is cut by
 * characters and then by bytes, because one UTF-8 character may take several bytes.
 */
#include "dialogs/ResultBoxText.h"

#include "dialogs/ColouredList.h"
#include "dialogs/EntryLimits.h"
#include "dialogs/Utf8Text.h"
#include "game/GameIds.h"

using namespace ZbGame;

namespace ZbDialogs {

namespace {
// The characters of a UTF-8 text, one string each.
std::vector<std::string> SplitChars(std::string_view text)
{
    std::vector<std::string> chars;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue the character before them, so C3 A9 becomes one
        // entry. A text that begins with such a byte keeps it as an entry of its own.
        if ((c & 0xC0) == 0x80 && !chars.empty())
            chars.back().push_back(static_cast<char>(c));
        else
            chars.emplace_back(1, static_cast<char>(c));
    }
    return chars;
}
}  // namespace

std::string CompletedLine(std::string_view format, int solved, int levels)
{
    std::string out;
    int used = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            // With 3 and 10, "%d of %d" gives "3 of 10"; a third "%d" is copied as text.
            if (format[i + 1] == 'd' && used < 2) {
                out += std::to_string(used++ == 0 ? solved : levels);
                ++i;
                continue;
            }
            // A doubled sign gives one '%', and both are skipped together, so "%%d" comes out as
            // "%d" and takes no number.
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return FirstChars(out, 99);
}

std::string DifficultySetLine(std::string_view lead, uint32_t difficultySet,
                              std::string_view letters)
{
    if ((difficultySet & Difficulty::All) == Difficulty::All)
        return {};
    const std::vector<std::string> letterChars = SplitChars(letters);
    std::vector<std::string> places(9, " ");
    size_t place = 0;
    for (int i = 0; i < 5; ++i) {
        if ((difficultySet & Difficulty::Bits[i]) == 0)
            continue;
        // Letters close up instead of keeping a column per difficulty: with only the first and
        // fourth bits set they stand at places 0 and 2. Five letters reach place 8, the last of
        // the nine. A letter text that is too short gives blanks.
        places[place] =
            i < static_cast<int>(letterChars.size()) ? letterChars[i] : std::string(" ");
        place += 2;
    }
    std::string out(lead);
    for (const std::string& p : places)
        out += p;
    return out;
}

int DeadBoxResult(int command, uint32_t replayPos)
{
    // Positions 0 and 1 both give Restart, whichever command came.
    return replayPos > 1 ? command : DeadBox::Restart;
}

std::string RecorderName(std::string_view edit)
{
    return CutUtf8(FirstChars(edit, EntryLimit::kRecorderChars), EntryLimit::kRecorderBytes);
}

std::string FilterPattern(std::string_view edit)
{
    return UpperAscii(
        CutUtf8(FirstChars(edit, EntryLimit::kFilterChars), EntryLimit::kFilterBytes));
}

int DirectLevelNumber(std::string_view edit)
{
    const std::string first = FirstChars(edit, EntryLimit::kLevelNumberChars);
    size_t i = 0;
    // Leading blanks count towards the characters kept. " 42x7" gives 42, since reading stops at
    // the first other character.
    while (i < first.size() && (first[i] == ' ' || first[i] == '\t'))
        ++i;
    int value = 0;
    while (i < first.size() && first[i] >= '0' && first[i] <= '9')
        value = value * 10 + (first[i++] - '0');  // at most 9 digits: no overflow
    return value;
}

std::string AboutText(const std::vector<std::string>& entries153to166, std::string_view builtIn)
{
    if (entries153to166.empty() || entries153to166.front().empty())
        return std::string(builtIn);
    std::string out;
    // The entries are joined with nothing between them, so line breaks must be in the entries
    // themselves.
    for (const std::string& entry : entries153to166)
        out += entry;
    return out;
}

uint32_t DifficultySetFromChecks(const bool checked[5])
{
    uint32_t set = 0;
    for (int i = 0; i < 5; ++i)
        if (checked[i])
            set |= Difficulty::Bits[i];
    return set;
}

}  // namespace ZbDialogs
