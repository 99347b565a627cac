// `cmake --install` into a temporary prefix, then the installed tree is
// checked the way a desktop and a player see it: the layout, the desktop
// entry and AppStream data under their validators, the icon, and the
// installed launcher run from elsewhere with an empty home.
#include "RunProgram.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Installs the build once per test process into a temporary prefix, then inspects the files there
// or runs the installed programs. The suite setup keeps the prefix, the output of cmake and its
// success in static members, and the setup of each test stops it if the install failed. Tests
// reach the tree through Installed, which turns a path relative to the prefix into a full one.
// Optional tools and build products lead to a skip or a narrower check instead of a failure.
const std::string kAppId = "net.quillmarsh.Zentrobox";
// bin/, or games/ in Debian's package build.
const std::string kGames = ZB_INSTALL_GAMESDIR;

// A path that does not exist gives false, because the error code overload does not throw. Links
// are followed, and only the owner's execute bit is looked at.
bool IsExecutableFile(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return fs::is_regular_file(status) &&
           (status.permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// Searches fixed folders in this order, whatever PATH says. An empty result means the tool is not
// installed, which the callers turn into a skip.
std::string FindTool(const std::string& name)
{
    for (const char* folder : {"/usr/bin", "/bin", "/usr/local/bin"})
        if (IsExecutableFile(std::string(folder) + "/" + name))
            return std::string(folder) + "/" + name;
    return {};
}

// Width and height from a PNG's IHDR chunk; 0 when it is not a PNG.
std::pair<unsigned, unsigned> PngSize(const std::string& path)
{
    const std::string bytes = ReadTextFile(path);
    // A PNG opens with an 8-byte signature, then the length (4 bytes) and type (4 bytes) of its
    // first chunk. IHDR therefore stands at 12, the width at 16 and the height at 20, and 24 bytes
    // are the least that hold both.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // PNG numbers have their high byte first: 00 00 01 00 gives 256. The cast to unsigned char
    // keeps bytes from 0x80 up from being sign-extended into the value.
    auto be32 = [&](size_t at) {
        unsigned value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {be32(16), be32(20)};
}

// Shares one installed tree among the tests, since installing for each of them would repeat the
// same work. A change that a test makes to the tree stays for the rest of the process.
class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix_ = new TempFolder;
        // DESTDIR is taken out of the environment because cmake puts it in front of the prefix,
        // which would send the files to another place.
        const ProgramResult install =
            RunProgram({ZB_CMAKE_COMMAND, "--install", ZB_BUILD_DIR, "--prefix", prefix_->Path()},
                       EnvironmentWith({"DESTDIR"}, {}), "");
        installOutput_ = new std::string(install.output);
        // Only noted here; SetUp turns a failure into a failed assertion in each test and shows
        // the output of cmake.
        installed_ = install.exitCode == 0;
    }
    static void TearDownTestSuite()
    {
        delete prefix_;
        delete installOutput_;
    }
    void SetUp() override { ASSERT_TRUE(installed_) << *installOutput_; }

    static std::string Installed(const std::string& relative) { return *prefix_ / relative; }

    static TempFolder* prefix_;
    static std::string* installOutput_;
    static bool installed_;
};

TempFolder* InstallTest::prefix_ = nullptr;
std::string* InstallTest::installOutput_ = nullptr;
bool InstallTest::installed_ = false;

}  // namespace

TEST_F(InstallTest, ProgramsGoToBinAndTheHelperToLibexec)
{
    EXPECT_TRUE(IsExecutableFile(Installed(kGames + "/zentrobox")));
    // The game is checked only if the build produced it, while the launcher and the crash helper
    // are required.
    if (fs::exists(std::string(ZB_RUN_DIR) + "/zentrobox-game")) {
        EXPECT_TRUE(IsExecutableFile(Installed(kGames + "/zentrobox-game")));
    }
    EXPECT_TRUE(IsExecutableFile(Installed("libexec/zentrobox/zentrobox-crash-helper")));
}

TEST_F(InstallTest, TheGameDataOfTheRunFolderIsShipped)
{
    // Whatever the build laid out of the level file, languages and graphics
    // sets is in the shared data folder, file for file.
    const fs::path run = ZB_RUN_DIR;
    // Counts the files compared, so that a run folder without game data ends as a skip and not as
    // an empty success.
    size_t checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(run)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), run);
        // The first path component selects the whole language tree: "Languages/US/Language.dat"
        // gives "Languages". Graphics sets count only directly in the run folder, where the parent
        // path is empty.
        const std::string first = relative.begin()->string();
        const bool shipped = relative == "Zentrobox.lvl" || relative == "Zentrobox.ghs" ||
                             first == "Languages" ||
                             (relative.parent_path().empty() && relative.extension() == ".zbg");
        if (!shipped)
            continue;
        const fs::path copy = fs::path(Installed("share/zentrobox")) / relative;
        EXPECT_TRUE(fs::exists(copy)) << copy;
        EXPECT_EQ(ReadTextFile(copy.string()), ReadTextFile(entry.path().string())) << copy;
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "the run folder holds no game data yet";
}

