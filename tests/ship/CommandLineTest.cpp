// Both programs answer --help and --version, refuse anything else with
// status 2, and refuse to start without a display (status 1, one line on
// stderr) instead of running unseen. None of these cases opens a window.
#include "RunProgram.h"
#include "framework/core/DisplayCheck.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct Program {
    const char* name;
    const char* path;
};
const Program kPrograms[] = {{"zentrobox", ZB_LAUNCHER_PATH}, {"zentrobox-game", ZB_GAME_PATH}};

struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string outputStart;  // with the program's name for %
};
const Case kCases[] = {
    {{"--help"}, 0, "Usage: % [--help | --version]\n"},
    {{"--version"}, 0, "% " ZB_VERSION "\n"},
    {{"--level", "x.lvl"}, 2, "%: unknown option '--level'\nTry '% --help'.\n"},
    {{"-h"}, 2, "%: unknown option '-h'\n"},
    {{"Zentrobox.lvl"}, 2, "%: unexpected argument 'Zentrobox.lvl'\n"},
};

std::string WithName(std::string text, const std::string& name)
{
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + name.size()))
        text.replace(at, 1, name);
    return text;
}

}  // namespace

TEST(CommandLine, BothProgramsAnswerHelpAndVersionAndRefuseTheRest)
{
    TempFolder home;
    for (const Program& program : kPrograms)
        for (const Case& c : kCases) {
            std::vector<std::string> argv = {program.path};
            argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
            // A display is named, so only the command line can stop them.
            const ProgramResult result =
                RunProgram(argv, {"HOME=" + home.Path(), "PATH=/usr/bin:/bin", "DISPLAY=:zb-test"},
                           home.Path());
            const std::string expected = WithName(c.outputStart, program.name);
            EXPECT_EQ(result.exitCode, c.exitCode) << program.name << " " << c.arguments[0];
            EXPECT_EQ(result.output.substr(0, expected.size()), expected)
                << program.name << " " << c.arguments[0];
        }
    // Nothing was prepared or written: no game folder, no settings.
    EXPECT_TRUE(fs::is_empty(home.Path()));
}

TEST(CommandLine, WithoutADisplayBothProgramsSaySoAndEndWithStatusOne)
{
    // No DISPLAY, no WAYLAND_DISPLAY, no SDL_VIDEODRIVER; and a DISPLAY that
    // names no server, where SDL could start only its offscreen driver.
    for (const char* display : {"", "DISPLAY=:zb-no-such-server"})
        for (const Program& program : kPrograms) {
            TempFolder home;
            // Under LeakSanitizer, SDL's failed X11 start leaves its libraries'
            // allocations behind, which the window tests' list names.
            std::vector<std::string> env = {"HOME=" + home.Path(), "PATH=/usr/bin:/bin",
                                            "SDL_AUDIODRIVER=dummy",
                                            "XDG_RUNTIME_DIR=" + home.Path(),
                                            std::string("LSAN_OPTIONS=suppressions=") +
                                                ZB_LSAN_SUPPRESSIONS + ":print_suppressions=0"};
            if (*display)
                env.push_back(display);
            const bool launcherWithDisplay = *display && std::string(program.name) == "zentrobox";
            if (launcherWithDisplay)
                continue;  // the launcher only sees that a display is named; the game decides
            const ProgramResult result = RunProgram({program.path}, env, home.Path());
            EXPECT_EQ(result.exitCode, 1) << program.name << " " << display << "\n"
                                          << result.output;
            const std::string line =
                std::string(program.name) + ": no display to show the game on (";
            // That one line and nothing else.
            EXPECT_EQ(result.output.rfind(line, 0), 0u) << program.name << " " << display << "\n"
                                                        << result.output;
            EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1)
                << result.output;
        }
}

TEST(CommandLine, ADriverThatShowsNothingServesOnlyWhenAskedForByName)
{
    struct DriverCase {
        const char* driver;
        const char* asked;  // SDL_VIDEODRIVER, nullptr when unset
        bool accepted;
    };
    const DriverCase cases[] = {
        {"x11", nullptr, true},           {"wayland", nullptr, true},
        {"offscreen", nullptr, false},    {"dummy", nullptr, false},
        {"offscreen", "offscreen", true}, {"dummy", "x11,dummy", true},
        {"dummy", "offscreen", false},    {"offscreen", "offscreenx", false},
        {"x11", "wayland", true},
    };
    for (const DriverCase& c : cases) {
        if (c.asked)
            setenv("SDL_VIDEODRIVER", c.asked, 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        EXPECT_EQ(Orbwright::VideoDriverAccepted(c.driver), c.accepted)
            << c.driver << " with SDL_VIDEODRIVER=" << (c.asked ? c.asked : "(unset)");
    }
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(Orbwright::VideoDriverAccepted(nullptr));
}
