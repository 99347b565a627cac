// A player's copy of the shipped level set brought up to date: only an
// unchanged earlier copy is replaced, and the results move with their boards.
#include "TempFolder.h"
#include "game/GameTypes.h"
#include "launcher/GameFolder.h"
#include "launcher/SetUpgrade.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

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

}  // namespace
