// Playback files: writer and reader round trip, the author field, search
// by name, truncated files, RePlay and resuming a recording.
#include <algorithm>
#include <cstring>

#include "GameFixture.h"
#include "framework/ui/UiConstants.h"
#include "tests/support/SessionDoor.h"

using namespace ZbGame;

namespace {

class RecordingTest : public GameTest {
protected:
    // Eleven rows with only the tank, at column 0, row 10. It starts facing up, so each Up is a
    // step from the first key on, with ten free cells ahead.
    std::vector<std::string> Open() { return {"", "", "", "", "", "", "", "", "", "", "@"}; }
};

// A playback file as the game writes it: the 66-byte head, then a byte a key.
std::vector<unsigned char> PlaybackFile(const char* levelName, uint16_t level, uint16_t keyCount,
                                        std::initializer_list<unsigned char> keys)
{
    // The braces zero the whole head, so a field not set below, such as the author, reads as
    // empty.
    PlaybackHeader h{};
    // The copy checks no length, so a name passed in must fit the field together with its
    // terminator.
    std::strcpy(h.levelName, levelName);
    h.level = level;
    // The count is taken as given and not from `keys`, so a test can build a head that promises
    // more keys than follow.
    h.keyCount = keyCount;
    std::vector<unsigned char> file(sizeof h + keys.size());
    std::memcpy(file.data(), &h, sizeof h);
    std::copy(keys.begin(), keys.end(), file.begin() + sizeof h);
    return file;
}

TEST_F(RecordingTest, WrittenFileRoundTripsThroughTheReader)
{
    StartWith({MakeLevel(Open(), "First"), MakeLevel(Open(), "Second")});
    // Level 2 is played so that the name and number in the file can't match merely because they
    // belong to the first level.
    ASSERT_TRUE(game.JumpToLevel(2));
    // From row 10 the two Ups step to row 8, Right only turns the tank, and F fires: four keys,
    // 38, 38, 39 and 32 in the file.
    Play("UURF");
    // Three bytes take the terminator along with the two letters.
    std::memcpy(SessionOf(game).outgoingHeader.author, "CD", 3);
    host.SetSetting("DATA", "Player", "AB");
    game.PrepareRecordingSave();
    const std::string path = folder.Path("take");
    ASSERT_TRUE(game.SaveRecordingAs(path));
    // A path without the extension gets it added; the tests that pass a name ending in .zpb read
    // the file back under that same name.
    EXPECT_EQ(game.Session().recordingPath, path + ".zpb");

    const auto bytes = ReadFile(path + ".zpb");
    ASSERT_EQ(bytes.size(), 66u + 4u);
    PlaybackHeader h;
    std::memcpy(&h, bytes.data(), sizeof h);
    EXPECT_STREQ(h.levelName, "Second");
    // The player's name is padded with spaces to four characters, then come a dash and the
    // recorder's name: "AB" and "CD" give "AB  -CD".
    EXPECT_EQ(std::string(h.author), "AB  -CD");
    EXPECT_EQ(h.level, 2);
    EXPECT_EQ(h.keyCount, 4);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 66, bytes.end()),
              std::vector<unsigned char>({38, 38, 39, 32}));
    EXPECT_STREQ(game.Session().outgoingHeader.author, "CD") << "the recorder's name is put back";

    // Read it back into a fresh game and play it through.
    CZbox other;
    FakeHost otherHost(&other);
    // The second game reads the same level file, as the playback can only load if its level is
    // found there. The settings are in place before StartGame runs.
    otherHost.SetSetting("DATA", "RLLFilename", levelPath);
    otherHost.SetSetting("OPT", "Sound", 0);
    other.StartGame();
    SessionOf(other).recordingPath = path + ".zpb";
    ASSERT_TRUE(other.LoadPlayback());
    EXPECT_TRUE(other.Session().playback);
    EXPECT_EQ(other.Session().levelNumber, 2);
    EXPECT_EQ(other.Session().keyLogLength, 4);
    // Loading only fills the key log; the ticks carry out its keys once `playing` is set.
    SessionOf(other).playing = true;
    for (int i = 0; i < 60; ++i)
        other.GameTick();
    // Row 8 and one shot show that the keys were really carried out, not just loaded: 10 less two
    // steps, then the F.
    EXPECT_EQ(other.board.tankY, 8);
    EXPECT_EQ(other.board.shots, 1);
}

