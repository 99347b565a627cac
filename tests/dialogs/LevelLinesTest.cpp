/*
 * Checks the text lines of the level picker, the filtered list and the two score lists, down to
 * single columns. The builders walk the level file and the score files side by side, so record n
 * always goes with level n. Each line carries its level number near the front, and reading it back
 * from there gives the right level even when a filter has dropped others. The last line index is
 * normally the line count less one, but the global list counts every record, shown or not.
 */
#include "Fixtures.h"
#include "dialogs/ColouredList.h"
#include "dialogs/LevelLines.h"
#include "game/format/ScoreFormat.h"

#include <gtest/gtest.h>

using namespace ZbGame;

using namespace ZbDialogs;
using namespace ZbTest;

namespace {
std::string Padded(const std::string& text, size_t width)
{
    // The text must not be longer than the width: the subtraction is unsigned and would wrap round
    // to a huge count.
    return text + std::string(width - text.size(), ' ');
}
}  // namespace

TEST(LevelLines, PickerLineByteForByte)
{
    const LevelFields level{"Ice Age", "Quill", 4};
    // The first column is the difficulty as a digit, which is the place of the set bit counted
    // from 1: 1 gives 1, 4 gives 3, 16 gives 5, and 0 stays 0. The level number follows,
    // right-aligned in four columns, so 17 gives 3, two blanks and 17.
    EXPECT_EQ(PickerLine(17, level, level.difficulty),
              "3  17   " + Padded("Ice Age", 30) + " Quill");
    EXPECT_EQ(PickerLine(1234, level, 0), "01234   " + Padded("Ice Age", 30) + " Quill");
}

TEST(LevelLines, NamesAreCutToThirtyBytesAndNeverReadPastTheirField)
{
    Bytes file = LevelFileBytes({{"", "", 1}});
    // The 31 bytes fill the whole field, so no zero is left to end the text and the decoder has to
    // stop by itself.
    std::memset(file.data() + 256, 'N', 31);  // name without terminator
    std::memset(file.data() + 543, 'A', 31);  // author without terminator
    const LevelFields fields = DecodeLevelFields(file.data());
    EXPECT_EQ(fields.name, std::string(31, 'N'));
    EXPECT_EQ(fields.author, std::string(31, 'A'));
    // The picker shows 16 bytes of the author, to leave room for the best and the par.
    EXPECT_EQ(PickerLine(1, fields, 1),
              "1   1   " + std::string(30, 'N') + " " + std::string(16, 'A'));
}

TEST(LevelLines, HighScoreLineExample)
{
    const LevelFields level{"Three", "", 2};
    EXPECT_EQ(HighScoreLine(3, level, Score(57, 12, "ABC")),
              "2   3 " + Padded("Three", 30) + "   57     12  ABC");
    // Zero moves mean unsolved: the line ends after the name, although shots and initials are set.
    EXPECT_EQ(HighScoreLine(3, level, Score(0, 12, "ABC")), "2   3 " + Padded("Three", 30));
}

TEST(LevelLines, GlobalLineExamples)
{
    const LevelFields level{"Twelve", "", 8};
    const ScoreRecord global = Score(40, 3, "XY");
    const ScoreRecord local = Score(38, 5, "AB");
    ASSERT_TRUE(IsBeaten(&local, global));
    // The stars shorten the name from 30 to 28 columns, so the scores start at the same place in
    // both forms: 8 + 28 = 6 + 30. The sign after the global initials marks the beaten record.
    EXPECT_EQ(GlobalLine(12, level, global, true, &local),
              "4  12** " + Padded("Twelve", 28) + "    40     3    XY>   38      5  AB");
    EXPECT_EQ(GlobalLine(12, level, global, false, nullptr),
              "4  12 " + Padded("Twelve", 30) + "    40     3    XY ");
    // A local record with zero moves gives the same line as no local record.
    const ScoreRecord unsolved = Score(0, 0, "");
    EXPECT_EQ(GlobalLine(12, level, global, false, &unsolved),
              "4  12 " + Padded("Twelve", 30) + "    40     3    XY ");
}

TEST(LevelLines, BeatenRule)
{
    // Fewer moves win, and shots count just when the moves are equal. 50 moves with 4 shots
    // therefore beat 50 with 5 but lose to 49 with 9.
    const ScoreRecord solved = Score(50, 4, "L");
    EXPECT_TRUE(IsBeaten(&solved, Score(0, 0)));   // no global result
    EXPECT_FALSE(IsBeaten(nullptr, Score(0, 0)));  // no local file
    const ScoreRecord none = Score(0, 0);
    EXPECT_FALSE(IsBeaten(&none, Score(0, 0)));     // local not solved
    EXPECT_FALSE(IsBeaten(&solved, Score(50, 4)));  // equal
    EXPECT_TRUE(IsBeaten(&solved, Score(50, 5)));   // one shot fewer
    EXPECT_FALSE(IsBeaten(&solved, Score(49, 9)));
}

