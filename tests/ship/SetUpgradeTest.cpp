// A player's copy of the shipped level set brought up to date: only an
// unchanged earlier copy is replaced, and the results move with their boards.
#include "TempFolder.h"
#include "game/GameTypes.h"
#include "framework/io/FileGroup.h"
#include "framework/io/FileLock.h"
#include "framework/io/SettingsTree.h"
#include "game/format/LevelFormat.h"
#include "game/format/ScoreFormat.h"
#include "launcher/GameFolder.h"
#include "launcher/SetUpgrade.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ZbGame;

namespace fs = std::filesystem;

namespace {

// A level record whose board is filled with `fill` (a stand-in for a design).
std::string Level(char fill, const char* name)
{
    LevelRecord r{};
    std::memset(r.board, fill, sizeof r.board);
    std::strncpy(r.name, name, sizeof r.name - 1);
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

std::string Score(uint16_t moves, uint16_t shots, const char* initials)
{
    ScoreRecord r{};
    r.moves = moves;
    r.shots = shots;
    std::strncpy(r.initials, initials, sizeof r.initials - 1);
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

const std::string kEmpty(sizeof(ScoreRecord), '\0');

Launcher::FileVersion VersionOf(const std::string& bytes)
{
    return {bytes.size(), Launcher::Fnv1a64(bytes)};
}

TEST(SetUpgrade, ResultsFollowTheirBoardsIntoTheNewOrder)
{
    const std::string oldSet = Level('a', "A") + Level('b', "B") + Level('c', "C");
    const std::string oldScores = Score(10, 1, "ME") + kEmpty + Score(30, 3, "ME");
    // C moved to the front, B is gone, A is last; X is new. A renamed
    // level keeps its results: the board is what counts.
    const std::string newSet = Level('c', "C") + Level('x', "X") + Level('a', "A again");
    EXPECT_EQ(Launcher::MoveScoreRecords(oldSet, oldScores, newSet),
              Score(30, 3, "ME") + kEmpty + Score(10, 1, "ME"));
    // Only whole records count, and nothing is invented past the last result.
    EXPECT_EQ(Launcher::MoveScoreRecords(oldSet, Score(10, 1, "ME").substr(0, 7), newSet), "");
    EXPECT_EQ(
        Launcher::MoveScoreRecords(oldSet, Score(10, 1, "ME"), Level('a', "A") + Level('y', "Y")),
        Score(10, 1, "ME"));
}

class SetUpgradeFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteTextFile(data + "/Zentrobox.lvl", newSet);
        WriteTextFile(game + "/Zentrobox.lvl", oldSet);
        WriteTextFile(game + "/Zentrobox.hs", Score(10, 1, "ME") + Score(20, 2, "ME"));
    }
    TempFolder root;
    std::string data = root / "data";
    std::string game = root / "game";
    std::string oldSet = Level('a', "A") + Level('b', "B");
    std::string newSet = Level('n', "N") + Level('b', "B") + Level('a', "A");
};

TEST_F(SetUpgradeFolders, AnUnchangedEarlierCopyIsReplacedAndTheResultsMove)
{
    const Launcher::FileVersion earlier[] = {VersionOf(oldSet)};
    EXPECT_TRUE(Launcher::UpgradeLevelSet(data, game, earlier));
    EXPECT_EQ(ReadTextFile(game + "/Zentrobox.lvl"), newSet);
    EXPECT_EQ(ReadTextFile(game + "/Zentrobox.hs"),
              kEmpty + Score(20, 2, "ME") + Score(10, 1, "ME"));
    EXPECT_EQ(ReadTextFile(game + "/Zentrobox.hs.before-update"),
              Score(10, 1, "ME") + Score(20, 2, "ME"));
    // Once up to date, a second start changes nothing.
    EXPECT_FALSE(Launcher::UpgradeLevelSet(data, game, earlier));
    for (const auto& entry : fs::directory_iterator(game))
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(SetUpgradeFolders, AnEditedCopyIsNeverTouched)
{
    const Launcher::FileVersion earlier[] = {VersionOf(oldSet)};
    const std::string edited = oldSet + Level('e', "Mine");
    WriteTextFile(game + "/Zentrobox.lvl", edited);
    EXPECT_FALSE(Launcher::UpgradeLevelSet(data, game, earlier));
    EXPECT_EQ(ReadTextFile(game + "/Zentrobox.lvl"), edited);
    EXPECT_EQ(ReadTextFile(game + "/Zentrobox.hs"), Score(10, 1, "ME") + Score(20, 2, "ME"));
    EXPECT_FALSE(fs::exists(game + "/Zentrobox.hs.before-update"));
}

TEST_F(SetUpgradeFolders, WithoutResultsOnlyTheLevelsAreReplaced)
{
    fs::remove(game + "/Zentrobox.hs");
    const Launcher::FileVersion earlier[] = {VersionOf(oldSet)};
    EXPECT_TRUE(Launcher::UpgradeLevelSet(data, game, earlier));
    EXPECT_EQ(ReadTextFile(game + "/Zentrobox.lvl"), newSet);
    EXPECT_FALSE(fs::exists(game + "/Zentrobox.hs"));
}

TEST_F(SetUpgradeFolders, AGlobalScoreFileIsReplacedOnlyWhenUnchanged)
{
    WriteTextFile(data + "/Zentrobox.ghs", Score(5, 0, "ZBT"));
    WriteTextFile(game + "/Zentrobox.ghs", Score(9, 9, "ZBT"));
    const Launcher::FileVersion earlier[] = {VersionOf(Score(9, 9, "ZBT"))};
    EXPECT_FALSE(Launcher::UpgradeFile(data, game, "Zentrobox.ghs", {}));
    EXPECT_EQ(ReadTextFile(game + "/Zentrobox.ghs"), Score(9, 9, "ZBT"));
    EXPECT_TRUE(Launcher::UpgradeFile(data, game, "Zentrobox.ghs", earlier));
    EXPECT_EQ(ReadTextFile(game + "/Zentrobox.ghs"), Score(5, 0, "ZBT"));
}

// Languages/ and the graphics sets: every shipped file, in a subfolder or
// not, is brought up to date when the player's copy is an earlier shipped
// version of that same path, and kept otherwise; missing ones are copied.
TEST(DataUpgrade, UnchangedEarlierLanguagesAndSetsAreUpdatedAndEditedOnesKept)
{
    TempFolder root;
    const std::string data = root / "data";
    const std::string game = root / "game";
    struct File {
        const char* path;
        const char* shipped;  // now
        const char* mine;     // the player's copy; nullptr when missing
        const char* after;
    };
    const File files[] = {
        {"Languages/US/Language.dat", "english 2", "english 1", "english 2"},  // earlier: updated
        {"Languages/Fr/Language.dat", "french 2", "my french", "my french"},   // edited: kept
        {"Languages/Fr/Opening.bmp", "picture 2", "picture 1", "picture 2"},
        {"Languages/Fr/Editor.txt", "editor 1", nullptr, "editor 1"},  // missing: copied
        {"Woodcut.zbg", "set 2", "set 1", "set 2"},
        {"Moonlight.zbg", "moon 2", "set 1", "set 1"},  // another path's earlier bytes: kept
    };
    WriteTextFile(data + "/Zentrobox.lvl", "levels");
    for (const File& f : files) {
        WriteTextFile(data + "/" + f.path, f.shipped);
        if (f.mine)
            WriteTextFile(game + "/" + f.path, f.mine);
    }
    const Launcher::EarlierDataFile earlier[] = {
        {"Languages/US/Language.dat", VersionOf("english 1")},
        {"Languages/Fr/Language.dat", VersionOf("french 1")},
        {"Languages/Fr/Opening.bmp", VersionOf("picture 1")},
        {"Woodcut.zbg", VersionOf("set 1")},
    };
    ASSERT_TRUE(Launcher::PrepareGameFolder(data, game, earlier));
    for (const File& f : files)
        EXPECT_EQ(ReadTextFile(game + "/" + f.path), f.after) << f.path;
    // A second start changes nothing more.
    ASSERT_TRUE(Launcher::PrepareGameFolder(data, game, earlier));
    for (const File& f : files)
        EXPECT_EQ(ReadTextFile(game + "/" + f.path), f.after) << f.path;
}

int g_killAtStep = -1;
void KillAtStep(int step)
{
    if (step == g_killAtStep)
        _exit(0);  // no destructor runs: a kill -9 at that point
}

// Killed after the journal, between the level file's rename and the score
// file's, and after both: the next start completes the upgrade, so every
// result still sits on its own board.
TEST_F(SetUpgradeFolders, AKillBetweenTheRenamesIsCompletedAtTheNextStart)
{
    const Launcher::FileVersion earlier[] = {VersionOf(oldSet)};
    for (int step = 0; step <= 2; ++step) {
        SetUp();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_killAtStep = step;
            Orbwright::FileGroupCommit::SetStepHook(KillAtStep);
            Launcher::UpgradeLevelSet(data, game, earlier);
            _exit(9);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the hook stops it at step " << step;
        std::vector<std::string> problems;
        ASSERT_TRUE(Launcher::PrepareGameFolder(data, game, &problems));
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_EQ(ReadTextFile(game + "/Zentrobox.lvl"), newSet) << step;
        EXPECT_EQ(ReadTextFile(game + "/Zentrobox.hs"),
                  kEmpty + Score(20, 2, "ME") + Score(10, 1, "ME"))
            << "killed after step " << step;
        fs::remove_all(game);
    }
}

// The player's level file or score file that is no regular file, or is past
// the readers' limit (sparse: nothing is allocated): no upgrade, nothing
// written, and the problem says what the file is.
TEST_F(SetUpgradeFolders, FilesThatAreNoFileOrTooLargeStopTheUpgradeAndSayWhatTheyAre)
{
    const Launcher::FileVersion earlier[] = {VersionOf(oldSet)};
    auto sparse = [](off_t size) {
        return [size](const std::string& p) {
            WriteTextFile(p, "");
            ASSERT_EQ(truncate(p.c_str(), size), 0);
        };
    };
    struct Case {
        const char* what;
        const char* file;
        std::function<void(const std::string&)> make;
        const char* words;
    } cases[] = {
        {"FIFO level file", "Zentrobox.lvl", [](const std::string& p) { mkfifo(p.c_str(), 0644); },
         "is a named pipe (FIFO)"},
        {"/dev/zero level file", "Zentrobox.lvl",
         [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "is a device"},
        {"2 GiB level file", "Zentrobox.lvl", sparse(off_t(2) << 30),
         "is 2 GiB; a level file holds at most 65535 levels"},
        {"FIFO score file", "Zentrobox.hs", [](const std::string& p) { mkfifo(p.c_str(), 0644); },
         "is a named pipe (FIFO)"},
        {"folder score file", "Zentrobox.hs", [](const std::string& p) { fs::create_directory(p); },
         "is a folder"},
        {"3 GiB score file", "Zentrobox.hs", sparse(off_t(3) << 30),
         "is 3 GiB; a score file holds at most 65535 records"},
    };
    for (const Case& c : cases) {
        SetUp();
        const std::string odd = game + "/" + c.file;
        fs::remove(odd);
        c.make(odd);
        struct stat before {};
        ASSERT_EQ(lstat(odd.c_str(), &before), 0);
        std::vector<std::string> problems;
        EXPECT_FALSE(Launcher::UpgradeLevelSet(data, game, earlier, &problems)) << c.what;
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_NE(problems[0].find(c.words), std::string::npos) << c.what << ": " << problems[0];
        struct stat after {};
        ASSERT_EQ(lstat(odd.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_size, before.st_size) << c.what;
        if (std::string(c.file) == "Zentrobox.hs") {
            EXPECT_EQ(ReadTextFile(game + "/Zentrobox.lvl"), oldSet) << c.what;
        }
        EXPECT_FALSE(fs::exists(game + "/Zentrobox.hs.before-update")) << c.what;
        fs::remove_all(game);
    }
}

// Each upgrade keeps a backup of its own: an earlier backup is never
// overwritten.
TEST_F(SetUpgradeFolders, BackupsAreNumberedAndNeverOverwritten)
{
    const std::string middleSet = Level('b', "B") + Level('a', "A");
    WriteTextFile(data + "/Zentrobox.lvl", middleSet);
    const Launcher::FileVersion first[] = {VersionOf(oldSet)};
    ASSERT_TRUE(Launcher::UpgradeLevelSet(data, game, first));
    WriteTextFile(data + "/Zentrobox.lvl", newSet);
    const Launcher::FileVersion second[] = {VersionOf(middleSet)};
    ASSERT_TRUE(Launcher::UpgradeLevelSet(data, game, second));
    EXPECT_EQ(ReadTextFile(game + "/Zentrobox.hs.before-update"),
              Score(10, 1, "ME") + Score(20, 2, "ME"));
    EXPECT_EQ(ReadTextFile(game + "/Zentrobox.hs.before-update.2"),
              Score(20, 2, "ME") + Score(10, 1, "ME"));
    EXPECT_EQ(ReadTextFile(game + "/Zentrobox.hs"),
              kEmpty + Score(20, 2, "ME") + Score(10, 1, "ME"));
}

// A level file or score file that is a link leading out of the game folder
// is not written through; a link that stays inside is.
TEST_F(SetUpgradeFolders, NothingIsWrittenThroughALinkThatLeavesTheGameFolder)
{
    const Launcher::FileVersion earlier[] = {VersionOf(oldSet)};
    for (const char* file : {"Zentrobox.lvl", "Zentrobox.hs"}) {
        SetUp();
        const std::string outside = root / "outside/shared";
        fs::create_directories(root / "outside");
        fs::rename(game + "/" + file, outside);
        fs::create_symlink(outside, game + "/" + file);
        const std::string kept = ReadTextFile(outside);
        std::vector<std::string> problems;
        EXPECT_FALSE(Launcher::UpgradeLevelSet(data, game, earlier, &problems)) << file;
        ASSERT_EQ(problems.size(), 1u) << file;
        EXPECT_NE(problems[0].find("link that leads out of the game folder"), std::string::npos)
            << problems[0];
        EXPECT_EQ(ReadTextFile(outside), kept) << file;
        EXPECT_TRUE(fs::is_symlink(game + "/" + file)) << file;
        fs::remove_all(game);
        fs::remove_all(root / "outside");
    }
    SetUp();
    fs::rename(game + "/Zentrobox.lvl", game + "/mine.lvl");
    fs::create_symlink("mine.lvl", game + "/Zentrobox.lvl");
    EXPECT_TRUE(Launcher::UpgradeLevelSet(data, game, earlier));
    EXPECT_EQ(ReadTextFile(game + "/mine.lvl"), newSet);
}

}  // namespace

namespace {

void Age(const std::string& path, int seconds)
{
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

}  // namespace

// Temporaries left by killed writers go at the next start once they are a
// minute old; younger ones may belong to a copy still writing, and a
// recording's temporary is left for the game, which can save it.
TEST_F(SetUpgradeFolders, StaleTemporariesGoAtStartButNotYoungOnesOrRecordings)
{
    const std::string old[] = {"Zentrobox.hs.tmp-a1b2c3", "Zentrobox.lvl.tmp-Zz9Yy8",
                               "Marble.zbg.part-q1w2e3", ".Zentrobox.lvl.commit.tmp-abcdef"};
    const std::string kept[] = {"Zentrobox_0001.zpb.tmp-a1b2c3", "notes.txt",
                                "Zentrobox.hs.tmp-toolong7", "notes.txt.tmp-a1b2c3"};
    for (const std::string& name : old) {
        WriteTextFile(game + "/" + name, "stale");
        Age(game + "/" + name, 120);
    }
    for (const std::string& name : kept) {
        WriteTextFile(game + "/" + name, "keep");
        Age(game + "/" + name, 120);
    }
    WriteTextFile(game + "/Zentrobox.ghs.tmp-young1", "being written");
    fs::create_directories(game + "/Languages/Fr");
    WriteTextFile(game + "/Languages/Fr/Language.dat.part-x1y2z3", "stale");
    Age(game + "/Languages/Fr/Language.dat.part-x1y2z3", 120);
    fs::create_directories(data + "/Languages/Fr");
    WriteTextFile(data + "/Languages/Fr/Language.dat", "french");

    ASSERT_TRUE(Launcher::PrepareGameFolder(data, game));
    for (const std::string& name : old)
        EXPECT_FALSE(fs::exists(game + "/" + name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(game + "/" + name)) << name;
    EXPECT_TRUE(fs::exists(game + "/Zentrobox.ghs.tmp-young1"));
    EXPECT_FALSE(fs::exists(game + "/Languages/Fr/Language.dat.part-x1y2z3"));
    EXPECT_EQ(ReadTextFile(game + "/Languages/Fr/Language.dat"), "french");
}

// An unchanged earlier global score file belongs to the old order of
// levels too: it is replaced in the same commit, so a kill between any two
// renames leaves, after the next start, the new levels with the new global
// results.
TEST_F(SetUpgradeFolders, AnEarlierGlobalScoreFileIsPartOfTheSameCommit)
{
    const Launcher::FileVersion earlier[] = {VersionOf(oldSet)};
    const std::string oldGlobal = Score(9, 9, "ZBT") + Score(8, 8, "ZBT");
    const std::string newGlobal = Score(1, 0, "ZBT") + Score(8, 8, "ZBT") + Score(9, 9, "ZBT");
    const Launcher::FileVersion earlierGlobal[] = {VersionOf(oldGlobal)};
    for (int step = 0; step <= 3; ++step) {
        SetUp();
        WriteTextFile(data + "/Zentrobox.ghs", newGlobal);
        WriteTextFile(game + "/Zentrobox.ghs", oldGlobal);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_killAtStep = step;
            Orbwright::FileGroupCommit::SetStepHook(KillAtStep);
            Launcher::UpgradeLevelSet(data, game, earlier, nullptr, earlierGlobal);
            _exit(9);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the hook stops it at step " << step;
        ASSERT_EQ(Orbwright::FinishInterruptedCommit(game + "/Zentrobox.lvl"),
                  Orbwright::InterruptedCommit::Completed)
            << step;
        EXPECT_EQ(ReadTextFile(game + "/Zentrobox.lvl"), newSet) << step;
        EXPECT_EQ(ReadTextFile(game + "/Zentrobox.ghs"), newGlobal) << step;
        EXPECT_EQ(ReadTextFile(game + "/Zentrobox.hs"),
                  kEmpty + Score(20, 2, "ME") + Score(10, 1, "ME"))
            << step;
        fs::remove_all(game);
    }
}

// Settings text holding the remembered level (and one other value that must
// survive the move); `file` is RLLFilename, none when null.
std::string SettingsText(int level, const char* file = nullptr)
{
    Orbwright::SettingsTree tree;
    Orbwright::SettingsNode* opt = tree.Root().AddChild("OPT", Orbwright::SettingsKind::Section);
    opt->AddChild("Sound", Orbwright::SettingsKind::Int)->SetInt(0);
    Orbwright::SettingsNode* data = tree.Root().AddChild("DATA", Orbwright::SettingsKind::Section);
    if (file)
        data->AddChild("RLLFilename", Orbwright::SettingsKind::String)->SetString(file);
    data->AddChild("RLLLevel", Orbwright::SettingsKind::Int)->SetInt(level);
    return tree.FormatText();
}

int RememberedLevel(const std::string& path)
{
    Orbwright::SettingsTree tree;
    if (!tree.ParseText(ReadTextFile(path)))
        return -1;
    const Orbwright::SettingsNode* level = tree.Find("DATA.RLLLevel");
    const Orbwright::SettingsNode* sound = tree.Find("OPT.Sound");
    return level && sound && sound->IntValue() == 0 ? level->IntValue() : -2;
}

// The earlier set a, b, c, d became c (edited, same best score), x (new),
// a, d (edited, a new best score); b was cut. By the table: a's and c's
// results move, b's and d's stay in the backup only.
struct TableCase {
    std::string oldSet = Level('a', "A") + Level('b', "B") + Level('c', "C") + Level('d', "D");
    std::string newSet = Level('C', "C") + Level('x', "X") + Level('a', "A") + Level('D', "D");
    ZbGame::LevelMove moves[4] = {{3, ZbGame::LevelFate::Kept},
                                  {1, ZbGame::LevelFate::Cut},
                                  {1, ZbGame::LevelFate::Kept},
                                  {4, ZbGame::LevelFate::Rescored}};
    std::string scores =
        Score(10, 1, "ME") + Score(20, 2, "ME") + Score(30, 3, "ME") + Score(40, 4, "ME");
};

TEST(SetUpgrade, ByATableResultsOfKeptLevelsMoveAndCutOrRescoredOnesStayBehind)
{
    const TableCase t;
    EXPECT_EQ(Launcher::MoveScoreRecords(t.oldSet, t.scores, t.newSet, t.moves),
              Score(30, 3, "ME") + kEmpty + Score(10, 1, "ME"));
    // Without the table only the unchanged board a is found.
    EXPECT_EQ(Launcher::MoveScoreRecords(t.oldSet, t.scores, t.newSet),
              kEmpty + kEmpty + Score(10, 1, "ME"));
    const struct {
        int earlier, byTable, byBoard;
    } levels[] = {{1, 3, 3}, {2, 1, 0}, {3, 1, 0}, {4, 4, 0}, {5, 0, 0}, {0, 0, 0}, {-3, 0, 0}};
    for (const auto& c : levels) {
        EXPECT_EQ(Launcher::MovedLevelNumber(t.oldSet, t.newSet, c.earlier, t.moves), c.byTable)
            << c.earlier;
        EXPECT_EQ(Launcher::MovedLevelNumber(t.oldSet, t.newSet, c.earlier), c.byBoard)
            << c.earlier;
    }
}

class SetUpgradeByTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(root.Path());
        WriteTextFile(data + "/Zentrobox.lvl", t.newSet);
        WriteTextFile(game + "/Zentrobox.lvl", t.oldSet);
        WriteTextFile(game + "/Zentrobox.hs", t.scores);
    }
    bool Upgrade(std::vector<std::string>* problems = nullptr)
    {
        return Launcher::UpgradeLevelSet(data, game, earlier, problems, {}, sets, settings);
    }
    TableCase t;
    TempFolder root;
    std::string data = root / "data";
    std::string game = root / "game";
    std::string settings = root / "config/Settings.conf";
    Launcher::FileVersion earlier[1] = {VersionOf(t.oldSet)};
    Launcher::EarlierLevelSet sets[1] = {{earlier[0], t.moves}};
};

// The remembered level names the same level after the upgrade: moved by the
// table, to the nearest level left when its own was cut; a level file of the
// player's own keeps its number.
TEST_F(SetUpgradeByTable, TheRememberedLevelMovesWithItsLevel)
{
    const std::string levelPath = game + "/Zentrobox.lvl";
    const struct {
        const char* file;
        int before, after;
    } cases[] = {
        {nullptr, 1, 3},         {"Zentrobox.lvl", 1, 3}, {"Zentrobox.lvl", 2, 1},
        {"Zentrobox.lvl", 3, 1}, {"Zentrobox.lvl", 4, 4}, {levelPath.c_str(), 1, 3},
        {"Mine.lvl", 1, 1},      {"Zentrobox.lvl", 9, 9},
    };
    for (const auto& c : cases) {
        SetUp();
        WriteTextFile(settings, SettingsText(c.before, c.file));
        const std::string before = ReadTextFile(settings);
        ASSERT_TRUE(Upgrade()) << c.before;
        EXPECT_EQ(RememberedLevel(settings), c.after) << (c.file ? c.file : "-") << c.before;
        if (c.after == c.before) {
            EXPECT_EQ(ReadTextFile(settings), before) << "nothing to move, nothing written";
        }
        EXPECT_EQ(ReadTextFile(game + "/Zentrobox.hs"),
                  Score(30, 3, "ME") + kEmpty + Score(10, 1, "ME"));
        EXPECT_EQ(ReadTextFile(game + "/Zentrobox.hs.before-update"), t.scores);
    }
    // No settings file: the levels are brought up to date all the same.
    SetUp();
    EXPECT_TRUE(Upgrade());
    EXPECT_FALSE(fs::exists(settings));
}

// The settings file is part of the upgrade's one commit: killed after the
// journal or after any rename, the next start finds the levels, the
// results and the remembered level all moved.
TEST_F(SetUpgradeByTable, TheSettingsFileIsPartOfTheSameCommit)
{
    for (int step = 0; step <= 3; ++step) {
        SetUp();
        WriteTextFile(settings, SettingsText(2));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_killAtStep = step;
            Orbwright::FileGroupCommit::SetStepHook(KillAtStep);
            Upgrade();
            _exit(9);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the hook stops it at step " << step;
        ASSERT_EQ(Orbwright::FinishInterruptedCommit(game + "/Zentrobox.lvl"),
                  Orbwright::InterruptedCommit::Completed)
            << step;
        EXPECT_EQ(ReadTextFile(game + "/Zentrobox.lvl"), t.newSet) << step;
        EXPECT_EQ(ReadTextFile(game + "/Zentrobox.hs"),
                  Score(30, 3, "ME") + kEmpty + Score(10, 1, "ME"))
            << step;
        EXPECT_EQ(RememberedLevel(settings), 1) << step;
    }
}

// Another program keeps the settings locked: nothing is upgraded (the
// remembered level would name another level), and the player is told.
TEST_F(SetUpgradeByTable, ASettingsFileKeptLockedLeavesEverythingForALaterStart)
{
    WriteTextFile(settings, SettingsText(2));
    std::vector<std::string> problems;
    {
        const Orbwright::FileLock held(settings);
        ASSERT_TRUE(held.Held());
        EXPECT_FALSE(Upgrade(&problems));
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("locked"), std::string::npos) << problems[0];
    EXPECT_EQ(ReadTextFile(game + "/Zentrobox.lvl"), t.oldSet);
    EXPECT_EQ(ReadTextFile(game + "/Zentrobox.hs"), t.scores);
    EXPECT_FALSE(fs::exists(game + "/Zentrobox.hs.before-update"));
    EXPECT_EQ(RememberedLevel(settings), 2);
    EXPECT_TRUE(Upgrade());
    EXPECT_EQ(RememberedLevel(settings), 1);
}

// The shipped set over a player's copy of the 60-level set of 5.1.0 with a
// result on every level: a result lands only on a level whose par is the
// par it was made under, every board both sets hold unchanged keeps its
// result, and every earlier level's remembered level names a level of the
// new set.
TEST(SetUpgradeShipped, TheEarlierSixtyLevelSetMovesByTheShippedTable)
{
    TempFolder root;
    const std::string data = root / "data", game = root / "game";
    const std::string earlierLevels = ReadTextFile(ZB_EARLIER_LEVELS "/Zentrobox.lvl");
    const std::string earlierPars = ReadTextFile(ZB_EARLIER_LEVELS "/Zentrobox.ghs");
    const std::string shipped = ReadTextFile(ZB_RUN_DIR "/Zentrobox.lvl");
    const std::string shippedPars = ReadTextFile(ZB_RUN_DIR "/Zentrobox.ghs");
    ASSERT_EQ(earlierLevels.size(), 60 * sizeof(ZbGame::LevelRecord));
    ASSERT_TRUE(Launcher::IsOneOf(earlierLevels, Launcher::kEarlierLevelFiles));
    ASSERT_TRUE(Launcher::IsOneOf(earlierPars, Launcher::kEarlierGlobalScoreFiles));
    std::span<const ZbGame::LevelMove> table;
    for (const Launcher::EarlierLevelSet& set : Launcher::kEarlierLevelSets)
        if (Launcher::IsOneOf(earlierLevels, {&set.file, 1}))
            table = set.moves;
    ASSERT_EQ(table.size(), 60u);

    std::vector<LevelRecord> before, after;
    std::vector<ScoreRecord> oldPars, newPars;
    std::string tail;
    SplitLevelFile(earlierLevels, before, tail);
    SplitLevelFile(shipped, after, tail);
    SplitScoreFile(earlierPars, oldPars, tail);
    SplitScoreFile(shippedPars, newPars, tail);
    ASSERT_EQ(newPars.size(), after.size());

    // The player's results: the par of each level, marked as theirs.
    std::string results;
    for (ScoreRecord r : oldPars) {
        SetInitials(r, "ME");
        results.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    WriteTextFile(data + "/Zentrobox.lvl", shipped);
    WriteTextFile(data + "/Zentrobox.ghs", shippedPars);
    WriteTextFile(game + "/Zentrobox.lvl", earlierLevels);
    WriteTextFile(game + "/Zentrobox.ghs", earlierPars);
    WriteTextFile(game + "/Zentrobox.hs", results);
    if (earlierLevels == shipped)
        GTEST_SKIP() << "the shipped set is still the earlier one";
    ASSERT_TRUE(Launcher::UpgradeLevelSet(data, game, Launcher::kEarlierLevelFiles, nullptr,
                                          Launcher::kEarlierGlobalScoreFiles,
                                          Launcher::kEarlierLevelSets));
    EXPECT_EQ(ReadTextFile(game + "/Zentrobox.ghs"), shippedPars);
    std::vector<ScoreRecord> moved;
    SplitScoreFile(ReadTextFile(game + "/Zentrobox.hs"), moved, tail);
    moved.resize(after.size(), ScoreRecord{});
    for (size_t j = 0; j < after.size(); ++j) {
        if (IsSolved(moved[j])) {
            EXPECT_EQ(moved[j].moves, newPars[j].moves) << "level " << j + 1;
            EXPECT_EQ(moved[j].shots, newPars[j].shots) << "level " << j + 1;
            EXPECT_EQ(InitialsText(moved[j]), "ME");
        }
        for (size_t i = 0; i < before.size(); ++i) {
            if (std::memcmp(before[i].board, after[j].board, sizeof after[j].board) == 0 &&
                oldPars[i].moves == newPars[j].moves && oldPars[i].shots == newPars[j].shots) {
                EXPECT_TRUE(IsSolved(moved[j])) << "level " << j + 1 << " was level " << i + 1;
            }
        }
    }
    for (int level = 1; level <= 60; ++level) {
        const int to = Launcher::MovedLevelNumber(earlierLevels, shipped, level, table);
        ASSERT_GE(to, 1) << level;
        ASSERT_LE(size_t(to), after.size()) << level;
    }
}

// The 5.1.0 global score file next to a level file the player changed
// stays: its pars follow that file's order, not the new set's. Next to the
// shipped set it is brought up to date.
TEST(SetUpgradeShipped, AnEarlierGlobalScoreFileFollowsOnlyTheShippedLevels)
{
    TempFolder root;
    const std::string data = root / "data", game = root / "game";
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    const std::string earlierLevels = ReadTextFile(ZB_EARLIER_LEVELS "/Zentrobox.lvl");
    const std::string earlierPars = ReadTextFile(ZB_EARLIER_LEVELS "/Zentrobox.ghs");
    const std::string shipped = ReadTextFile(ZB_RUN_DIR "/Zentrobox.lvl");
    const std::string shippedPars = ReadTextFile(ZB_RUN_DIR "/Zentrobox.ghs");
    if (earlierPars == shippedPars)
        GTEST_SKIP() << "the shipped pars are still the earlier ones";
    WriteTextFile(data + "/Zentrobox.lvl", shipped);
    WriteTextFile(data + "/Zentrobox.ghs", shippedPars);
    std::string edited = earlierLevels;
    edited[256] ^= 1;  // a letter of the first level's name
    const struct {
        std::string levels, pars;
    } cases[] = {{edited, earlierPars}, {shipped, shippedPars}};
    for (const auto& c : cases) {
        fs::remove_all(game);
        WriteTextFile(game + "/Zentrobox.lvl", c.levels == shipped ? shipped : edited);
        WriteTextFile(game + "/Zentrobox.ghs", earlierPars);
        ASSERT_TRUE(Launcher::PrepareGameFolder(data, game));
        EXPECT_EQ(ReadTextFile(game + "/Zentrobox.lvl"), c.levels);
        EXPECT_EQ(ReadTextFile(game + "/Zentrobox.ghs"), c.pars);
    }
}

// A player's copy of the 40-level set of 5.0.0 goes through the 5.1.0
// table: a result moves exactly when its board is a 5.1.0 board whose level
// the new set keeps at the same par, and every remembered level names a
// level of the new set.
TEST(SetUpgradeShipped, TheFortyLevelSetOf500GoesThroughThe510Table)
{
    TempFolder root;
    const std::string data = root / "data", game = root / "game";
    const std::string older = ReadTextFile(ZB_EARLIER_LEVELS "/../5.0.0/Zentrobox.lvl");
    const std::string earlier = ReadTextFile(ZB_EARLIER_LEVELS "/Zentrobox.lvl");
    const std::string shipped = ReadTextFile(ZB_RUN_DIR "/Zentrobox.lvl");
    ASSERT_TRUE(Launcher::IsOneOf(older, Launcher::kEarlierLevelFiles));
    std::span<const ZbGame::LevelMove> olderMoves, earlierMoves;
    for (const Launcher::EarlierLevelSet& set : Launcher::kEarlierLevelSets) {
        if (Launcher::IsOneOf(older, {&set.file, 1}))
            olderMoves = set.moves;
        if (Launcher::IsOneOf(earlier, {&set.file, 1}))
            earlierMoves = set.moves;
    }
    std::vector<LevelRecord> before, middle, after;
    std::string tail;
    SplitLevelFile(older, before, tail);
    SplitLevelFile(earlier, middle, tail);
    SplitLevelFile(shipped, after, tail);
    ASSERT_EQ(before.size(), 40u);
    ASSERT_EQ(olderMoves.size(), before.size());
    ASSERT_EQ(earlierMoves.size(), middle.size());

    std::string results;  // level i's result: i + 1 moves, a mark of its own
    for (size_t i = 0; i < before.size(); ++i)
        results += Score(uint16_t(i + 1), 0, "ME");
    WriteTextFile(data + "/Zentrobox.lvl", shipped);
    WriteTextFile(game + "/Zentrobox.lvl", older);
    WriteTextFile(game + "/Zentrobox.hs", results);
    ASSERT_TRUE(Launcher::UpgradeLevelSet(data, game, Launcher::kEarlierLevelFiles, nullptr, {},
                                          Launcher::kEarlierLevelSets));
    std::vector<ScoreRecord> moved;
    SplitScoreFile(ReadTextFile(game + "/Zentrobox.hs"), moved, tail);
    moved.resize(after.size(), ScoreRecord{});
    std::vector<int> expected(after.size(), 0);
    for (size_t i = 0; i < before.size(); ++i) {
        for (size_t j = 0; j < middle.size(); ++j) {
            if (std::memcmp(before[i].board, middle[j].board, sizeof middle[j].board) == 0) {
                if (earlierMoves[j].fate == ZbGame::LevelFate::Kept)
                    expected[earlierMoves[j].level - 1] = int(i + 1);
                break;
            }
        }
    }
    for (size_t k = 0; k < after.size(); ++k)
        EXPECT_EQ(int(moved[k].moves), expected[k]) << "level " << k + 1;
    for (int level = 1; level <= 40; ++level) {
        const int to = Launcher::MovedLevelNumber(older, shipped, level, olderMoves);
        EXPECT_GE(to, 1) << level;
        EXPECT_LE(size_t(to), after.size()) << level;
    }
}