TEST_F(RecordingTest, AuthorFieldWithoutPlayerNameHoldsOnlyTheRecorder)
{
    StartBoard(Open());
    std::memcpy(SessionOf(game).outgoingHeader.author, "CD", 3);
    game.PrepareRecordingSave();
    ASSERT_TRUE(game.SaveRecordingAs(folder.Path("x.zpb")));
    const auto bytes = ReadFile(folder.Path("x.zpb"));
    // The author field begins at byte 31 of the head. The string is read up to the first zero
    // byte, so this also checks that no dash or padding comes before the name.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 31), "CD");
}

TEST_F(RecordingTest, LongPlayerNameIsCutToFourAndStoredBack)
{
    StartBoard(Open());
    host.SetSetting("DATA", "Player", "ABCDEFG");
    game.PrepareRecordingSave();
    ASSERT_TRUE(game.SaveRecordingAs(folder.Path("x.zpb")));
    const auto bytes = ReadFile(folder.Path("x.zpb"));
    // Four characters fill the name's part, so no padding is added. No recorder is set here, yet
    // the dash is still written.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 31), "ABCD-");
    EXPECT_EQ(std::get<std::string>(host.settings["DATA/Player"]), "ABCD");
}

TEST_F(RecordingTest, SavingAfterTwoUndosWritesOnlyTheKeysUpToTheRestoredPosition)
{
    StartBoard(Open());
    Play("UUUU");
    // Each of the four Ups moved the tank, so each Undo takes back one key: 4 - 2 leaves two keys,
    // and the file has 68 bytes.
    game.Undo();
    game.Undo();
    game.PrepareRecordingSave();
    ASSERT_TRUE(game.SaveRecordingAs(folder.Path("u.zpb")));
    EXPECT_EQ(ReadFile(folder.Path("u.zpb")).size(), 66u + 2u);
}

TEST_F(RecordingTest, RecordingNameCarriesTheLevelNumber)
{
    StartBoard(Open());
    EXPECT_EQ(game.Session().recordingPath, folder.Path("set_0000.zpb"));
    // The number is changed behind the game's back, so the new path can only come from
    // SetRecordingName. It swaps the four digits, 0000 for 0012, and sets the level in the
    // outgoing head too.
    SessionOf(game).levelNumber = 12;
    game.SetRecordingName();
    EXPECT_EQ(game.Session().recordingPath, folder.Path("set_0012.zpb"));
    EXPECT_EQ(game.Session().outgoingHeader.level, 12);
    // A name without an underscore and four digits has no number to replace and must stay as it
    // is.
    SessionOf(game).recordingPath = "plain.zpb";
    game.SetRecordingName();
    EXPECT_EQ(game.Session().recordingPath, "plain.zpb");
}

TEST_F(RecordingTest, RecordingIsFoundByNameWhenItsNumberPointsElsewhere)
{
    // Recorded on level 12 of another file; here the level is number 3.
    std::vector<LevelRecord> levels = {MakeLevel(Open(), "A"), MakeLevel(Open(), "B"),
                                       MakeLevel(Open(), "Target")};
    StartWith(levels);
    const auto file = PlaybackFile("Target", 12, 1, {KeyUp});
    WriteFile(folder.Path("p.zpb"), file.data(), file.size());
    SessionOf(game).recordingPath = folder.Path("p.zpb");
    ASSERT_TRUE(game.LoadPlayback());
    EXPECT_EQ(game.Session().levelNumber, 3);
    // Number 12 lies past the end of this three-level file. Looking for it must not be reported as
    // having run out of levels.
    EXPECT_EQ(host.CountEvents(GameEvent::NoFurtherLevel), 0);
    EXPECT_EQ(game.Session().keyLogLength, 1);
}

// Closing the playback box offers to go on recording only once every key
// of the recording was carried out and the tank still plays.
TEST_F(RecordingTest, TakeOverIsOfferedOnlyAtTheEndOfAPlaybackInPlay)
{
    // The gun stands in row 5 and the tank starts in row 10. Three Ups end in row 7, out of its
    // line; the longer recording below enters row 5 with its fifth Up.
    StartWith({MakeLevel(Rows({{5, ". . . A<"}, {10, "@"}}), "Gun")});
    const auto file = PlaybackFile("Gun", 1, 3, {KeyUp, KeyUp, KeyUp});
    WriteFile(folder.Path("p.zpb"), file.data(), file.size());
    SessionOf(game).recordingPath = folder.Path("p.zpb");
    ASSERT_TRUE(game.LoadPlayback());
    EXPECT_FALSE(game.PlaybackOffersTakeOver()) << "no key carried out yet";
    SessionOf(game).playing = true;
    // Ticks run in batches of 20, at most 80, and stop once all three keys are done, so the test
    // can't hang if playback stalls.
    for (int i = 0; i < 4 && game.board.replayPos < 3; ++i)
        Tick(20);
    ASSERT_EQ(game.board.replayPos, 3u);
    ASSERT_TRUE(game.Session().running);
    EXPECT_TRUE(game.PlaybackOffersTakeOver());
    game.StopPlayback();
    EXPECT_FALSE(game.PlaybackOffersTakeOver()) << "no playback any more";

    // A playback whose tank is shot before its end offers nothing.
    const auto fatal = PlaybackFile("Gun", 1, 6, {KeyUp, KeyUp, KeyUp, KeyUp, KeyUp, KeyUp});
    WriteFile(folder.Path("q.zpb"), fatal.data(), fatal.size());
    SessionOf(game).recordingPath = folder.Path("q.zpb");
    ASSERT_TRUE(game.LoadPlayback());
    SessionOf(game).playing = true;
    // More ticks than the six keys need, so the playback has ended by the tank's loss and not for
    // want of time.
    Tick(200);
    EXPECT_FALSE(game.Session().running);
    EXPECT_FALSE(game.PlaybackOffersTakeOver());
}