TEST(LevelLines, PickerListsEveryWholeRecord)
{
    Bytes file = LevelFileBytes({{"One", "A", 1}, {"Two", "B", 0}, {"Three", "C", 16}});
    file.resize(file.size() + 100);  // a trailing part is not a level
    StreamOver stream(file);
    const ListLines list = BuildPickerLines(*stream);
    ASSERT_EQ(list.lines.size(), 3u);
    EXPECT_EQ(list.lastLineIndex, 2);
    EXPECT_EQ(list.lines[1], "0   2   " + Padded("Two", 30) + " B");
    EXPECT_EQ(list.lines[2][0], '5');
}

// Solved levels carry a check mark and the player's best; the par stands
// beside it; the score files are read alongside the levels, record by
// record, and one shorter than the level file leaves the rest unmarked.
TEST(LevelLines, PickerMarksSolvedLevelsAndShowsTheBestBesideThePar)
{
    const Bytes file = LevelFileBytes({{"One", "A", 1}, {"Two", "B", 1}, {"Three", "C", 1}});
    Bytes scores, pars;
    // Two score records for three levels: level 1 is solved, level 2 has an empty record and level
    // 3 has none. Both of the last two must look unsolved.
    for (const ScoreRecord& r : {Score(30, 2, "AB"), Score(0, 0, "")}) {
        uint8_t bytes[kScoreRecordSize];
        EncodeScoreRecord(r, bytes);
        scores.insert(scores.end(), bytes, bytes + sizeof bytes);
    }
    for (const ScoreRecord& r : {Score(22, 0, "ZB"), Score(40, 1, "ZB"), Score(9, 9, "ZB")}) {
        uint8_t bytes[kScoreRecordSize];
        EncodeScoreRecord(r, bytes);
        pars.insert(pars.end(), bytes, bytes + sizeof bytes);
    }
    StreamOver levelStream(file), scoreStream(scores), parStream(pars);
    const ListLines list = BuildPickerLines(*levelStream, scoreStream.get(), parStream.get());
    ASSERT_EQ(list.lines.size(), 3u);
    // The mark stands where unsolved levels have a blank. The best and the par take ten columns
    // each, and the author is padded to 16 to keep them in line.
    EXPECT_EQ(list.lines[0], "1   1 " + std::string(kSolvedMark) + " " + Padded("One", 30) + " " +
                                 Padded("A", 16) + "      30/2      22/0");
    // Eleven blanks and nine characters make the same twenty columns as a best with a par, so the
    // par ends at the same place.
    EXPECT_EQ(list.lines[1], "1   2   " + Padded("Two", 30) + " " + Padded("B", 16) +
                                 std::string(11, ' ') + "     40/1");
    EXPECT_EQ(list.lines[2], "1   3   " + Padded("Three", 30) + " " + Padded("C", 16) +
                                 std::string(11, ' ') + "      9/9");
    EXPECT_EQ(LevelNumberOfLine(list.lines[0]), 1);
    // The filtered list marks the same way.
    StreamOver levelAgain(file), scoreAgain(scores), parAgain(pars);
    LevelFilter all;
    const ListLines filtered =
        BuildFilteredLines(*levelAgain, scoreAgain.get(), all, parAgain.get());
    EXPECT_EQ(filtered.lines, list.lines);
}

TEST(LevelLines, EmptyLevelFileGivesAnEmptyList)
{
    Bytes file;
    StreamOver stream(file);
    const ListLines list = BuildPickerLines(*stream);
    EXPECT_TRUE(list.lines.empty());
    // An empty list keeps the rule of line count less one.
    EXPECT_EQ(list.lastLineIndex, -1);
}

TEST(LevelLines, ThousandsOfLevels)
{
    Bytes file;
    const int count = 20000;
    for (int i = 1; i <= count; ++i)
        AppendLevel(file,
                    {"Level " + std::to_string(i), "Gen", static_cast<uint16_t>(1 << (i % 5))});
    StreamOver stream(file);
    const ListLines list = BuildPickerLines(*stream);
    ASSERT_EQ(list.lines.size(), static_cast<size_t>(count));
    EXPECT_EQ(list.lastLineIndex, count - 1);
    EXPECT_EQ(LevelNumberOfLine(list.lines[9998]), 9999);
    EXPECT_EQ(LevelNumberOfLine(list.lines[count - 1]), count);
    // A number of five digits does not fit its four columns and pushes the rest of the line one
    // column to the right, but it must still be read back whole.
    EXPECT_EQ(list.lines[count - 1].substr(0, 8), "120000  ");
}

