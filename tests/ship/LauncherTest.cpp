// The launcher run as the player runs it: from a fake install tree, with an
// empty home, from some other working folder. The fake game is a script
// that writes down its working folder and argument count.
#include "RunProgram.h"
#include "TempFolder.h"
#include "tests/io/SmallDisk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

const char* const kRecordVariable = "ZB_FAKE_GAME_RECORD";

std::string FakeGameScript(const std::string& tag)
{
    return "#!/bin/sh\n"
           "{ pwd; echo \"$#\"; echo " +
           tag + "; } > \"$" + kRecordVariable +
           ".tmp\"\n"
           "mv \"$" +
           kRecordVariable + ".tmp\" \"$" + kRecordVariable + "\"\n";
}

void WriteExecutable(const std::string& path, const std::string& text)
{
    WriteTextFile(path, text);
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// Waits for the fake game's record; "" if it never came.
std::string AwaitRecord(const std::string& path, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (fs::exists(path))
            return ReadTextFile(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
}

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(root.Path().empty());
        // The launcher is copied, not linked: it finds the game next to its
        // own file, and /proc/self/exe would see through a link.
        fs::create_directories(root / "prefix/bin");
        fs::copy_file(ZB_LAUNCHER_PATH, launcher);
        WriteTextFile(data + "/Zentrobox.lvl", "shipped levels");
        WriteTextFile(data + "/Zentrobox.ghs", "shipped par");
        WriteTextFile(data + "/Languages/US/Language.dat", "shipped english");
        WriteTextFile(data + "/Languages/Fr/Language.dat", "shipped french");
        WriteTextFile(data + "/Languages/Fr/Opening.bmp", "shipped picture");
        WriteTextFile(data + "/Marble.zbg", "shipped set");
        WriteTextFile(data + "/README", "not a game file");
        fs::create_directories(home);
        fs::create_directories(elsewhere);
        // Decoys: a game on PATH and one in the working folder must not run.
        WriteExecutable(root / "path/zentrobox-game", FakeGameScript("decoy-path"));
        WriteExecutable(elsewhere + "/zentrobox-game", FakeGameScript("decoy-cwd"));
    }

    void InstallGame()
    {
        WriteExecutable(root / "prefix/bin/zentrobox-game", FakeGameScript("game"));
    }

    ProgramResult RunLauncher(const std::vector<std::string>& extraEnv)
    {
        // The stand-in game opens no window; the launcher only asks that a
        // display be named.
        std::vector<std::string> env = {
            "HOME=" + home, "PATH=" + (root / "path") + ":/usr/bin:/bin", "DISPLAY=:zb-test",
            std::string(kRecordVariable) + "=" + record};
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        return RunProgram({launcher}, env, elsewhere);
    }

    TempFolder root;
    std::string launcher = root / "prefix/bin/zentrobox";
    std::string data = root / "prefix/share/zentrobox";
    std::string home = root / "home";
    std::string elsewhere = root / "elsewhere";
    std::string record = root / "record.txt";
};

}  // namespace

TEST_F(LauncherTest, FirstStartFillsTheDefaultGameFolderAndStartsTheGameThere)
{
    InstallGame();
    const ProgramResult result = RunLauncher({});
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "");

    const std::string folder = home + "/.local/share/Quillmarsh/Zentrobox";
    EXPECT_EQ(ReadTextFile(folder + "/Zentrobox.lvl"), "shipped levels");
    EXPECT_EQ(ReadTextFile(folder + "/Zentrobox.ghs"), "shipped par");
    EXPECT_EQ(ReadTextFile(folder + "/Languages/US/Language.dat"), "shipped english");
    EXPECT_EQ(ReadTextFile(folder + "/Languages/Fr/Language.dat"), "shipped french");
    EXPECT_EQ(ReadTextFile(folder + "/Languages/Fr/Opening.bmp"), "shipped picture");
    EXPECT_EQ(ReadTextFile(folder + "/Marble.zbg"), "shipped set");
    EXPECT_FALSE(fs::exists(folder + "/README"));

    // Working folder, no arguments forwarded, and the game next to the launcher.
    const std::string seen = AwaitRecord(record, std::chrono::seconds(10));
    EXPECT_EQ(seen, fs::canonical(folder).string() + "\n0\ngame\n");
}

TEST_F(LauncherTest, ThePlayersOwnFilesAreNeverOverwritten)
{
    InstallGame();
    const std::string folder = root / "xdg-data/Quillmarsh/Zentrobox";
    WriteTextFile(folder + "/Zentrobox.lvl", "my edited levels");
    WriteTextFile(folder + "/Zentrobox.ghs", "newer scores I fetched");
    WriteTextFile(folder + "/Languages/US/Language.dat", "my translation");
    WriteTextFile(folder + "/Marble.zbg", "my set");

    const ProgramResult result = RunLauncher({"XDG_DATA_HOME=" + (root / "xdg-data")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(ReadTextFile(folder + "/Zentrobox.lvl"), "my edited levels");
    EXPECT_EQ(ReadTextFile(folder + "/Zentrobox.ghs"), "newer scores I fetched");
    EXPECT_EQ(ReadTextFile(folder + "/Languages/US/Language.dat"), "my translation");
    EXPECT_EQ(ReadTextFile(folder + "/Marble.zbg"), "my set");
    // What was missing is still filled in, and no temporary copies remain.
    EXPECT_EQ(ReadTextFile(folder + "/Languages/Fr/Language.dat"), "shipped french");
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".part-"), std::string::npos) << entry.path();
    EXPECT_FALSE(fs::exists(home + "/.local"));

    EXPECT_EQ(AwaitRecord(record, std::chrono::seconds(10)),
              fs::canonical(folder).string() + "\n0\ngame\n");
}

TEST_F(LauncherTest, WithoutTheGameItStartsNothingAndSaysNothing)
{
    const ProgramResult result = RunLauncher({});
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(AwaitRecord(record, std::chrono::milliseconds(500)), "");
    // The folder is ready for when the game is there.
    EXPECT_TRUE(fs::exists(home + "/.local/share/Quillmarsh/Zentrobox/Zentrobox.lvl"));
}

// A game folder on a full disk or a read-only one: the launcher says what
// went wrong (on standard error here, with no display), and starts the
// game only when its level file could be put in place.
TEST_F(LauncherTest, AFullOrReadOnlyFolderIsToldAndNoGameStartsWithoutLevels)
{
    InstallGame();
    WriteTextFile(data + "/Zentrobox.lvl", std::string(200 * 1024, 'L'));
    struct Case {
        const char* what;
        bool readOnly;
        const char* words;
    } cases[] = {
        {"full disk", false, "the disk is full"},
        {"read-only folder", true, "the folder is read-only, or you may not write there"},
    };
    for (const Case& c : cases) {
        SmallDisk disk(64);
        if (!disk.Mounted())
            GTEST_SKIP() << "needs root to mount a small file system";
        if (c.readOnly) {
            ASSERT_TRUE(disk.MakeReadOnly());
        }
        fs::remove(record);
        const ProgramResult result = RunLauncher({"XDG_DATA_HOME=" + disk.Path()});
        ASSERT_TRUE(result.started) << c.what;
        EXPECT_EQ(result.exitCode, 1) << c.what;
        EXPECT_NE(result.output.find(c.words), std::string::npos)
            << c.what << ": " << result.output;
        EXPECT_NE(result.output.find("not started"), std::string::npos)
            << c.what << ": " << result.output;
        EXPECT_EQ(AwaitRecord(record, std::chrono::milliseconds(300)), "") << c.what;
    }
}
