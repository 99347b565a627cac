// The status lines as a function of the game state, in English and French.
#include "app/status/StatusLines.h"

#include "game/format/ScoreFormat.h"
#include "game/CZbox.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstring>
#include <string>

#include "app/shell/Languages.h"
#include "tests/support/SessionDoor.h"

using namespace ZbGame;

using namespace ZbApp;

using ZbApp::Status::BuildStatus;
using ZbApp::Status::StatusLines;
using ZbApp::Status::StatusRole;

namespace {

// Each test gets a freshly built fixture, so it can change the game's state freely. A test sets
// the fields it cares about, rebuilds the status lines and compares their texts, mostly through
// Text().
class StatusLinesTest : public ::testing::Test {
protected:
    // These values reappear in the expected texts: 12 gives "#12", rating 4 gives "Medium", and 57
    // moves with 12 shots give "M: 57 S: 12". Changing one here means changing those texts too.
    StatusLinesTest()
    {
        SessionOf(game).levelNumber = 12;
        SetName("Cold Start", "Ann");
        SessionOf(game).level.difficulty = 4;
        game.board.moves = 57;
        game.board.shots = 12;
    }

    // Both fields are cleared first, so a shorter name leaves no tail of the earlier one. Copying
    // at most size - 1 bytes keeps the last byte zero; a longer string is cut there.
    void SetName(const char* name, const char* author)
    {
        std::memset(SessionOf(game).level.name, 0, sizeof SessionOf(game).level.name);
        std::memset(SessionOf(game).level.author, 0, sizeof SessionOf(game).level.author);
        std::strncpy(SessionOf(game).level.name, name, sizeof SessionOf(game).level.name - 1);
        std::strncpy(SessionOf(game).level.author, author, sizeof SessionOf(game).level.author - 1);
    }

    std::string Text(StatusRole role, const ScoreRecord& best = {}) const
    {
        const StatusLines lines = BuildStatus(game, best);
        const ZbApp::Status::StatusLine* line = lines.Find(role);
        return line ? line->text : "<none>";
    }

    // The remaining fields start at zero. Passing 0 moves is allowed and makes a record that
    // counts as unsolved.
    static ScoreRecord Solved(uint16_t moves, uint16_t shots, const char* initials)
    {
        ScoreRecord r{};
        r.moves = moves;
        r.shots = shots;
        SetInitials(r, initials);
        return r;
    }

