// The level sequence: derived names, the filter, skipping solved levels,
// previous level, the ring of levels played and the unsaved-game question.
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "GameFixture.h"
#include "framework/core/Utf.h"
#include "game/format/PlaybackFormat.h"
#include "tests/support/RefusedFiles.h"
#include "tests/support/SessionDoor.h"

using namespace ZbGame;
using namespace Orbwright::Win32;

namespace {

class LevelSequenceTest : public GameTest {
protected:
    // Makes one level for each rating, named L1, L2 and so on. The boards hold a tank and no flag,
    // so no key can win a level by accident and change the level number.
    std::vector<LevelRecord> Rated(std::initializer_list<uint16_t> ratings)
    {
        std::vector<LevelRecord> out;
        int n = 1;
        for (uint16_t r : ratings) {
            std::string name(1, 'L');
            name += std::to_string(n++);
            out.push_back(MakeLevel({"@"}, name, r));
        }
        return out;
    }
    // Writes one score record for each level, in level order, beside set.lvl under the name the
    // game derives for it. A record with 0 moves stands for an unsolved level.
    void WriteSolved(std::initializer_list<uint16_t> moves)
    {
        std::vector<ScoreRecord> recs;
        for (uint16_t m : moves)
            recs.push_back({m, 1, "X"});
        WriteFile(folder.Path("set.hs"), recs.data(), recs.size() * sizeof(ScoreRecord));
    }
};

TEST(DeriveFileNames, ExtensionIsReplacedOrAppended)
{
    // The third case shows that only the last extension goes: a/b.c.lvl keeps its .c. In the
    // second there is none to replace, so the new one is appended.
    struct Case {
        const char *level, *hs, *ghs, *zpb;
    } cases[] = {
        {"Zentrobox.lvl", "Zentrobox.hs", "Zentrobox.ghs", "Zentrobox_0000.zpb"},
        {"levels/set", "levels/set.hs", "levels/set.ghs", "levels/set_0000.zpb"},
        {"a/b.c.lvl", "a/b.c.hs", "a/b.c.ghs", "a/b.c_0000.zpb"},
    };
    for (const Case& c : cases) {
        CZbox game;
        SessionOf(game).levelFilePath = c.level;
        game.DeriveFileNames();
        EXPECT_EQ(game.Session().solvedFilePath, c.hs);
        EXPECT_EQ(game.Session().globalScoresPath, c.ghs);
        EXPECT_EQ(game.Session().recordingPath, c.zpb);
    }
}

TEST_F(LevelSequenceTest, DifficultyFilterSkipsRejectedLevelsButNeverUnrated)
{
    // The setting is a bit mask. Level 1 is rated 1 and would not pass, but the start at the
    // remembered level takes it anyway. From there 0 passes as unrated, 4 & 2 is 0 and is skipped,
    // and 2 passes.
    host.SetSetting("DATA", "Diff_Setting", 2);
    StartWith(Rated({1, 0, 4, 2}));
    EXPECT_EQ(game.Session().levelNumber, 1);
    EXPECT_TRUE(game.LoadNextLevel(false, false));
    EXPECT_EQ(game.Session().levelNumber, 2);
    EXPECT_TRUE(game.LoadNextLevel(false, false));
    EXPECT_EQ(game.Session().levelNumber, 4);
    EXPECT_FALSE(game.LoadNextLevel(false, false));
    EXPECT_EQ(game.Session().levelNumber, 4);
    EXPECT_EQ(host.CountEvents(GameEvent::NoFurtherLevel), 1);
    // No further level: the level being played goes on.
    EXPECT_TRUE(game.Session().running);
}

// Skipping from the last level that passes the filter reads the rejected
// ones behind it; the level being played keeps its own record and goes on.
TEST_F(LevelSequenceTest, NoFurtherLevelKeepsTheLevelBeingPlayed)
{
    host.SetSetting("DATA", "Diff_Setting", 2);
    // Levels 2 and 3 are rated 4 and 8, which share no bit with the mask 2, so the search reads
    // both records and finds nothing.
    StartWith(Rated({2, 4, 8}));
    ASSERT_EQ(game.Session().levelNumber, 1);
    game.SetRecording(true);
    EXPECT_FALSE(game.LoadNextLevel(false, false));
    EXPECT_EQ(host.CountEvents(GameEvent::NoFurtherLevel), 1);
    EXPECT_EQ(game.Session().levelNumber, 1);
    EXPECT_EQ(game.Session().level.difficulty, 2)
        << "the record of level 1, not of a level read after it";
    EXPECT_TRUE(game.Session().running);
    EXPECT_TRUE(game.Session().recording);
    // Restart sets the board up again, so a record left over from the search would show here too.
    game.Restart();
    EXPECT_EQ(game.Session().level.difficulty, 2);
}

TEST_F(LevelSequenceTest, MaskZeroMeansAllDifficulties)
{
    StartWith(Rated({16, 8}));
    // No Diff_Setting is stored here, and the mask becomes 31 = 1 + 2 + 4 + 8 + 16, one bit for
    // each rating.
    EXPECT_EQ(game.Options().difficultyMask, 31u);
    EXPECT_TRUE(game.LoadNextLevel(false, false));
    EXPECT_EQ(game.Session().levelNumber, 2);
}

TEST_F(LevelSequenceTest, SkipSolvedSkipsLevelsWithMovesEvenWhenTheRatingMatches)
{
    host.SetSetting("OPT", "SkipComLev", 1);
    // Three records for four levels: level 2 has 7 moves and counts as solved, levels 1 and 3 have
    // none, and level 4 lies past the end of the file. The scores must be in place before the
    // levels are searched.
    WriteSolved({0, 7, 0});
    StartWith(Rated({2, 2, 2, 2}));
    EXPECT_TRUE(game.LoadNextLevel(false, false));
    EXPECT_EQ(game.Session().levelNumber, 3) << "level 2 is solved";
    EXPECT_TRUE(game.LoadNextLevel(false, false));
    EXPECT_EQ(game.Session().levelNumber, 4) << "no record: unsolved";
}

TEST_F(LevelSequenceTest, PreviousLevelSkipsFilteredButAlwaysTakesTheFirst)
{
    host.SetSetting("DATA", "Diff_Setting", 2);
    // Going back from 5, level 4 is rated 4 and is skipped, and level 3 is rated 2 and is taken.
    // From 3, level 2 is skipped and level 1 is taken despite its rating of 4.
    StartWith(Rated({4, 4, 2, 4, 2}));
    ASSERT_TRUE(game.JumpToLevel(5));
    game.PreviousLevel();
    EXPECT_EQ(game.Session().levelNumber, 3);
    game.PreviousLevel();
    EXPECT_EQ(game.Session().levelNumber, 1) << "the first level is taken although filtered out";
    game.PreviousLevel();
    EXPECT_EQ(game.Session().levelNumber, 1);
}

TEST_F(LevelSequenceTest, RingSkipsRepeatsWrapsAfterTenAndWalksBack)
{
    std::vector<LevelRecord> levels = Rated({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    StartWith(levels);
    ASSERT_TRUE(game.JumpToLevel(3));
    ASSERT_TRUE(game.JumpToLevel(3));
    int filled = 0;
    for (int v : game.Session().lastLevels)
        filled += v != 0;
    // StartWith loaded level 1, and the second jump to 3 repeated the level already at the front,
    // so it took no new slot.
    EXPECT_EQ(filled, 2) << "1 and 3";
    EXPECT_FALSE(host.MenuGrayed(Command::LastLevelPlayed));

    // Going back uses up the entry for level 3. Level 1 is then the oldest one known, which is why
    // the menu entry turns gray.
    game.PreviousPlayedLevel();
    EXPECT_EQ(game.Session().levelNumber, 1);
    EXPECT_TRUE(host.MenuGrayed(Command::LastLevelPlayed));

    for (int n = 2; n <= 12; ++n)
        ASSERT_TRUE(game.JumpToLevel(n));
    // Eleven distinct loads after 1: the oldest slots are overwritten.
    std::vector<int> ring(game.Session().lastLevels, game.Session().lastLevels + 10);
    // The ring is written round and round, so its first slot need not hold the oldest level.
    // Sorting compares the contents without depending on where the writing stands.
    std::sort(ring.begin(), ring.end());
    EXPECT_EQ(ring, std::vector<int>({3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    game.PreviousPlayedLevel();
    EXPECT_EQ(game.Session().levelNumber, 11);
}

TEST_F(LevelSequenceTest, LoadWritesRememberedLevelAndResetsTheAttempt)
{
    StartWith(Rated({0, 0}));
    // The shot and the saved position give the load something to clear. Without them the checks on
    // undo, the saved position and the key log would pass on a fresh game.
    Play("F");
    game.SavePosition();
    ASSERT_TRUE(game.LoadNextLevel(true, false));
    EXPECT_EQ(std::get<int>(host.settings["DATA/RLLLevel"]), 2);
    EXPECT_EQ(std::get<std::string>(host.settings["DATA/RLLFilename"]), levelPath);
    EXPECT_FALSE(game.Session().savedPositionValid);
    EXPECT_TRUE(host.MenuGrayed(Command::Undo));
    EXPECT_TRUE(host.MenuGrayed(Command::RestorePosition));
    EXPECT_EQ(game.Session().keyLogLength, 0);
    EXPECT_EQ(game.board.replayPos, 0u);
    // StartWith had set the countdown to 0, so the 5 comes from this load.
    EXPECT_EQ(game.Drawing().crosshairCountdown, 5);
    EXPECT_EQ(game.Session().undoCapacity, 200);
}

TEST_F(LevelSequenceTest, UnsavedGameQuestionCancelYesNo)
{
    StartWith(Rated({0, 0, 0}));
    // One shot is enough to make the game count as unsaved. Cancel must then leave the level, the
    // shot and the running game as they were.
    Play("F");
    host.answers = {IDCANCEL};
    EXPECT_FALSE(game.LoadNextLevel(true, false));
    EXPECT_TRUE(game.Session().running);
    EXPECT_EQ(game.Session().levelNumber, 1);
    EXPECT_EQ(game.board.shots, 1);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].caption, u"Game in Progress ...");
    EXPECT_EQ(host.boxes[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);

    // Yes asks the host to save the recording and then goes on to the next level.
    host.answers = {IDYES};
    EXPECT_TRUE(game.LoadNextLevel(true, false));
    EXPECT_EQ(host.CountEvents(GameEvent::SaveRecording), 1);

    game.SetOption(Command::DisableWarnings, true);
    Play("F");
    EXPECT_TRUE(game.LoadNextLevel(true, false));
    // Still the two boxes from Cancel and Yes: with warnings disabled the third load asked
    // nothing, although a shot had been fired.
    EXPECT_EQ(host.boxes.size(), 2u);
}

TEST_F(LevelSequenceTest, MissingLevelFileShowsTheErrorAndAsksForAnother)
{
    StartWith(Rated({0}));
    // The path is changed only after a good start, so the failure meets a game in progress. Unlike
    // running out of levels, an unreadable file stops the game, but the level number stays.
    SessionOf(game).levelFilePath = folder.Path("gone.lvl");
    host.ClearRecords();
    EXPECT_FALSE(game.LoadNextLevel(true, false));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].caption, u"Zentrobox Error");
    EXPECT_EQ(host.boxes[0].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(host.commands, std::vector<int>({Command::OpenDataFile}));
    EXPECT_FALSE(game.Session().running);
    EXPECT_EQ(game.Session().levelNumber, 1);
}

// A level file that is no regular file, or one past the readers' limit,
// is named for what it is, not as missing; the player may pick another.
TEST_F(LevelSequenceTest, LevelFileThatIsNoFileSaysWhatItIs)
{
    for (const RefusedFile& c : RefusedFiles(DataFile::Level)) {
        // Each kind of refused file starts from a good set again, because the failed load before
        // it stopped the game and left its path in the session.
        StartWith(Rated({0}));
        const std::string path = folder.Path("odd.lvl");
        c.make(path);
        SessionOf(game).levelFilePath = path;
        host.ClearRecords();
        EXPECT_FALSE(game.LoadNextLevel(true, false)) << c.what;
        ASSERT_EQ(host.boxes.size(), 1u) << c.what;
        const std::string text = Orbwright::Utf16ToUtf8(host.boxes[0].text);
        EXPECT_NE(text.find(c.words), std::string::npos) << c.what << ": " << text;
        EXPECT_EQ(host.commands, std::vector<int>({Command::OpenDataFile})) << c.what;
        EXPECT_EQ(game.Session().levelNumber, 1) << c.what;
        // The next kind is made under the same path, so this one has to go first. remove_all also
        // takes a folder with its contents.
        std::filesystem::remove_all(path);
    }
}

TEST_F(LevelSequenceTest, RememberedLevelAndNewGame)
{
    // Stored before StartWith, which starts at the remembered level and so loads level 2.
    host.SetSetting("DATA", "RLLLevel", 2);
    StartWith(Rated({0, 0, 0}));
    EXPECT_EQ(game.Session().levelNumber, 2);
    EXPECT_TRUE(game.NewGame());
    EXPECT_EQ(game.Session().levelNumber, 3) << "New starts the level after the remembered one";
    // New would take the level after 9, which a set of three does not have, so it fails and level
    // 3 stays.
    host.SetSetting("DATA", "RLLLevel", 9);
    EXPECT_FALSE(game.NewGame());
    EXPECT_EQ(game.Session().levelNumber, 3);
}

TEST_F(LevelSequenceTest, TrailingPartialRecordIsNoLevel)
{
    std::vector<LevelRecord> levels = Rated({0, 0});
    // One whole record and 300 bytes of the second: level 1 loads, and the rest does not count as
    // level 2. The second argument of LoadNextLevel keeps the host from being told.
    WriteFile(levelPath, levels.data(), sizeof(LevelRecord) + 300);
    host.SetSetting("DATA", "RLLFilename", levelPath);
    game.StartGame();
    ASSERT_TRUE(game.StartAtRememberedLevel());
    EXPECT_FALSE(game.LoadNextLevel(true, true));
    EXPECT_EQ(game.Session().levelNumber, 1);
    EXPECT_EQ(host.CountEvents(GameEvent::NoFurtherLevel), 0) << "quiet";
}

TEST_F(LevelSequenceTest, AutoRecordSwitchesRecordingOnAfterEachLoad)
{
    host.SetSetting("OPT", "Auto_Record", 1);
    // Recording is on from the first load and on again after the next, without a call to
    // SetRecording.
    StartWith(Rated({0, 0}));
    EXPECT_TRUE(game.Session().recording);
    ASSERT_TRUE(game.LoadNextLevel(true, false));
    EXPECT_TRUE(game.Session().recording);
    EXPECT_TRUE(host.MenuChecked(Command::AutoRecord));
}

}  // namespace

namespace {

// Sets both the access and the modification time back by the given seconds. Call it after the file
// is written, since writing would make the file young again.
void AgeFile(const std::string& path, int seconds)
{
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// The count in the header is given apart from the keys, so a recording can promise more than it
// holds. Recording(1, 40, keys) with three keys is 69 bytes long and claims 40 keys.
std::string Recording(uint16_t level, uint16_t count, const std::string& keys)
{
    PlaybackHeader header{};
    std::strcpy(header.levelName, "Level");
    header.level = level;
    header.keyCount = count;
    std::string bytes(kPlaybackHeaderSize, '\0');
    EncodePlaybackHeader(header, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes + keys;
}

}  // namespace

// What killed writers left beside the level file: old temporaries go when
// the game first reads it, young ones stay (a copy may be writing them), a
// recording's temporary that checks out is kept under a free name, cut to
// the keys that are there, and the player is told.
TEST_F(LevelSequenceTest, StaleTemporariesGoAndACutShortRecordingIsKept)
{
    const std::string keys = {char(KeyUp), char(KeyFire), char(KeyLeft)};
    // The table varies one thing at a time: age keeps set.ghs.tmp-q1w2e3, a name outside the set
    // keeps notes.txt.tmp-a1b2c3, and the two recordings differ in whether their bytes are keys.
    struct File {
        std::string name, bytes;
        int age;
        bool stays;
    } files[] = {
        {"set.hs.tmp-a1b2c3", "stale scores", 120, false},
        {"set.lvl.tmp-Zz9Yy8", "stale levels", 120, false},
        {"set.ghs.tmp-q1w2e3", "being written", 5, true},
        {"set_0001.zpb.tmp-k1k2k3", Recording(1, 40, keys), 120, false},  // killed mid-write
        {"set_0002.zpb.tmp-d1d2d3", Recording(1, 3, "xyz"), 120, false},  // no keys: damaged
        {"set_0001.zpb", "an older recording", 120, true},
        {"notes.txt.tmp-a1b2c3", "not the game's", 120, true},
    };
    for (const File& f : files) {
        WriteFile(folder.Path(f.name), f.bytes.data(), f.bytes.size());
        AgeFile(folder.Path(f.name), f.age);
    }
    // The cleanup runs when the game first reads the level file, so all files must be in place and
    // aged before this call.
    StartWith(Rated({0}));
    for (const File& f : files)
        EXPECT_EQ(std::filesystem::exists(folder.Path(f.name)), f.stays) << f.name;
    // The name set_0001.zpb is taken by the older recording, so the rescued one gets -kept. Its
    // header now counts 3 keys instead of 40, to match the bytes behind it.
    const auto kept = ReadFile(folder.Path("set_0001-kept.zpb"));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), Recording(1, 3, keys));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("set_0002.zpb")));
    const auto older = ReadFile(folder.Path("set_0001.zpb"));
    EXPECT_EQ(std::string(older.begin(), older.end()), "an older recording");
}