TEST_F(InstallTest, TheDesktopEntryIsValidAndStartsTheLauncher)
{
    const std::string entry = Installed("share/applications/" + kAppId + ".desktop");
    ASSERT_TRUE(fs::exists(entry));
    const std::string text = ReadTextFile(entry);
    // The launcher by its full path: its folder need not be on the desktop's PATH.
    EXPECT_NE(text.find("\nExec=" + Installed(kGames + "/zentrobox") + "\n"), std::string::npos);
    // The line breaks on both sides make this a match of the whole line, so neither a longer key
    // nor a longer value passes. Desktops use this key to match a window to its entry.
    EXPECT_NE(text.find("\nStartupWMClass=" + kAppId + "\n"), std::string::npos);
    EXPECT_NE(text.find("\nIcon=" + kAppId + "\n"), std::string::npos);
    EXPECT_NE(text.find("\nCategories=Game;LogicGame;\n"), std::string::npos);
    EXPECT_NE(text.find("\nName[fr]="), std::string::npos);
    EXPECT_NE(text.find("\nComment[fr]="), std::string::npos);

    // The checks above need no tool and come first, so they count even where the validator is
    // absent.
    const std::string validator = FindTool("desktop-file-validate");
    if (validator.empty())
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    const ProgramResult check = RunProgram({validator, entry}, EnvironmentWith({}, {}), "");
    EXPECT_EQ(check.exitCode, 0) << check.output;
    // The validator can print warnings and still end with status 0, so its output has to be empty
    // as well.
    EXPECT_EQ(check.output, "");
}