// The error tells the level's name and the level file; the level being
// played stays, with the keys of its attempt.
TEST_F(RecordingTest, UnknownLevelNameShowsTheErrorAndKeepsTheLevelInPlay)
{
    StartWith({MakeLevel(Open(), "A"), MakeLevel(Open(), "B")});
    ASSERT_TRUE(game.JumpToLevel(2));
    // Two keys are played first so that the failed load has an attempt it could destroy; the
    // checks at the end look for exactly these two.
    Play("UU");
    PlaybackHeader h{};
    std::strcpy(h.levelName, "Nowhere");
    // Level 1 exists but is called "A". The number alone must not be enough for the playback to be
    // accepted.
    h.level = 1;
    WriteFile(folder.Path("p.zpb"), &h, sizeof h);
    SessionOf(game).recordingPath = folder.Path("p.zpb");
    // Clears what starting and playing the level left in the host, so the boxes and commands
    // counted below come from the load alone.
    host.ClearRecords();
    EXPECT_FALSE(game.LoadPlayback());
    EXPECT_FALSE(game.Session().playback);
    ASSERT_EQ(host.boxes.size(), 1u);
    const std::u16string text = host.boxes.back().text;
    // Searching backwards from position 0 can match only there, so this tests how the text starts
    // and leaves the rest open.
    EXPECT_EQ(text.rfind(u"Playback Level : Nowhere\nCan Not be found", 0), 0u);
    EXPECT_EQ(host.boxes.back().caption, u"Zentrobox Error");
    EXPECT_TRUE(host.commands.empty());
    EXPECT_EQ(game.Session().levelNumber, 2);
    EXPECT_EQ(game.Session().keyLogLength, 2);
    EXPECT_EQ(game.board.replayPos, 2u);
    EXPECT_TRUE(game.Session().running);
}

TEST_F(RecordingTest, TruncatedPlaybackFilesAreRefusedOrCutCleanly)
{
    StartBoard(Open());
    const auto file = PlaybackFile("Level", 1, 500, {KeyUp, KeyUp, KeyFire});
    // An empty file, a part of the head, and a head one byte short of its 66: without a whole head
    // nothing is loaded.
    for (size_t cut : {size_t(0), size_t(10), size_t(65)}) {
        WriteFile(folder.Path("t.zpb"), file.data(), cut);
        SessionOf(game).recordingPath = folder.Path("t.zpb");
        EXPECT_FALSE(game.LoadPlayback()) << cut;
        EXPECT_FALSE(game.Session().playback) << cut;
    }
    // The whole file is 69 bytes. Its head claims 500 keys but three follow, so the log's length
    // must come from the bytes read.
    WriteFile(folder.Path("t.zpb"), file.data(), file.size());
    ASSERT_TRUE(game.LoadPlayback());
    EXPECT_EQ(game.Session().keyLogLength, 3) << "only the keys that are there";
    SessionOf(game).recordingPath = folder.Path("missing.zpb");
    EXPECT_FALSE(game.LoadPlayback());
}

TEST_F(RecordingTest, ReplayDuringASlideStartsWithNothingInMotion)
{
    StartBoard({"", "", "", "", "@ B I I I I I I I I I"});
    // The tank faces up, so Right only turns it towards the block beside it. Play lets the world
    // settle, while Type below only queues the shot, so the ticks can stop in mid-slide.
    Play("R");
    Type("F");
    Tick(4);
    ASSERT_TRUE(game.ObjectsSliding());
    game.Replay();
    EXPECT_FALSE(game.ObjectsSliding());
    EXPECT_EQ(game.board.replayPos, 0u);
    EXPECT_EQ(game.Session().keyLogLength, 2);
    // The block is back on its starting cell; the log keeps both keys, and Settle then carries
    // them out again from position 0.
    EXPECT_EQ(At(1, 4), ObjBlock);
    Settle();
    EXPECT_EQ(game.board.replayPos, 2u);
}

