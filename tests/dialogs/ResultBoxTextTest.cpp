/*
 * Checks the functions that turn scores, counts and typed entries into the texts and values of the
 * result boxes, without opening a box. Length limits are counted in bytes of UTF-8, and a cut may
 * not split a character, so several cases put a two-byte letter across the limit. The score lines
 * are assembled from the pieces in kEnglish, and other cases pass their own format or letters in
 * the way a translation would.
 */
#include "Fixtures.h"
#include "dialogs/HighScoreText.h"
#include "dialogs/ResultBoxText.h"
#include "game/format/ScoreFormat.h"

#include <gtest/gtest.h>

using namespace ZbGame;

using namespace ZbDialogs;
using namespace ZbTest;

namespace {
// The spaces are part of the pieces: the first ends in "M:" without one, so the old score reads
// "M:57" but the global one "M: 30".
const ScoreLineTexts kEnglish{
    "Old High Score > M:", "M: ", " S: ", " I: ", "Congratulation's You beat it !!"};
}

TEST(HighScoreText, OldScoreLine)
{
    EXPECT_EQ(OldScoreLine(Score(57, 12, "ABC"), kEnglish), "Old High Score > M:57 S: 12 I: ABC");
    // A stored record with 0 moves means not solved yet, so there is no old score to show.
    EXPECT_EQ(OldScoreLine(Score(0, 12, "ABC"), kEnglish), "");  // first win
}

TEST(HighScoreText, GlobalLine)
{
    // Fewer moves win even with more shots, 30/1 against 31/0. An equal score does not beat the
    // record, so its line shows the record and is disabled.
    const GlobalScoreLine beaten = MakeGlobalScoreLine(30, 1, Score(31, 0, "GL"), kEnglish);
    EXPECT_EQ(beaten.text, "Congratulation's You beat it !!");
    EXPECT_TRUE(beaten.enabled);
    const GlobalScoreLine notBeaten = MakeGlobalScoreLine(30, 1, Score(30, 1, "GL"), kEnglish);
    EXPECT_EQ(notBeaten.text, "M: 30 S: 1 I: GL");
    EXPECT_FALSE(notBeaten.enabled);
}

TEST(HighScoreText, ConfirmKeepsStoredSpellingWhenOnlyCaseDiffers)
{
    ScoreRecord buffer = Score(90, 9, "ABC");
    // The result tells whether the initials changed beyond their case; moves and shots are stored
    // either way.
    EXPECT_FALSE(ConfirmHighScore(buffer, 57, 12, "abc"));
    EXPECT_EQ(buffer.moves, 57);
    EXPECT_EQ(buffer.shots, 12);
    EXPECT_EQ(InitialsText(buffer), "ABC");

    EXPECT_TRUE(ConfirmHighScore(buffer, 50, 1, "wxyz-long"));
    EXPECT_EQ(InitialsText(buffer), "wxyz");  // four characters are taken
    // Four two-byte letters do not fit five bytes: cut on a character boundary.
    EXPECT_TRUE(ConfirmHighScore(buffer, 50, 1, "\xC3\x89\xC3\x89\xC3\x89\xC3\x89"));
    EXPECT_EQ(InitialsText(buffer), "\xC3\x89\xC3\x89");
}

TEST(ResultBoxText, CompletedLine)
{
    EXPECT_EQ(CompletedLine("Completed %d of %d levels", 0, 120), "Completed 0 of 120 levels");
    // Only the first two %d take a number. A third stays as text, and %% becomes a single %.
    EXPECT_EQ(CompletedLine("%d/%d %d%%", 3, 4), "3/4 %d%");
    // A translated text with other conversions shows them as text.
    EXPECT_EQ(CompletedLine("%s %n %d %x", 5, 6), "%s %n 5 %x");
    // Longer lines are cut to 99 bytes.
    EXPECT_EQ(CompletedLine(std::string(200, 'x'), 1, 2).size(), 99u);
}

TEST(ResultBoxText, DifficultySetLine)
{
    // The letters of the set bits are packed to the left with a space between them, then padded to
    // nine characters, the width of five letters and four gaps. A full set (31) gives no line at
    // all.
    EXPECT_EQ(DifficultySetLine("Difficulty Set =", 1 | 4 | 16, "KEMHD"),
              "Difficulty Set =K M D    ");
    EXPECT_EQ(DifficultySetLine("Difficulty Set =", 2, "KEMHD"), "Difficulty Set =E        ");
    EXPECT_EQ(DifficultySetLine("Difficulty Set =", 31, "KEMHD"), "");
    EXPECT_EQ(DifficultySetLine("D=", 0, "KEMHD"), "D=         ");
    // The letters are split into two literals because D is a hex digit and would be read as part
    // of the escape \x89. The two-byte É counts as one character in the padding.
    EXPECT_EQ(DifficultySetLine("D=", 8 | 16,
                                "EFM\xC3\x89"
                                "D"),
              "D=\xC3\x89 D      ");
}

TEST(ResultBoxText, DeadBoxResult)
{
    // At 5 the result passes through unchanged; at 1 and 0 a 61 turns into 63.
    EXPECT_EQ(DeadBoxResult(61, 5), 61);
    EXPECT_EQ(DeadBoxResult(2, 5), 2);
    EXPECT_EQ(DeadBoxResult(61, 1), 63);  // after the first move either button restarts
    EXPECT_EQ(DeadBoxResult(61, 0), 63);
}

TEST(ResultBoxText, EditTexts)
{
    const std::string thirty(30, 'n');
    EXPECT_EQ(RecorderName(thirty), thirty);
    EXPECT_EQ(RecorderName(thirty + "xyz"), thirty);
    // 29 bytes plus a two-byte letter make 31, one over the limit of 30, so the whole letter goes.
    EXPECT_EQ(RecorderName(std::string(29, 'a') + "\xC3\xA9"), std::string(29, 'a'));
    // Only ASCII letters are raised; é keeps its bytes. The pattern is limited to 59 bytes.
    EXPECT_EQ(FilterPattern("Ice \xC3\xA9t\xC3\xA9"), "ICE \xC3\xA9T\xC3\xA9");
    EXPECT_EQ(FilterPattern(std::string(80, 'a')), std::string(59, 'A'));
    EXPECT_EQ(DirectLevelNumber("0"), 0);
    EXPECT_EQ(DirectLevelNumber(""), 0);
    EXPECT_EQ(DirectLevelNumber("42"), 42);
    // Nine digits are taken at most, which keeps the number within a 32-bit int.
    EXPECT_EQ(DirectLevelNumber("1234567890123"), 123456789);
}

TEST(ResultBoxText, AboutText)
{
    std::vector<std::string> entries(14);
    // The built-in text is used only when all entries are empty; otherwise the filled ones are
    // joined and the gaps skipped.
    EXPECT_EQ(AboutText(entries, "built in"), "built in");
    entries[0].assign(1, 'A');
    entries[2].assign(1, 'C');
    EXPECT_EQ(AboutText(entries, "built in"), "AC");
}

TEST(ResultBoxText, DifficultySetFromChecks)
{
    const bool none[5] = {};
    const bool kmd[5] = {true, false, true, false, true};
    EXPECT_EQ(DifficultySetFromChecks(none), 0u);
    // Check i stands for bit 1 << i: 1 + 4 + 16 = 21.
    EXPECT_EQ(DifficultySetFromChecks(kmd), 21u);
}
