// The game's flags decide and the menu only shows them: the game runs on a
// host whose menu keeps no marks and answers nothing, and every switch still
// goes both ways.
#include "GameFixture.h"

#include <functional>
#include "framework/ui/UiConstants.h"

using namespace ZbGame;

namespace {

// A host with no menu at all: marks and greys go nowhere, nothing reads back.
class MenulessHost : public FakeHost {
public:
    // The map is emptied after the base constructor has run, and the two empty overrides below
    // keep anything from being stored later, so code that took its state back from the menu would
    // find nothing here.
    explicit MenulessHost(CZbox* game) : FakeHost(game) { menu.clear(); }
    void CheckMenuItem(int, bool) override {}
    void EnableMenuItem(int, bool) override {}
};

class MenuMirrorTest : public ::testing::Test {
protected:
    MenuMirrorTest() : host(&game)
    {
        levelPath = folder.Path("set.lvl");
        // Ten empty rows put the tank at (0,10), with free cells above it.
        const std::vector<std::string> open = {"", "", "", "", "", "", "", "", "", "", "@"};
        WriteLevels(levelPath, {MakeLevel(open, "One"), MakeLevel(open, "Two")});
        // The path must be in the settings before StartGame, since JumpToLevel below is given only
        // a level number and no file.
        host.SetSetting("DATA", "RLLFilename", levelPath);
        game.StartGame();
        game.JumpToLevel(1, true);
    }