class FilterTest : public ::testing::Test {
protected:
    Bytes levels = LevelFileBytes({
        {"Ice Age", "Quill", 1},      // 1
        {"Frozen lake", "marsh", 0},  // 2 unrated
        {"Desert", "Quill", 4},       // 3
        {"ice cream", "Other", 16},   // 4
        {"Brick Road", "quill", 2},   // 5
    });

    // Turns a list into its level numbers and checks on the way that the last index fits the lines
    // left after filtering.
    std::vector<int> Numbers(const ListLines& list)
    {
        std::vector<int> numbers;
        for (const std::string& line : list.lines)
            numbers.push_back(LevelNumberOfLine(line));
        EXPECT_EQ(list.lastLineIndex, static_cast<int>(list.lines.size()) - 1);
        return numbers;
    }

    // Opens new streams for each call, so several filters can be tried in one test. Without scores
    // the builder gets a null stream.
    std::vector<int> Run(const LevelFilter& filter, const Bytes* scores = nullptr)
    {
        StreamOver levelStream(levels);
        if (!scores)
            return Numbers(BuildFilteredLines(*levelStream, nullptr, filter));
        StreamOver scoreStream(*scores);
        return Numbers(BuildFilteredLines(*levelStream, scoreStream.get(), filter));
    }
};