TEST_F(InstallTest, TheAppStreamDataIsValid)
{
    const std::string metainfo = Installed("share/metainfo/" + kAppId + ".metainfo.xml");
    ASSERT_TRUE(fs::exists(metainfo));
    const std::string validator = FindTool("appstreamcli");
    if (validator.empty())
        GTEST_SKIP() << "appstreamcli is not installed (package appstream)";
    // With --no-net the result does not depend on whether the addresses in the file can be
    // reached.
    const ProgramResult check =
        RunProgram({validator, "validate", "--no-net", metainfo}, EnvironmentWith({}, {}), "");
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST_F(InstallTest, TheIconIsThereInEverySize)
{
    for (unsigned size : {16u, 24u, 32u, 48u, 64u, 128u, 256u}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const std::string icon =
            Installed("share/icons/hicolor/" + dim + "/apps/" + kAppId + ".png");
        // The pixels must agree with the folder's name. A file that is not a PNG yields 0 by 0 and
        // fails here too.
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
}

TEST_F(InstallTest, TheInstalledLauncherPreparesTheGameFolderFromAnywhere)
{
    // The real game would open a window: the launcher is tried first without
    // a game, then with a stand-in that writes down where it was started.
    TempFolder player;
    const std::string home = player / "home";
    const std::string elsewhere = player / "elsewhere";
    fs::create_directories(home);
    fs::create_directories(elsewhere);
    const std::string game = Installed(kGames + "/zentrobox-game");
    // With no game to start, the launcher must still prepare the folder and end quietly with
    // status 0.
    fs::remove(game);
    // XDG_DATA_HOME is left unset so that the data folder falls back to .local/share under the
    // temporary home.
    const std::vector<std::string> env =
        EnvironmentWith({"HOME", "XDG_DATA_HOME", "ZB_GAME_RECORD", "DISPLAY"},
                        {"HOME=" + home, "ZB_GAME_RECORD=" + (player / "record"),
                         "DISPLAY=:zb-test"});  // named only: no window opens

    const ProgramResult quiet = RunProgram({Installed(kGames + "/zentrobox")}, env, elsewhere);
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.output, "");
    const std::string folder = home + "/.local/share/Quillmarsh/Zentrobox";
    EXPECT_TRUE(fs::is_directory(folder));
    if (fs::exists(Installed("share/zentrobox/Zentrobox.lvl"))) {
        EXPECT_EQ(ReadTextFile(folder + "/Zentrobox.lvl"),
                  ReadTextFile(Installed("share/zentrobox/Zentrobox.lvl")));
    }
    if (fs::exists(Installed("share/zentrobox/Zentrobox.ghs"))) {
        EXPECT_EQ(ReadTextFile(folder + "/Zentrobox.ghs"),
                  ReadTextFile(Installed("share/zentrobox/Zentrobox.ghs")));
    }
    if (fs::exists(Installed("share/zentrobox/Languages/US/Language.dat"))) {
        EXPECT_TRUE(fs::exists(folder + "/Languages/US/Language.dat"));
    }
    // No record may exist yet, or the wait further down would be satisfied by an old one.
    EXPECT_FALSE(fs::exists(player / "record"));

    // The script writes to a temporary name and then renames it, so the record appears only when
    // complete and the loop below cannot read half a line.
    WriteTextFile(game, "#!/bin/sh\npwd > \"$ZB_GAME_RECORD.tmp\" && mv \"$ZB_GAME_RECORD.tmp\" "
                        "\"$ZB_GAME_RECORD\"\n");
    fs::permissions(game, fs::perms::owner_all);
    const ProgramResult started = RunProgram({Installed(kGames + "/zentrobox")}, env, elsewhere);
    EXPECT_EQ(started.exitCode, 0);
    EXPECT_EQ(started.output, "");
    // The launcher may end before the script has written its record, so the test looks every 20 ms
    // for at most 10 seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(player / "record") && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The folder is made canonical so that links in the temporary path do not matter; the line
    // break is the one pwd prints.
    EXPECT_EQ(ReadTextFile(player / "record"), fs::canonical(folder).string() + "\n");
}

TEST_F(InstallTest, TheInstalledGameStartedByHandPlaysInThePlayersFolder)
{
    if (!IsExecutableFile(Installed(kGames + "/zentrobox-game")) ||
        !fs::exists(Installed("share/zentrobox/Zentrobox.lvl")))
        GTEST_SKIP() << "the game or its level file was not built";
    // A display that names no server: the game prepares its folder, then
    // finds that SDL could start only a driver that shows nothing and ends.
    for (const bool withLevelFile : {false, true}) {
        // A new home for each round, so the level file copied in the first cannot be found in the
        // second.
        TempFolder player;
        const std::string home = player / "home";
        const std::string here = player / "here";
        fs::create_directories(home);
        fs::create_directories(here);
        if (withLevelFile)
            WriteTextFile(here + "/Mine.lvl", std::string(576, '\0'));
        const ProgramResult result =
            RunProgram({Installed(kGames + "/zentrobox-game")},
                       {"HOME=" + home, "PATH=/usr/bin:/bin", "DISPLAY=:zb-no-such-server",
                        "SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + home},
                       here);
        // Status 1 is the expected end without a usable display; the folder checks below show what
        // was done before it.
        EXPECT_EQ(result.exitCode, 1) << result.output;
        const std::string folder = home + "/.local/share/Quillmarsh/Zentrobox";
        if (withLevelFile) {
            EXPECT_FALSE(fs::exists(folder + "/Zentrobox.lvl"))
                << "a folder with a level file stays";
        } else {
            EXPECT_EQ(ReadTextFile(folder + "/Zentrobox.lvl"),
                      ReadTextFile(Installed("share/zentrobox/Zentrobox.lvl")));
        }
        // In both rounds the folder the game was started from gets no copy of the shipped level
        // file.
        EXPECT_FALSE(fs::exists(here + "/Zentrobox.lvl"));
    }
}

TEST_F(InstallTest, TheAppStreamReleasesAreTheVersionsOfTheChangeLog)
{
    const std::string news = Installed("share/zentrobox/doc/NEWS");
    if (!fs::exists(news))
        GTEST_SKIP() << "the manual and change log were not built";
    // A version heading of NEWS is a line that is a version number alone.
    std::vector<std::string> inNews;
    // A line "1.2.3" counts, "1.2.3 beta" does not; trailing white space is allowed.
    const std::regex heading(R"(^(\d+\.\d+\.\d+)\s*$)");
    std::istringstream newsLines(ReadTextFile(news));
    for (std::string line; std::getline(newsLines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, heading))
            inNews.push_back(match[1]);
    }
    std::vector<std::string> inMetainfo;
    // Kept in a named string because the regex iterators point into it while the loop runs.
    const std::string metainfo =
        ReadTextFile(Installed("share/metainfo/" + kAppId + ".metainfo.xml"));
    const std::regex release("<release version=\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(metainfo.begin(), metainfo.end(), release);
         it != std::sregex_iterator(); ++it)
        inMetainfo.push_back((*it)[1]);
    // Without this, two empty lists would compare equal and the test would pass on nothing.
    EXPECT_FALSE(inNews.empty());
    // Compares the order as well as the versions, so both files must list their releases in the
    // same sequence.
    EXPECT_EQ(inMetainfo, inNews);
}