    CZbox game;
};

TEST_F(StatusLinesTest, NothingWithoutALevel)
{
    // Recording and a solved record would each add a line, so the empty result shows that level
    // number 0 overrides them both.
    SessionOf(game).levelNumber = 0;
    SessionOf(game).recording = true;
    EXPECT_TRUE(BuildStatus(game, Solved(3, 4, "X")).lines.empty());
}

TEST_F(StatusLinesTest, EnglishLinesInOrder)
{
    SessionOf(game).recording = true;
    const StatusLines lines = BuildStatus(game, Solved(57, 12, "ABC"));
    // The order of the entries is part of the check. The counters have a blank after "M:" while
    // the best line has none, so the two texts can't share one expected string.
    const std::pair<StatusRole, std::string> expected[] = {
        {StatusRole::LevelNumber, "Zentrobox Level #12"},
        {StatusRole::LevelName, "Cold Start - Medium"},
        {StatusRole::Author, "Ann"},
        {StatusRole::Counters, "M: 57 S: 12"},
        {StatusRole::Best, "Old High Score > M:57 S: 12 I: ABC"},
        {StatusRole::Recording, "Zentrobox *** RECORDING ***"},
    };
    // Must stop the test on a mismatch, because the loop below indexes the lines by the expected
    // count.
    ASSERT_EQ(lines.lines.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(lines.lines[i].role, expected[i].first) << i;
        EXPECT_EQ(lines.lines[i].text, expected[i].second) << i;
    }
}

TEST_F(StatusLinesTest, DifficultyByRating)
{
    // Each rating is a single bit. 6 is 2 + 4 and so matches no rating, which leaves the name
    // without its " - " suffix.
    const std::pair<uint16_t, const char*> cases[] = {
        {1, "Cold Start - Kids"},
        {2, "Cold Start - Easy"},
        {4, "Cold Start - Medium"},
        {8, "Cold Start - Hard"},
        {16, "Cold Start - Deadly"},
        {0, "Cold Start"},  // unrated
        {6, "Cold Start"},  // several bits: no single rating
        {kDifficultySolvedMark, "Cold Start"},
    };
    for (const auto& [difficulty, text] : cases) {
        SessionOf(game).level.difficulty = difficulty;
        EXPECT_EQ(Text(StatusRole::LevelName), text) << difficulty;
    }
}

// The moves alone decide: a record with 0 moves and 9 shots gives no line, even with initials.
TEST_F(StatusLinesTest, UnsolvedShowsNoBestLine)
{
    EXPECT_EQ(Text(StatusRole::Best, ScoreRecord{}), "<none>");
    // Shots or initials without moves are still "not solved".
    EXPECT_EQ(Text(StatusRole::Best, Solved(0, 9, "ZZ")), "<none>");
}

TEST_F(StatusLinesTest, MovesAndShotsChangeTheCounters)
{
    // A copy taken at 57 moves and 12 shots; the last check compares it with the state at 58 and
    // 13.
    const StatusLines before = BuildStatus(game, {});
    game.board.moves = 58;
    EXPECT_EQ(Text(StatusRole::Counters), "M: 58 S: 12");
    game.board.shots = 13;
    EXPECT_EQ(Text(StatusRole::Counters), "M: 58 S: 13");
    EXPECT_NE(BuildStatus(game, {}), before);
}

TEST_F(StatusLinesTest, RecordingMarkOnlyWhileRecording)
{
    EXPECT_EQ(Text(StatusRole::Recording), "<none>");
    SessionOf(game).recording = true;
    EXPECT_EQ(Text(StatusRole::Recording), "Zentrobox *** RECORDING ***");
    // A translation's leading blank goes, as in the window title.
    MessagesOf(game).Set(52, u" REC");
    // The mark's text comes from message 52 and is looked up at each build, so " REC" takes effect
    // at once and appears as "REC".
    EXPECT_EQ(Text(StatusRole::Recording), "REC");
}

// The playback flag brings the line up, and playing only picks the word. With replayPos 7 and
// keyCount 40 the step reads "7/40" in both states.
TEST_F(StatusLinesTest, PlaybackStateAndStep)
{
    EXPECT_EQ(Text(StatusRole::Playback), "<none>");
    SessionOf(game).playback = true;
    SessionOf(game).loadedHeader.keyCount = 40;
    game.board.replayPos = 7;
    SessionOf(game).playing = true;
    EXPECT_EQ(Text(StatusRole::Playback), "Play 7/40");
    SessionOf(game).playing = false;
    EXPECT_EQ(Text(StatusRole::Playback), "Pause 7/40");
}

TEST_F(StatusLinesTest, Utf8NameAndAuthorPassThrough)
{
    SetName("Glace \xC3\xA9paisse \xE2\x98\x83", "Zo\xC3\xA9");
    EXPECT_EQ(Text(StatusRole::LevelName), "Glace \xC3\xA9paisse \xE2\x98\x83 - Medium");
    EXPECT_EQ(Text(StatusRole::Author), "Zo\xC3\xA9");
}

TEST_F(StatusLinesTest, BrokenUtf8AndUnterminatedFieldsStayInside)
{
    // A hostile level record: no terminator anywhere, a cut sequence.
    std::memset(SessionOf(game).level.name, 'A', sizeof SessionOf(game).level.name);
    // 0xC3 opens a two-byte sequence, but an 'A' follows. Only the broken byte is replaced, and
    // that 'A' is kept.
    SessionOf(game).level.name[5] = '\xC3';
    // 0xFF never occurs in valid UTF-8, so each of the 31 bytes turns into the three bytes of
    // U+FFFD, 93 in all.
    std::memset(SessionOf(game).level.author, '\xFF', sizeof SessionOf(game).level.author);
    // Unrated, so that no difficulty suffix adds to the length counted below.
    SessionOf(game).level.difficulty = 0;
    const std::string name = Text(StatusRole::LevelName);
    EXPECT_EQ(name.size(), 30u + 3u);  // 30 letters and one U+FFFD
    EXPECT_NE(name.find("\xEF\xBF\xBD"), std::string::npos);
    const std::string author = Text(StatusRole::Author);
    EXPECT_EQ(author.size(), 31u * 3u);  // every byte replaced, none beyond the field
}

TEST_F(StatusLinesTest, EmptyAuthorHasNoLine)
{
    SetName("Cold Start", "");
    EXPECT_EQ(Text(StatusRole::Author), "<none>");
}

TEST(StatusMnemonic, MarksGoAndDoubledAmpersandStays)
{
    // A single ampersand goes wherever it stands, even at the end, while a doubled one leaves one
    // behind.
    EXPECT_EQ(ZbApp::Status::WithoutMnemonic("&Play"), "Play");
    EXPECT_EQ(ZbApp::Status::WithoutMnemonic("S&tep"), "Step");
    EXPECT_EQ(ZbApp::Status::WithoutMnemonic("A && B&"), "A & B");
}

TEST_F(StatusLinesTest, FrenchTextsFromTheLanguageFile)
{
    ASSERT_TRUE(ApplyLanguageFile(ZB_LANGUAGES "/Fr/Language.dat", nullptr, MessagesOf(game)));
    SessionOf(game).recording = true;
    SessionOf(game).playback = true;
    SessionOf(game).playing = true;
    SessionOf(game).loadedHeader.keyCount = 40;
    game.board.replayPos = 3;
    SessionOf(game).level.difficulty = 16;
    const ScoreRecord best = Solved(57, 12, "ABC");
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // "\xB0" would swallow the "12".
    EXPECT_EQ(Text(StatusRole::LevelNumber, best), "Zentrobox niveau n\xC2\xB0"
                                                   "12");
    // Only the rating word is translated; the level's own name stays as stored.
    EXPECT_EQ(Text(StatusRole::LevelName, best), "Cold Start - Redoutable");
    EXPECT_EQ(Text(StatusRole::Counters, best), "C: 57 T: 12");
    EXPECT_EQ(Text(StatusRole::Best, best), "Ancien record > C:57 T: 12 I: ABC");
    EXPECT_EQ(Text(StatusRole::Recording, best), "Zentrobox *** ENREGISTREMENT ***");
    EXPECT_EQ(Text(StatusRole::Playback, best), "Lecture 3/40");

    // Back to English: the same state shows the English texts again.
    ASSERT_TRUE(ApplyLanguageFile(ZB_LANGUAGES "/US/Language.dat", nullptr, MessagesOf(game)));
    EXPECT_EQ(Text(StatusRole::Counters, best), "M: 57 S: 12");
}

// Where a line may break: never inside a field, never inside the
// recording mark; between the words of a name.
TEST_F(StatusLinesTest, LinesBreakOnlyBetweenWholePieces)
{
    // Blanks stay at the front of the piece that follows them, so joining the pieces gives back
    // the line exactly. "S: 1" stays whole despite its blank, while "Cold Start" splits at its
    // own.
    SessionOf(game).recording = true;
    using Items = std::vector<std::string>;
    const StatusLines lines = BuildStatus(game, Solved(9, 1, "AB"));
    const struct {
        StatusRole role;
        Items items;
    } cases[] = {
        {StatusRole::LevelNumber, {"Zentrobox Level #12"}},
        {StatusRole::LevelName, {"Cold", " Start", " - Medium"}},
        {StatusRole::Counters, {"M: 57", " S: 12"}},
        {StatusRole::Best, {"Old", " High", " Score", " >", " M:9", " S: 1", " I: AB"}},
        {StatusRole::Recording, {"Zentrobox *** RECORDING ***"}},
    };
    for (const auto& c : cases) {
        const ZbApp::Status::StatusLine* line = lines.Find(c.role);
        // Stops the test before the pointer is used below.
        ASSERT_NE(line, nullptr);
        const Items items = ZbApp::Status::LineItems(game, *line);
        EXPECT_EQ(items, c.items) << line->text;
        std::string joined;
        for (const std::string& item : items)
            joined += item;
        EXPECT_EQ(joined, line->text);
    }
    const ZbApp::Status::StatusLine welcome{StatusRole::Welcome, "New? F1 shows"};
    EXPECT_EQ(ZbApp::Status::LineItems(game, welcome), (Items{"New?", " F1", " shows"}));
    ASSERT_TRUE(ApplyLanguageFile(ZB_LANGUAGES "/Fr/Language.dat", nullptr, MessagesOf(game)));
    // Built again after the language change, since the earlier lines still hold the English texts.
    const StatusLines french = BuildStatus(game, Solved(9, 1, "AB"));
    EXPECT_EQ(ZbApp::Status::LineItems(game, *french.Find(StatusRole::Best)),
              (Items{"Ancien", " record", " >", " C:9", " T: 1", " I: AB"}));
    EXPECT_EQ(ZbApp::Status::LineItems(game, *french.Find(StatusRole::Recording)),
              Items{"Zentrobox *** ENREGISTREMENT ***"});
}

// The game look draws the block on the control panel's navy: every role's
// colour there keeps the 4.5 : 1 the interface promises.
TEST(StatusColours, EveryRoleIsReadableOnTheNavyBlock)
{
    // Relative luminance as WCAG defines it: each channel is made linear, then weighted. The mask
    // in channel keeps the low eight bits, so the shifts select red and green and alpha plays no
    // part.
    const auto luminance = [](uint32_t argb) {
        const auto channel = [](uint32_t c) {
            const double v = double(c & 0xFF) / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(argb >> 16) + 0.7152 * channel(argb >> 8) + 0.0722 * channel(argb);
    };
    // Comes to about 0.018, so a role's colour needs a luminance of roughly 0.255 to reach 4.5 :
    // 1.
    const double navy = luminance(0xFF16243Eu);
    // The roles are listed by hand, so a new one is checked only once it is added here.
    for (StatusRole role :
         {StatusRole::LevelNumber, StatusRole::LevelName, StatusRole::Author, StatusRole::Counters,
          StatusRole::Best, StatusRole::Recording, StatusRole::Playback, StatusRole::Welcome,
          StatusRole::NextStep, StatusRole::Notice, StatusRole::Par, StatusRole::Progress,
          StatusRole::Warning}) {
        const double text = luminance(ZbApp::Status::RoleColourOnNavy(role));
        // The text's luminance is on top because it must be the lighter one; a colour darker than
        // the navy gives less than 1 and fails.
        EXPECT_GE((text + 0.05) / (navy + 0.05), 4.5) << static_cast<int>(role);
    }
}

}  // namespace
