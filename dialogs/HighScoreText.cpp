/*
 * Builds the score texts and stores the confirmed result without touching any dialog, so the box
 * code only passes records and message texts in. Both score lines share ScoreLine and differ in
 * their lead text.
 */
#include "dialogs/HighScoreText.h"

#include "dialogs/EntryLimits.h"
#include "game/format/ScoreFormat.h"
#include "dialogs/Utf8Text.h"

using namespace ZbGame;

namespace ZbDialogs {

namespace {
std::string ScoreLine(const std::string& lead, const ScoreRecord& record,
                      const ScoreLineTexts& texts)
{
    return lead + std::to_string(record.moves) + texts.shots + std::to_string(record.shots) +
           texts.initials + InitialsText(record);
}
}  // namespace

std::string OldScoreLine(const ScoreRecord& stored, const ScoreLineTexts& texts)
{
    if (!IsSolved(stored))
        return {};
    return ScoreLine(texts.oldHighScore, stored, texts);
}

GlobalScoreLine MakeGlobalScoreLine(uint16_t moves, uint16_t shots, const ScoreRecord& global,
                                    const ScoreLineTexts& texts)
{
    if (BeatsRecord(moves, shots, global))
        return {texts.beatIt, true};
    return {ScoreLine(texts.moves, global, texts), false};
}

bool ConfirmHighScore(ScoreRecord& buffer, uint16_t moves, uint16_t shots,
                      const std::string& typedInitials)
{
    // Characters are limited first, then bytes: four two-byte letters pass the first limit but are
    // 8 bytes, over the 5 allowed.
    const std::string typed =
        CutUtf8(FirstChars(typedInitials, EntryLimit::kInitialsChars), EntryLimit::kInitialsBytes);
    buffer.moves = moves;
    buffer.shots = shots;
    // Moves and shots are already stored here, so false means only that the initials stay.
    if (EqualIgnoringAsciiCase(typed, InitialsText(buffer)))
        return false;
    SetInitials(buffer, typed);
    return true;
}

}  // namespace ZbDialogs
