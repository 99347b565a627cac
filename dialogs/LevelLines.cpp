/*
 * Turns level and score records into the text rows of the list boxes. The list builders read the
 * files in step, one record from each per level, so the position in a file is the level number; a
 * record skipped in one stream would pair every later level with the wrong score. Each set of
 * records is decoded, tested where a filter applies, and formatted by one of the line functions.
 * Columns are aligned by padding, so the widths in paired formats have to agree.
 */
#include "dialogs/LevelLines.h"

#include <algorithm>

#include "dialogs/ColouredList.h"
#include "dialogs/RecordReader.h"
#include "game/format/ScoreFormat.h"
#include "dialogs/Utf8Text.h"
#include "framework/io/Stream.h"

#include <cstdio>
#include <cstring>

using namespace ZbGame;

namespace ZbDialogs {

namespace {

// Appends snprintf output to a line (the formats are literals at the call
// sites, so the compiler checks them).
template <class... Args>
void Append(std::string& line, const char* format, Args... args)
{
    char buffer[256];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    // snprintf returns the length the full text needs, not what it wrote. A 300-byte result
    // therefore appends the 255 bytes that fit before the terminator, and a negative error value
    // appends nothing.
    if (n > 0)
        line.append(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n)
                                                                   : sizeof buffer - 1);
}

void AppendSolvedColumns(std::string& line, const ScoreRecord& record)
{
    Append(line, "%5d  %5d  %s", static_cast<int>(record.moves), static_cast<int>(record.shots),
           InitialsText(record).c_str());
}

}  // namespace

LevelFields DecodeLevelFields(const uint8_t record[kLevelRecordSize])
{
    LevelRecord level;
    DecodeLevelRecord(record, level);
    LevelFields fields;
    fields.name = FieldText(level.name, sizeof level.name);
    fields.author = FieldText(level.author, sizeof level.author);
    fields.difficulty = level.difficulty;
    return fields;
}