TEST_F(FilterTest, PatternIgnoresAsciiCaseOnly)
{
    // The second value picks the text to search: 1 the level name, 2 the author. ICE finds Ice Age
    // and ice cream, and an empty pattern lets each level through.
    EXPECT_EQ(Run({"ICE", 1, 255, false}), (std::vector<int>{1, 4}));
    EXPECT_EQ(Run({"QUILL", 2, 255, false}), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(Run({"", 1, 255, false}), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Run({"NOTHING", 1, 255, false}), (std::vector<int>{}));
}

TEST_F(FilterTest, DifficultyMaskAndUnratedLevels)
{
    // Mask 4 keeps level 3, whose difficulty is 4, and level 2, which has no difficulty bit to
    // test. Mask 0 drops the unrated level as well.
    EXPECT_EQ(Run({"", 1, 4, false}), (std::vector<int>{2, 3}));  // unrated passes
    EXPECT_EQ(Run({"", 1, 0, false}), (std::vector<int>{}));      // no box checked
    StreamOver levelStream(levels);
    const ListLines list = BuildFilteredLines(*levelStream, nullptr, {"FROZEN", 1, 255, false});
    ASSERT_EQ(list.lines.size(), 1u);
    // The line keeps the level's number in the file, 2, although it is the first line in the list.
    EXPECT_EQ(list.lines[0], "0   2   " + Padded("Frozen lake", 30) + " marsh");
}

TEST_F(FilterTest, UnsolvedOnlyReadsScoresInStep)
{
    // Level 3 solved; the short file leaves levels 4 and 5 unsolved.
    Bytes scores = ScoreFile({{0, 0}, {0, 0}, {12, 1, "AB"}, {0, 0}});
    scores.resize(35);
    EXPECT_EQ(Run({"", 1, 255, true}, &scores), (std::vector<int>{1, 2, 4, 5}));
    // The author filter leaves levels 1, 3 and 5. Record 1 marks level 1 as solved, and the levels
    // after the end of the score file count as unsolved.
    Bytes solvedFirst = ScoreFile({{3, 0, "Z"}});
    EXPECT_EQ(Run({"QUILL", 2, 255, true}, &solvedFirst), (std::vector<int>{3, 5}));
}

TEST_F(FilterTest, UnsolvedOnlyWithoutScoreFileIsDropped)
{
    // With no scores to judge by, the wish for unsolved levels is ignored and does not empty the
    // list.
    EXPECT_EQ(Run({"", 1, 255, true}), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(LevelLines, HighScoreListOneLinePerWholeScoreRecordUpToTheLevelCount)
{
    const Bytes levels = LevelFileBytes({{"First", "", 1}, {"Second", "", 2}, {"Third", "", 4}});
    Bytes scores = ScoreFile({{10, 2, "AA"}, {0, 0}});
    // Four more bytes don't make a whole record, so level 3 gets no line.
    scores.resize(scores.size() + 4);  // partial third record
    StreamOver levelStream(levels);
    StreamOver scoreStream(scores);
    const ListLines list = BuildHighScoreLines(*levelStream, *scoreStream);
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(list.lastLineIndex, 1);
    EXPECT_EQ(list.lines[0], "1   1 " + Padded("First", 30) + "   10      2  AA");
    EXPECT_EQ(list.lines[1], "2   2 " + Padded("Second", 30));
}

// A score file far larger than its level file (a huge or foreign .hs): the
// records past the last level name nothing that can be played and are not
// listed, nor counted as solved.
TEST(LevelLines, ScoreRecordsPastTheLastLevelAreNotListed)
{
    const Bytes levels = LevelFileBytes({{"First", "", 1}, {"Second", "", 2}});
    Bytes scores = ScoreFile({{10, 2, "AA"}, {0, 0}});
    const Bytes solved = ScoreFile({{7, 1, "CC"}});
    // The surplus records are all solved ones, so counting them by mistake would change the
    // result.
    for (int i = 0; i < 200000; ++i)
        scores.insert(scores.end(), solved.begin(), solved.end());
    {
        StreamOver levelStream(levels);
        StreamOver scoreStream(scores);
        const ListLines list = BuildHighScoreLines(*levelStream, *scoreStream);
        EXPECT_EQ(list.lines.size(), 2u);
        EXPECT_EQ(list.lastLineIndex, 1);
        // Checks that room is set aside by the number of levels, not by the 200002 records of the
        // score file.
        EXPECT_LE(list.lines.capacity(), 2u);
    }
    {
        StreamOver levelStream(levels);
        StreamOver globalStream(scores);
        StreamOver localStream(scores);
        const ListLines list =
            BuildGlobalLines(*levelStream, localStream.get(), *globalStream, true);
        EXPECT_EQ(list.lines.size(), 2u);
        EXPECT_EQ(list.lastLineIndex, 1);
    }
    StreamOver scoreStream(scores);
    // Of the two records within the limit, the first is solved and the second is empty, which
    // gives 1.
    EXPECT_EQ(CountSolvedRecords(*scoreStream, 2), 1);
}

class GlobalListTest : public ::testing::Test {
protected:
    Bytes levels = LevelFileBytes({{"A", "", 1}, {"B", "", 2}, {"C", "", 4}, {"D", "", 8}});
    // Against the local scores, level 1 is beaten by 38 moves to 40, level 2 because it has no
    // global result, level 3 is a tie, and level 4 has no local record.
    Bytes global = ScoreFile({{40, 3, "XY"}, {0, 0, ""}, {20, 2, "GG"}, {30, 3, "HH"}});
    Bytes local = ScoreFile({{38, 5, "AB"}, {15, 1, "CD"}, {20, 2, "EF"}});

    // Without the local scores the builder gets a null stream, as if the player had no score file.
    ListLines Build(bool showAll, bool withLocal = true)
    {
        StreamOver l(levels), g(global), s(local);
        return BuildGlobalLines(*l, withLocal ? s.get() : nullptr, *g, showAll);
    }
};

TEST_F(GlobalListTest, AllLevels)
{
    const ListLines list = Build(true);
    ASSERT_EQ(list.lines.size(), 4u);
    EXPECT_EQ(list.lastLineIndex, 3);
    EXPECT_EQ(list.lines[0].substr(0, 7), "1   1**");  // fewer moves
    EXPECT_EQ(list.lines[1].substr(0, 7), "2   2**");  // global moves 0
    // In a tie both results are shown, but with neither the stars nor the sign after the global
    // initials.
    EXPECT_EQ(list.lines[2], "3   3 " + Padded("C", 30) + "    20     2    GG    20      2  EF");
    EXPECT_EQ(list.lines[3],
              "4   4 " + Padded("D", 30) + "    30     3    HH ");  // no local record
}

TEST_F(GlobalListTest, BeatModeKeepsNumbersAndCountsEveryRecord)
{
    const ListLines list = Build(false);
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(LevelNumberOfLine(list.lines[0]), 1);
    EXPECT_EQ(LevelNumberOfLine(list.lines[1]), 2);
    // Two lines are shown, yet the last index is 3, because it counts all four global records. It
    // must not be used as an index into the shorter list.
    EXPECT_EQ(list.lastLineIndex, 3);
}

TEST_F(GlobalListTest, NoLocalFileMeansNothingIsBeaten)
{
    EXPECT_EQ(Build(true, false).lines[0], "1   1 " + Padded("A", 30) + "    40     3    XY ");
    // Even level 2, which has no global result, needs a local score to count as beaten.
    const ListLines beaten = Build(false, false);
    EXPECT_TRUE(beaten.lines.empty());
    EXPECT_EQ(beaten.lastLineIndex, 3);
}