    // Members are built in this order and torn down in reverse: the game exists before the host
    // takes its address, and the folder outlasts both.
    TempFolder folder;
    std::string levelPath;
    CZbox game;
    MenulessHost host;
};

// Three calls and not two: the last one shows that switching off leaves the command able to switch
// on again.
TEST_F(MenuMirrorTest, RecordingSwitchesOnAndOff)
{
    ASSERT_FALSE(game.Session().recording);
    game.RecordGameCommand();
    EXPECT_TRUE(game.Session().recording);
    game.RecordGameCommand();
    EXPECT_FALSE(game.Session().recording);
    game.RecordGameCommand();
    EXPECT_TRUE(game.Session().recording);
}

// Auto_Record is not set in this test, so nothing turns recording back on once the load has
// cleared it.
TEST_F(MenuMirrorTest, LoadingALevelSwitchesRecordingOff)
{
    game.RecordGameCommand();
    ASSERT_TRUE(game.Session().recording);
    ASSERT_TRUE(game.JumpToLevel(2, true));
    EXPECT_FALSE(game.Session().recording);
}

TEST_F(MenuMirrorTest, AutoRecordSwitchesRecordingOnForEachLevel)
{
    host.SetSetting("OPT", "Auto_Record", 1);
    // The fixture started the game before this setting was written, so the game is started again
    // to take it up.
    game.StartGame();
    ASSERT_TRUE(game.JumpToLevel(1, true));
    EXPECT_TRUE(game.Session().recording);
    ASSERT_TRUE(game.JumpToLevel(2, true));
    EXPECT_TRUE(game.Session().recording)
        << "switched off for the load, on again for the new level";
}

TEST_F(MenuMirrorTest, TakingOverAPlaybackSwitchesRecordingOn)
{
    game.TakeOverRecording();
    EXPECT_TRUE(game.Session().recording);
    // The same command that would start a recording must now end it, which shows that it flips the
    // flag the takeover set.
    game.RecordGameCommand();
    EXPECT_FALSE(game.Session().recording);
}

TEST_F(MenuMirrorTest, EveryOptionTogglesBothWaysAndIsStored)
{
    struct Case {
        int command;
        const char* name;
        // A pointer to member lets one loop read whichever flag belongs to the command.
        bool GameOptions::*flag;
    };
    const Case cases[] = {
        {Command::Sound, "Sound", &GameOptions::sound},
        {Command::Animation, "Animation", &GameOptions::animation},
        {Command::RememberLastLevel, "RLL", &GameOptions::rememberLastLevel},
        {Command::AutoRecord, "Auto_Record", &GameOptions::autoRecord},
        {Command::SkipCompleted, "SkipComLev", &GameOptions::skipSolved},
        {Command::DisableWarnings, "DisableWarnings", &GameOptions::warningsOff},
        {Command::TunnelMarks, "TunnelMarks", &GameOptions::tunnelMarks},
    };
    for (const Case& c : cases) {
        const bool before = game.Options().*c.flag;
        // Starting from the value found makes the test independent of the defaults: a flag that is
        // true must go to false and store "0", then back to true and store "1". The second toggle
        // also leaves the option as it was for the next case.
        for (bool expected : {!before, before}) {
            // Cleared before each toggle, so a size of one below means exactly one write for this
            // toggle, and index 0 is that write.
            host.settingWrites.clear();
            EXPECT_TRUE(game.ToggleOption(c.command)) << c.name;
            EXPECT_EQ(game.Options().*c.flag, expected) << c.name;
            ASSERT_EQ(host.settingWrites.size(), 1u) << c.name;
            EXPECT_EQ(host.settingWrites[0].section, "OPT");
            EXPECT_EQ(host.settingWrites[0].name, c.name);
            EXPECT_EQ(host.settingWrites[0].value, expected ? "1" : "0") << c.name;
        }
    }
}

TEST_F(MenuMirrorTest, OtherCommandsAreNoToggle)
{
    host.settingWrites.clear();
    // RecordGame is a switch too, but not a stored option: ToggleOption must refuse it and leave
    // the recording flag alone, as the last check confirms.
    for (int command : {Command::ClassicLook, Command::RecordGame, Command::New, 0})
        EXPECT_FALSE(game.ToggleOption(command)) << command;
    EXPECT_TRUE(host.settingWrites.empty());
    EXPECT_FALSE(game.Session().recording);
}

// With a real menu the marks are drawn from the flags, whatever they showed.
TEST(MenuMirror, MarksAreDrawnFromTheFlags)
{
    CZbox game;
    FakeHost host(&game);
    host.SetSetting("OPT", "Sound", 0);
    host.SetSetting("OPT", "TunnelMarks", 1);
    // Every item starts out checked, so the items whose flag is off pass only if StartGame removes
    // marks as well as setting them. The other state bits are kept.
    for (auto& [command, state] : host.menu)
        state |= Orbwright::Win32::MF_CHECKED;
    game.StartGame();
    EXPECT_FALSE(host.MenuChecked(Command::Sound));
    EXPECT_TRUE(host.MenuChecked(Command::TunnelMarks));
    // No setting was written for this one; its mark has to go because the flag is off by default.
    EXPECT_FALSE(host.MenuChecked(Command::SkipCompleted));
    game.ToggleOption(Command::Sound);
    EXPECT_TRUE(host.MenuChecked(Command::Sound));
    game.SetRecording(true);
    EXPECT_TRUE(host.MenuChecked(Command::RecordGame));
    // Saving is greyed exactly when nothing is being recorded, so this grey moves opposite to the
    // RecordGame mark.
    EXPECT_FALSE(host.MenuGrayed(Command::SaveRecording));
    game.SetRecording(false);
    EXPECT_FALSE(host.MenuChecked(Command::RecordGame));
    EXPECT_TRUE(host.MenuGrayed(Command::SaveRecording));
}

// Whatever the player does, the marks and greys the game drew on a real
// menu are the ones its own fields give.
TEST(MenuMirror, TheMenuDrawnIsTheOneTheFieldsGive)
{
    TempFolder folder;
    const std::string levelPath = folder.Path("set.lvl");
    const std::vector<std::string> open = {"", "", "", "", "", "", "", "", "", "", "@"};
    WriteLevels(levelPath,
                {MakeLevel(open, "One"), MakeLevel(open, "Two"), MakeLevel(open, "Three")});
    CZbox game;
    FakeHost host(&game);
    host.SetSetting("DATA", "RLLFilename", levelPath);
    host.SetSetting("OPT", "Animation", 0);
    game.StartGame();
    const int checks[] = {Command::Sound,       Command::Animation,     Command::RememberLastLevel,
                          Command::AutoRecord,  Command::SkipCompleted, Command::DisableWarnings,
                          Command::TunnelMarks, Command::RecordGame};
    const int greys[] = {Command::Undo, Command::Redo, Command::RestorePosition,
                         Command::SaveRecording, Command::LastLevelPlayed};
    // Each key is played out before the next is appended: ticks go on until the log is used up and
    // the game is at rest. The limit of 100 ticks keeps a key that never settles from hanging the
    // test.
    auto play = [&](const std::string& keys) {
        for (uint8_t k : Keys(keys)) {
            game.AppendKey(k);
            for (int i = 0;
                 i < 100 &&
                 (game.board.replayPos < uint32_t(game.Session().keyLogLength) || !game.AtRest());
                 ++i)
                game.GameTick();
        }
    };
    // The steps share one game and their order matters: each begins in the state the one before it
    // left. Undo needs the moves played earlier, Redo needs the undos, and the three steps back
    // need the levels 1, 3 and 2 loaded before them.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"level 1", [&] { game.JumpToLevel(1, true); }},
        {"moves", [&] { play("UUF"); }},
        {"save position", [&] { game.SavePosition(); }},
        {"undo", [&] { game.Undo(); }},
        {"undo all",
         [&] {
             // With the single undo of the step before, this makes four calls against the three
             // keys played.
             game.Undo();
             game.Undo();
             game.Undo();
         }},
        {"redo", [&] { game.Redo(); }},
        {"record", [&] { game.RecordGameCommand(); }},
        {"sound off", [&] { game.ToggleOption(Command::Sound); }},
        {"level 3", [&] { game.JumpToLevel(3, true); }},
        {"level 2", [&] { game.JumpToLevel(2, true); }},
        {"back", [&] { game.PreviousPlayedLevel(); }},
        {"back again", [&] { game.PreviousPlayedLevel(); }},
        {"back to the start", [&] { game.PreviousPlayedLevel(); }},
        {"another file", [&] { game.OpenLevelFile(levelPath); }},
        {"skip", [&] { game.LoadNextLevel(false, true); }},
        {"restart",
         [&] {
             // A key is played first so that the restart has something to throw away.
             play("U");
             game.Restart();
         }},
    };
    // Everything is compared after each step, not once at the end, so a menu item that was not
    // redrawn is reported with the step that left it behind.
    for (const auto& [what, step] : steps) {
        step();
        for (int command : checks)
            EXPECT_EQ(host.MenuChecked(command), game.MenuItemChecked(command))
                << what << ": mark of " << command;
        // The host stores greyed and the game answers enabled, hence the negation.
        for (int command : greys)
            EXPECT_EQ(!host.MenuGrayed(command), game.MenuItemEnabled(command))
                << what << ": grey of " << command;
    }
}

}  // namespace