std::string PickerLine(int number, const LevelFields& level, uint16_t difficultyForDigit,
                       const ScoreRecord& best, const ScoreRecord& par)
{
    // An unsolved record gives an empty text, which %9s still pads to nine blanks; 120 moves and
    // 15 shots give "120/15" behind three blanks.
    const auto result = [](const ScoreRecord& r) {
        return IsSolved(r) ? std::to_string(r.moves) + "/" + std::to_string(r.shots)
                           : std::string();
    };
    std::string line(1, DifficultyDigit(difficultyForDigit));
    Append(line, "%4d %s %-30.30s %-16.16s %9s %9s", number, IsSolved(best) ? kSolvedMark : " ",
           level.name.c_str(), level.author.c_str(), result(best).c_str(), result(par).c_str());
    // Nothing after the last field: a short line keeps no trailing blanks.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

std::string HighScoreLine(int number, const LevelFields& level, const ScoreRecord& record)
{
    std::string line(1, DifficultyDigit(level.difficulty));
    Append(line, "%4d %-30.30s", number, level.name.c_str());
    if (IsSolved(record))
        AppendSolvedColumns(line, record);
    return line;
}

std::string GlobalLine(int number, const LevelFields& level, const ScoreRecord& global, bool beaten,
                       const ScoreRecord* local)
{
    std::string line(1, DifficultyDigit(level.difficulty));
    const std::string initials = InitialsText(global);
    // Both formats start the moves in the same column: 4 + 2 + 1 + 28 and 4 + 1 + 30 are both 35.
    // The closing > or blank keeps the local columns aligned too.
    if (beaten)
        Append(line, "%4d** %-28.28s %5d %5d  %4s>", number, level.name.c_str(),
               static_cast<int>(global.moves), static_cast<int>(global.shots), initials.c_str());
    else
        Append(line, "%4d %-30.30s %5d %5d  %4s ", number, level.name.c_str(),
               static_cast<int>(global.moves), static_cast<int>(global.shots), initials.c_str());
    if (local && IsSolved(*local))
        AppendSolvedColumns(line, *local);
    return line;
}

bool IsBeaten(const ScoreRecord* local, const ScoreRecord& global)
{
    // BeatsRecord is asked only for a solved local record, so an unsolved level never counts as
    // beaten.
    return local && IsSolved(*local) && BeatsRecord(local->moves, local->shots, global);
}

namespace {

// The next record of a score file read alongside the levels; empty once the
// file (or the stream) has no more.
ScoreRecord NextRecordOf(Orbwright::Stream* scores)
{
    // A failed read may have filled part of the record, so it is emptied again. Pairing goes on
    // with empty records after a short score file ends.
    ScoreRecord record{};
    if (scores && !ReadNextScoreRecord(*scores, record))
        record = ScoreRecord{};
    return record;
}

}  // namespace

ListLines BuildPickerLines(Orbwright::Stream& levels, Orbwright::Stream* scores,
                           Orbwright::Stream* pars)
{
    ListLines out;
    RecordReader reader(levels, kLevelRecordSize);
    out.lines.reserve(static_cast<size_t>(reader.RemainingEstimate()));
    int n = 0;
    while (const uint8_t* record = reader.Next()) {
        const LevelFields fields = DecodeLevelFields(record);
        const ScoreRecord best = NextRecordOf(scores);
        const ScoreRecord par = NextRecordOf(pars);
        out.lines.push_back(PickerLine(++n, fields, fields.difficulty, best, par));
    }
    out.lastLineIndex = n - 1;
    return out;
}

ListLines BuildFilteredLines(Orbwright::Stream& levels, Orbwright::Stream* scores,
                             const LevelFilter& filter, Orbwright::Stream* pars)
{
    ListLines out;
    RecordReader reader(levels, kLevelRecordSize);
    const bool unsolvedOnly = filter.unsolvedOnly && scores != nullptr;
    int n = 0;
    while (const uint8_t* record = reader.Next()) {
        // Counted before the filter, and the score streams are read before it too, so skipped
        // levels still use up their number and their records. If level 7 is the third match, it is
        // row 2 but shows 7.
        ++n;
        const ScoreRecord score = NextRecordOf(scores);
        const ScoreRecord par = NextRecordOf(pars);
        const LevelFields fields = DecodeLevelFields(record);
        // Only the level's text is folded here, so the pattern has to arrive in upper case. An
        // empty pattern matches every level.
        const std::string field = UpperAscii(filter.field == 2 ? fields.author : fields.name);
        // Difficulty 0 becomes 255, all eight low bits, so such a level passes any mask with one
        // of those bits set. The replaced value also picks the line's digit.
        const uint16_t difficulty = fields.difficulty == 0 ? 255 : fields.difficulty;
        const bool matches = field.find(filter.pattern) != std::string::npos &&
                             (filter.difficultyMask & difficulty) != 0 &&
                             (!unsolvedOnly || score.moves == 0);
        if (!matches)
            continue;
        out.lines.push_back(PickerLine(n, fields, difficulty, score, par));
        ++out.lastLineIndex;
    }
    return out;
}

ListLines BuildHighScoreLines(Orbwright::Stream& levels, Orbwright::Stream& scores)
{
    ListLines out;
    RecordReader levelReader(levels, kLevelRecordSize);
    RecordReader scoreReader(scores, kScoreRecordSize);
    // The shorter file limits the number of rows, so an oversized score file does not inflate the
    // reservation.
    out.lines.reserve(static_cast<size_t>(
        std::min(scoreReader.RemainingEstimate(), levelReader.RemainingEstimate())));
    int k = 0;
    // Records past the last level name no level that can be played: a huge
    // or foreign score file lists only as far as the level file goes.
    while (const uint8_t* bytes = scoreReader.Next()) {
        const uint8_t* level = levelReader.Next();
        if (!level)
            break;
        out.lines.push_back(HighScoreLine(++k, DecodeLevelFields(level), DecodeScoreRecord(bytes)));
    }
    out.lastLineIndex = k - 1;
    return out;
}

ListLines BuildGlobalLines(Orbwright::Stream& levels, Orbwright::Stream* local,
                           Orbwright::Stream& global, bool showAll)
{
    ListLines out;
    RecordReader levelReader(levels, kLevelRecordSize);
    RecordReader globalReader(global, kScoreRecordSize);
    out.lines.reserve(static_cast<size_t>(
        std::min(globalReader.RemainingEstimate(), levelReader.RemainingEstimate())));
    int k = 0;
    while (const uint8_t* bytes = globalReader.Next()) {
        const uint8_t* level = levelReader.Next();
        if (!level)
            break;  // as in the local list: only as far as the level file goes
        ++k;
        const ScoreRecord globalRecord = DecodeScoreRecord(bytes);
        const LevelFields fields = DecodeLevelFields(level);
        ScoreRecord localRecord{};
        // Read before the filter can skip the line, to keep the local file in step. When no whole
        // record is left the pointer is null, which IsBeaten takes as not beaten.
        const bool haveLocal = local && ReadNextScoreRecord(*local, localRecord);
        const ScoreRecord* localPtr = haveLocal ? &localRecord : nullptr;
        const bool beaten = IsBeaten(localPtr, globalRecord);
        if (!showAll && !beaten)
            continue;
        out.lines.push_back(GlobalLine(k, fields, globalRecord, beaten, localPtr));
    }
    // Counts skipped levels too: 40 records with 3 beaten give 39 beside three lines, unlike
    // BuildFilteredLines, which counts only the lines it keeps.
    out.lastLineIndex = k - 1;
    return out;
}

}  // namespace ZbDialogs