TEST_F(RecordingTest, ResumingARecordingThatEndsInDeathCutsTheLogAtTheFatalKey)
{
    StartBoard({"", "", "", "", ". . T0", ". . @"});
    // The last Up goes into the lone tunnel.
    const auto file = PlaybackFile("Level", 1, 3, {KeyLeft, KeyUp, KeyUp});
    WriteFile(folder.Path("r.zpb"), file.data(), file.size());
    SessionOf(game).recordingPath = folder.Path("r.zpb");
    // Starting the board may have left sounds in the list; it is emptied so that the check below
    // covers only the resumed keys, which must run silently.
    host.sounds.clear();
    ASSERT_TRUE(game.ResumeRecording());
    EXPECT_EQ(host.CountEvents(GameEvent::TankDestroyed), 1);
    EXPECT_EQ(game.Session().keyLogLength, 2);
    EXPECT_TRUE(host.sounds.empty());
    EXPECT_FALSE(game.Session().playback);
    EXPECT_TRUE(game.Session().recording);
    EXPECT_TRUE(game.Session().running);
}

TEST_F(RecordingTest, RecordSwitchFollowsTheFlagAndTheMarkShowsIt)
{
    StartBoard(Open());
    game.RecordGameCommand();
    EXPECT_TRUE(game.Session().recording);
    EXPECT_TRUE(host.MenuChecked(Command::RecordGame));
    EXPECT_FALSE(host.MenuGrayed(Command::SaveRecording));
    game.RecordGameCommand();
    EXPECT_FALSE(game.Session().recording);
    EXPECT_FALSE(host.MenuChecked(Command::RecordGame));
    EXPECT_TRUE(host.MenuGrayed(Command::SaveRecording));
    // A mark that disagrees with the flag is redrawn from the flag.
    host.menu[Command::RecordGame] = Orbwright::Win32::MF_CHECKED;
    game.RecordGameCommand();
    EXPECT_TRUE(game.Session().recording);
    EXPECT_TRUE(host.MenuChecked(Command::RecordGame));
    EXPECT_EQ(host.titleUpdates, 3);
}

TEST_F(RecordingTest, SeventyThousandKeysSaveSixtyFiveThousandFiveHundred)
{
    StartBoard(Open());
    SessionOf(game).keyLog.resize(80000);
    // The capacity is kept apart from the vector's size, so both have to be raised together when
    // the log is filled by hand.
    SessionOf(game).keyLogCapacity = 80000;
    std::fill(SessionOf(game).keyLog.begin(), SessionOf(game).keyLog.begin() + 70000,
              uint8_t(KeyUp));
    SessionOf(game).keyLogLength = 70000;
    // Saving goes by the position reached, as the undo test shows, so the position has to match
    // the length for the cut at 65500 to be what limits the file.
    game.board.replayPos = 70000;
    game.PrepareRecordingSave();
    ASSERT_TRUE(game.SaveRecordingAs(folder.Path("big.zpb")));
    EXPECT_EQ(ReadFile(folder.Path("big.zpb")).size(), 66u + 65500u);
}

TEST_F(RecordingTest, PlaybackPacingSlowAndStep)
{
    StartBoard(Open());
    const auto keys = Keys("UUUU");
    std::copy(keys.begin(), keys.end(), SessionOf(game).keyLog.begin());
    SessionOf(game).keyLogLength = 4;
    SessionOf(game).playback = true;
    SessionOf(game).playing = true;
    SessionOf(game).speed = 2;
    // Slow speed gives one key in four ticks, so eight ticks carry out two.
    Tick(8);
    EXPECT_EQ(game.board.replayPos, 2u) << "slow: one key every fourth tick";
    SessionOf(game).speed = 3;
    // In step mode `playing` stands for a single press, so three ticks still carry out just one
    // key, from position 2 to 3.
    SessionOf(game).playing = true;
    Tick(3);
    EXPECT_EQ(game.board.replayPos, 3u) << "step: one key per press of Play";
    // The box hears of every key carried out, and in step mode that the
    // press of Play was used.
    EXPECT_EQ(host.dialogCommands,
              std::vector<int>({Command::PlaybackProgress, Command::PlaybackProgress,
                                Command::PlaybackStepDone, Command::PlaybackProgress}));
}

}  // namespace
