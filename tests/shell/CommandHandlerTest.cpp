// Commands against the real game object, a fresh settings store and the
// scripted boxes: what each changes, what it writes, what it asks.
#include "ShellFixture.h"

#include "framework/core/Utf.h"
#include "framework/ui/UiLook.h"
#include "tests/support/SessionDoor.h"

using namespace ZbGame;

using namespace ZbApp;

namespace shelltest {
namespace {

using namespace Orbwright::Win32;

// Reads the mark from the menu itself, not from the game's options, so a test can hold the two
// against each other.
bool Checked(const Orbwright::Menu& menu, unsigned id)
{
    return MainMenu::IsChecked(menu, id);
}
bool Grayed(const Orbwright::Menu& menu, unsigned id)
{
    // MF_BYCOMMAND makes `id` a command number instead of a position in the menu. The state is a
    // set of flags, so the gray bit is masked out; comparing the whole value would fail for an
    // item that is checked as well.
    return (menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

// Adds nothing to the fixture. What a test wants found at start (level files, stored settings, the
// window's limits) has to be in place before StartShell(), because that call reads the settings
// and sets the layout, the menu marks and the texts from them.
class Commands : public ShellTest {};

TEST_F(Commands, FreshInstallationStartsWithEveryDefaultAndWritesNothing)
{
    StartShell();
    EXPECT_TRUE(game_.Options().animation);
    EXPECT_TRUE(game_.Options().sound);
    EXPECT_TRUE(game_.Options().rememberLastLevel);
    EXPECT_FALSE(game_.Options().skipSolved);
    EXPECT_FALSE(game_.Options().autoRecord);
    EXPECT_FALSE(game_.Options().warningsOff);
    EXPECT_EQ(game_.Session().levelFilePath, "Zentrobox.lvl");
    // The window keeps a list of the sizes it was given, so a single 1 means that the start set
    // the layout once, not several times on the way to the same result.
    EXPECT_EQ(window_.sizes, std::vector<int>{1});
    // The three size items are numbered 119 + size: 120, 121 and 122 stand for sizes 1, 2 and 3.
    // The language items 500 and 501 stand for the stored indexes 0 and 1.
    EXPECT_TRUE(Checked(*menu_, 120));
    EXPECT_FALSE(Checked(*menu_, 121));
    EXPECT_TRUE(Checked(*menu_, 500));
    EXPECT_FALSE(Checked(*menu_, 501));
    EXPECT_EQ(window_.title, "Zentrobox.lvl - Zentrobox <GL>");
    // Reading is all a start does: no value is written.
    EXPECT_FALSE(SettingsFileExists());
}

TEST_F(Commands, StoredOptionsAreReadAtStart)
{
    store_->SetBool("OPT", "Animation", false);
    store_->SetBool("OPT", "DisableWarnings", true);
    store_->SetInt("SCREEN", "Size", 3);
    store_->SetInt("OPT", "Language", 1);
    StartShell();
    EXPECT_FALSE(game_.Options().animation);
    EXPECT_FALSE(Checked(*menu_, 104));
    EXPECT_TRUE(game_.Options().warningsOff);
    EXPECT_TRUE(Checked(*menu_, 127));
    EXPECT_EQ(window_.sizes, std::vector<int>{3});
    EXPECT_TRUE(Checked(*menu_, 122));
    EXPECT_TRUE(Checked(*menu_, 501));
    // The check mark on 501 alone would not prove that the texts were switched, so one message is
    // compared too.
    EXPECT_EQ(game_.Messages().Get(44), u"Partie en cours...");
}

TEST_F(Commands, StoredSizeOutsideTheRangeChecksNoSizeItem)
{
    // Sizes run from 1 to 3. A 7 matches none of the items, and none may be checked in its place.
    store_->SetInt("SCREEN", "Size", 7);
    StartShell();
    EXPECT_FALSE(Checked(*menu_, 120));
    EXPECT_FALSE(Checked(*menu_, 121));
    EXPECT_FALSE(Checked(*menu_, 122));
    EXPECT_FALSE(Checked(*menu_, 126));
}

TEST_F(Commands, TogglesFollowTheGamesFlagAndWriteAtOnce)
{
    // One row for each on/off item: its command, the name of its value in the OPT section, and the
    // option as a pointer to member, so that one loop can read a different flag for each row.
    struct Case {
        int command;
        const char* name;
        bool GameOptions::*flag;
    };
    const Case cases[] = {
        {102, "Sound", &GameOptions::sound},
        {104, "Animation", &GameOptions::animation},
        {109, "RLL", &GameOptions::rememberLastLevel},
        {115, "Auto_Record", &GameOptions::autoRecord},
        {116, "SkipComLev", &GameOptions::skipSolved},
        {127, "DisableWarnings", &GameOptions::warningsOff},
        {128, "TunnelMarks", &GameOptions::tunnelMarks},
    };
    StartShell();
    for (const Case& c : cases) {
        // Taken from the game and not assumed, because the defaults differ: sound starts on,
        // autoRecord starts off. The same checks then serve both kinds.
        const bool before = game_.Options().*c.flag;
        ASSERT_EQ(Checked(*menu_, c.command), before) << c.name;
        // A mark that disagrees with the flag does not decide: the flag does,
        // and the mark is drawn from it.
        MainMenu::SetChecked(*menu_, c.command, !before);
        // For sound, `before` is true and the mark has just been forced off. A handler that
        // inverted the mark would turn sound on, leaving the flag at true; inverting the flag
        // gives false, which is what is expected.
        shell_->Command(c.command);
        EXPECT_EQ(game_.Options().*c.flag, !before) << c.name;
        EXPECT_EQ(Checked(*menu_, c.command), !before) << c.name;
        // Starts at the old value, so the comparison below can succeed only if the read really
        // delivered the new one.
        bool stored = before;
        ASSERT_TRUE(ReloadedStore()->GetBool("OPT", c.name, &stored)) << c.name;
        EXPECT_EQ(stored, !before) << c.name;

        // The second run must undo the first. This catches a command that can only switch one way,
        // and it leaves the options as they were for the next row.
        shell_->Command(c.command);
        EXPECT_EQ(game_.Options().*c.flag, before) << c.name;
        EXPECT_EQ(Checked(*menu_, c.command), before) << c.name;
        ASSERT_TRUE(ReloadedStore()->GetBool("OPT", c.name, &stored));
        EXPECT_EQ(stored, before) << c.name;
    }
}

// AutoRecord is the game's own flag: its mark follows it, the setting is
// written, and from the next level load on each level is recorded.
TEST_F(Commands, AutoRecordTogglesAndRecordsTheLevelsLoadedWhileOn)
{
    // Three levels are needed: the first is loaded before the option is on, the second while it is
    // on, the third after it is off again.
    WriteLevels({OpenLevel("One"), OpenLevel("Two"), OpenLevel("Three")});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    // Makes sure that the recording seen later comes from the option and was not running already.
    ASSERT_FALSE(game_.Session().recording);
    shell_->Command(115);
    EXPECT_TRUE(game_.Options().autoRecord);
    EXPECT_TRUE(Checked(*menu_, 115));
    bool stored = false;
    ASSERT_TRUE(ReloadedStore()->GetBool("OPT", "Auto_Record", &stored));
    EXPECT_TRUE(stored);

    shell_->Command(107);  // S: the next level
    EXPECT_EQ(game_.Session().levelNumber, 2);
    EXPECT_TRUE(game_.Session().recording);
    // Item 123 carries the mark for a recording under way, while 115 carries the one for the
    // option. They are separate: here both are on, and 117, which saves a recording, becomes
    // available.
    EXPECT_TRUE(Checked(*menu_, 123));
    EXPECT_FALSE(Grayed(*menu_, 117));
    EXPECT_NE(window_.title.find("RECORDING"), std::string::npos) << window_.title;

    shell_->Command(115);
    EXPECT_FALSE(game_.Options().autoRecord);
    EXPECT_FALSE(Checked(*menu_, 115));
    ASSERT_TRUE(ReloadedStore()->GetBool("OPT", "Auto_Record", &stored));
    EXPECT_FALSE(stored);
    // The option is off by now, but recording is checked only after another level has loaded,
    // since the load is where the option takes effect.
    shell_->Command(107);
    EXPECT_EQ(game_.Session().levelNumber, 3);
    EXPECT_FALSE(game_.Session().recording);
    EXPECT_FALSE(Checked(*menu_, 123));
}

TEST_F(Commands, SizeCommandsSetTheLayoutAndWriteIt)
{
    StartShell();
    shell_->Command(121);
    EXPECT_EQ(window_.sizes.back(), 2);
    EXPECT_TRUE(Checked(*menu_, 121));
    EXPECT_FALSE(Checked(*menu_, 120));
    // Zero is not a valid size, so it cannot be mistaken for a value that was read.
    int size = 0;
    ASSERT_TRUE(ReloadedStore()->GetInt("SCREEN", "Size", &size));
    EXPECT_EQ(size, 2);
    shell_->Command(122);
    ASSERT_TRUE(ReloadedStore()->GetInt("SCREEN", "Size", &size));
    EXPECT_EQ(size, 3);
    EXPECT_FALSE(Checked(*menu_, 121));
}

// A stored size too large for the screen: this run takes the largest that
// fits, says so in the status area in the player's language, and keeps
// the stored value; the sizes that do not fit are grayed and refused.
TEST_F(Commands, AStoredSizeTooLargeForTheScreenGivesWayToTheLargestThatFits)
{
    // `largestFitting` is what the window reports, `stored` is what the settings hold, and `used`
    // is the size this run must end up with. The language is part of the row because the notice
    // names both sizes in it.
    struct Case {
        int largestFitting, stored, used;
        int language;
        const char* notice;
    } cases[] = {
        {2, 3, 2, 0, "Large does not fit this screen: Medium for now"},
        {1, 3, 1, 0, "Large does not fit this screen: Small for now"},
        {1, 2, 1, 1,
         "Moyenne ne tient pas sur cet \xC3\xA9"
         "cran : Petite pour cette fois"},
        // Not even Small fits: Small all the same (the window puts it in
        // the screen's top-left corner).
        {0, 2, 1, 0, "Medium does not fit this screen: Small for now"},
        {3, 3, 3, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        // GoogleTest calls SetUp before the body and TearDown after it. Calling them here in the
        // opposite order keeps the pairs matched and gives each row a new shell, store and menu.
        TearDown();
        SetUp();
        store_->SetInt("SCREEN", "Size", c.stored);
        store_->SetInt("OPT", "Language", c.language);
        // Has to be set before StartShell(), which picks the size during the start.
        window_.largestFitting = c.largestFitting;
        window_.sizes.clear();
        StartShell();
        EXPECT_EQ(window_.sizes, std::vector<int>{c.used});
        EXPECT_TRUE(Checked(*menu_, static_cast<unsigned>(119 + c.used)));
        EXPECT_EQ(shell_->Context().notice.text, c.notice);
        // The size in use stays available even when it does not fit. With largestFitting 0 and
        // used 1, size 1 is not grayed although 1 > 0, while 2 and 3 are. With largestFitting 2
        // only size 3 is grayed.
        for (int size = 1; size <= 3; ++size)
            EXPECT_EQ(Grayed(*menu_, static_cast<unsigned>(119 + size)),
                      size != c.used && size > c.largestFitting)
                << size;
        int stored = 0;
        // Compared only if a value can be read back. What must not be found there is the
        // substitute size, which would make a temporary choice permanent.
        if (ReloadedStore()->GetInt("SCREEN", "Size", &stored)) {
            EXPECT_EQ(stored, c.stored);
        }
        // A grayed size is refused also when its command comes some other way.
        if (c.largestFitting < 3) {
            // Command 122 asks for size 3, which is too large in every row that gets here
            // (largestFitting 0, 1 or 2), so the last size set must still be the one from the
            // start.
            shell_->Command(122);
            EXPECT_EQ(window_.sizes.back(), c.used);
        }
    }
}

TEST_F(Commands, LanguageCommandsWriteTheIndexAndSwitchTexts)
{
    StartShell();
    shell_->Command(501);
    // Neither language has the index -1, so a value that was never read cannot pass for one.
    int index = -1;
    ASSERT_TRUE(ReloadedStore()->GetInt("OPT", "Language", &index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(Checked(*menu_, 501));
    EXPECT_FALSE(Checked(*menu_, 500));
    Orbwright::MenuItemInfo info;
    // The mask asks for the item's text only. The `false` in the call below says that 101 is a
    // command number, not a position.
    info.mask = MIIM_STRING;
    ASSERT_TRUE(menu_->GetMenuItemInfo(101, false, info));
    EXPECT_EQ(info.text, "&Nouveau\tF2");
    EXPECT_EQ(game_.Messages().Get(11), u"Choisir un fichier de niveaux Zentrobox");
    // Dialog texts come with the French file.
    EXPECT_EQ(game_.Messages().Get(62), u"VOUS \u00CATES MORT ! ! !");
    // The switch takes the menu off the window at least once, and it must be attached again when
    // the command returns, or the player would be left without one.
    EXPECT_GE(window_.menuDetaches, 1);
    EXPECT_TRUE(window_.menuAttached);

    shell_->Command(500);
    ASSERT_TRUE(menu_->GetMenuItemInfo(101, false, info));
    EXPECT_EQ(info.text, "&New\tF2");
    EXPECT_EQ(game_.Messages().Get(11), u"Pick Zentrobox Level File");
    // The English texts have no message 62, so going back to English must also clear what the
    // French file supplied; otherwise a French text would remain.
    EXPECT_TRUE(game_.Messages().Get(62).empty());
}

// The file chooser names the file type it lists in the language in use,
// as it does its title.
TEST_F(Commands, FileChoosersNameTheFileTypeInTheLanguageInUse)
{
    WriteLevels({OpenLevel("One")});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    const struct {
        int language, command;
        const char* pattern;
        const char* description;
    } cases[] = {
        {500, 108, "*.lvl", "Level Files (*.LVL)"},
        {500, 114, "*.zpb", "Playback Files (*.ZPB)"},
        {501, 108, "*.lvl", "Fichiers de niveaux (*.LVL)"},
        {501, 114, "*.zpb", "Fichiers d'enregistrement (*.ZPB)"},
    };
    for (const auto& c : cases) {
        shell_->Command(c.language);
        // An empty pick plays the part of Cancel. No file is loaded, so the next row starts from
        // the same level and only the request itself is examined.
        ui_.filePicks = {""};  // cancelled
        shell_->Command(c.command);
        ASSERT_FALSE(ui_.fileRequests.empty());
        EXPECT_EQ(ui_.fileRequests.back().filterPattern, c.pattern);
        EXPECT_EQ(ui_.fileRequests.back().filterDescription, c.description)
            << "language " << c.language << ", command " << c.command;
    }
}

TEST_F(Commands, RecordingTitleShowsMessage52WithoutItsLeadingBlank)
{
    WriteLevels({OpenLevel()});
    StartShell();
    shell_->Command(123);
    EXPECT_TRUE(game_.Session().recording);
    EXPECT_FALSE(Grayed(*menu_, 117));
    EXPECT_EQ(window_.title, "Test.lvl - Zentrobox *** RECORDING *** <GL>");
    // The title puts its own blank after the dash. With the message's blank kept there would be
    // two, so " En cours" has to appear as "Test.lvl - En cours".
    MessagesOf(game_).Set(52, u" En cours");
    shell_->UpdateTitle();
    EXPECT_EQ(window_.title, "Test.lvl - En cours <GL>");
    shell_->Command(123);
    EXPECT_FALSE(game_.Session().recording);
    EXPECT_TRUE(Grayed(*menu_, 117));
    EXPECT_EQ(window_.title, "Test.lvl - Zentrobox <GL>");
}

TEST_F(Commands, NewStartsAfterTheRememberedLevel)
{
    WriteLevels({OpenLevel("One"), OpenLevel("Two"), OpenLevel("Three")});
    // RLLLevel holds the level last remembered, and New goes to the one after it: 1 + 1 = 2, level
    // "Two". The new number is stored in turn, so the value read back is 2.
    store_->SetInt("DATA", "RLLLevel", 1);
    StartShell();
    shell_->Command(101);
    EXPECT_EQ(game_.Session().levelNumber, 2);
    EXPECT_STREQ(game_.Session().level.name, "Two");
    int stored = 0;
    ASSERT_TRUE(ReloadedStore()->GetInt("DATA", "RLLLevel", &stored));
    EXPECT_EQ(stored, 2);
}

TEST_F(Commands, LoadLevelTakesThePickersChoice)
{
    WriteLevels({OpenLevel("One"), OpenLevel("Two"), OpenLevel("Three")});
    StartShell();
    // The picker answers with 100 plus the level number, so 103 means level 3.
    ui_.dialogResults["LOADLEV"] = {103};
    // Starts at true so that the check below also fails if the dialog is never opened. The
    // callback holds a reference to this local, which therefore has to outlive the command.
    bool runningInside = true;
    ui_.onDialog = [&](const std::string&, CZbox& game) { runningInside = game.Session().running; };
    shell_->Command(106);
    EXPECT_FALSE(runningInside);
    EXPECT_EQ(game_.Session().levelNumber, 3);
    EXPECT_STREQ(game_.Session().level.name, "Three");
    EXPECT_TRUE(game_.Session().running);
}

TEST_F(Commands, CancelledOrMissingPickerKeepsTheLevel)
{
    WriteLevels({OpenLevel("One"), OpenLevel("Two")});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(2));
    // Four answers that name no level: 0 and -1 are no choice at all, 100 would be level 0, and
    // 150 would be level 50 of a file with two. After each one the game must be running again.
    for (intptr_t result : {intptr_t(0), intptr_t(-1), intptr_t(100), intptr_t(150)}) {
        ui_.dialogResults["LOADLEV"] = {result};
        shell_->Command(106);
        EXPECT_EQ(game_.Session().levelNumber, 2) << result;
        EXPECT_STREQ(game_.Session().level.name, "Two") << result;
        EXPECT_TRUE(game_.Session().running) << result;
    }
}

TEST_F(Commands, OpenDataFileLoadsThePickedFile)
{
    WriteLevels({OpenLevel("One")});
    StartShell();
    // Replaces the full path with a bare file name, so that the chooser's starting folder cannot
    // come from the path and has to be the working folder.
    SessionOf(game_).levelFilePath = "Zentrobox.lvl";
    ui_.filePicks = {levelPath_};
    shell_->Command(108);
    ASSERT_EQ(ui_.fileRequests.size(), 1u);
    const FileRequest& request = ui_.fileRequests[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.title, "Pick Zentrobox Level File");
    EXPECT_EQ(request.filterPattern, "*.lvl");
    EXPECT_EQ(request.defaultExtension, "lvl");
    EXPECT_EQ(request.proposedName, "Zentrobox.lvl");
    // No folder in the path: the working folder, with a trailing separator.
    EXPECT_EQ(request.initialFolder, dir_.string() + "/");
    EXPECT_EQ(request.flags, 0x2081004u);
    EXPECT_EQ(game_.Session().levelFilePath, levelPath_);
    EXPECT_EQ(game_.Session().levelNumber, 1);
    EXPECT_EQ(window_.title, "Test.lvl - Zentrobox <GL>");
}

TEST_F(Commands, CancelledOrOverlongFileChoiceChangesNothing)
{
    WriteLevels({OpenLevel("One")});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    // The slash and 259 letters make 260 characters. With the terminating zero that is 261, one
    // more than a Win32 MAX_PATH buffer holds.
    const std::string longPath = "/" + std::string(259, 'x');
    for (const std::string& pick : {std::string(), longPath}) {
        ui_.filePicks = {pick};
        shell_->Command(108);
        EXPECT_EQ(game_.Session().levelFilePath, levelPath_);
        EXPECT_TRUE(game_.Session().running);
        // Here the path does have a folder, and it is proposed without the trailing separator that
        // the working folder gets.
        EXPECT_EQ(ui_.fileRequests.back().initialFolder, dir_.string());
        EXPECT_EQ(ui_.fileRequests.back().proposedName, "Test.lvl");
    }
}

TEST_F(Commands, HintShowsTheHintOrTheNoHintError)
{
    LevelText withHint = OpenLevel("Hinted");
    withHint.hint = "Shoot the bricks first";
    WriteLevels({withHint, OpenLevel("Bare")});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    shell_->Command(301);
    ASSERT_EQ(ui_.log.size(), 1u);
    // A message box is logged as "box:title|text|flags", so this one comparison also covers the
    // buttons and the icon: information for a hint, error when the level has none.
    EXPECT_EQ(ui_.log[0], "box:Zentrobox Hint|Shoot the bricks first|" +
                              std::to_string(MB_OK | MB_ICONINFORMATION));
    EXPECT_TRUE(game_.Session().running);

    ASSERT_TRUE(game_.JumpToLevel(2));
    shell_->Command(301);
    EXPECT_EQ(ui_.log.back(), "box:Zentrobox Hint|< NO HINT SUBMITTED FOR THIS LEVEL >|" +
                                  std::to_string(MB_OK | MB_ICONERROR));
    EXPECT_TRUE(game_.Session().running);

    // Not in a game: no box at all.
    SessionOf(game_).running = false;
    shell_->Command(301);
    EXPECT_EQ(ui_.log.size(), 2u);
}

TEST_F(Commands, PausingDialogsStopTheGameWhileOpen)
{
    WriteLevels({OpenLevel()});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    // Pairs each dialog's name with whether the game was running while it was open.
    std::vector<std::pair<std::string, bool>> seen;
    ui_.onDialog = [&](const std::string& name, CZbox& game) {
        seen.emplace_back(name, game.Session().running);
    };
    shell_->Command(225);
    shell_->Command(901);
    shell_->Command(113);
    shell_->Command(906);
    // Only the first two stop the game. The two score lists open with it still running, and after
    // all four it must be running again.
    EXPECT_EQ(
        seen,
        (std::vector<std::pair<std::string, bool>>{
            {"DIFFBOX", false}, {"ABOUTBOX", false}, {"HIGHLIST", true}, {"GHIGHLIST", true}}));
    EXPECT_TRUE(game_.Session().running);
}

TEST_F(Commands, ExitAsksOnlyWhenAGameIsInProgress)
{
    WriteLevels({OpenLevel()});
    StartShell();
    // Opening screen: no question.
    shell_->Command(103);
    EXPECT_TRUE(window_.quit);
    EXPECT_TRUE(ui_.log.empty());

    // The first exit has set the flag. It is cleared so that the check further down shows a second
    // request to quit.
    window_.quit = false;
    ASSERT_TRUE(game_.JumpToLevel(1));
    shell_->Command(103);  // before the first move
    EXPECT_TRUE(ui_.log.empty());
    PlayKeys({KeyDown});
    // Confirms that the key reached the board. Without a recorded move there is no game in
    // progress, and the question would not be asked.
    ASSERT_GT(game_.board.replayPos, 0u);
    ui_.boxAnswers = {IDNO};
    shell_->Command(103);
    ASSERT_EQ(ui_.log.size(), 1u);
    EXPECT_EQ(ui_.log[0], "box:Game in Progress ...|"
                          // The English file writes its line break as CR LF.
                          "You will lose game data.\r\nDo you want to save the game ?|" +
                              std::to_string(MB_YESNO | MB_ICONQUESTION));
    EXPECT_TRUE(window_.quit);

    // With warnings off the same exit asks nothing, so the log keeps its single entry from the
    // time before.
    game_.SetOption(Command::DisableWarnings, true);
    shell_->Command(103);
    EXPECT_EQ(ui_.log.size(), 1u);
}

TEST_F(Commands, ExitWithYesSavesTheRecordingFirst)
{
    WriteLevels({OpenLevel()});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    PlayKeys({KeyDown, KeyDown});
    ui_.boxAnswers = {IDYES};
    ui_.filePicks = {Path("saved.zpb")};
    shell_->Command(103);
    // The first entry is compared with itself and so always matches; the test above checks its
    // text. What counts here is the order after it: the recording's dialog, then the file chooser,
    // and nothing more.
    EXPECT_EQ(ui_.log,
              (std::vector<std::string>{ui_.log[0], "dialog:RECBOX", "save:Save Playback File"}));
    EXPECT_TRUE(std::filesystem::exists(Path("saved.zpb")));
    EXPECT_TRUE(window_.quit);
}

TEST_F(Commands, SaveRecordingOnlyWhileRecording)
{
    WriteLevels({OpenLevel()});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    // Without a recording the command opens neither the dialog nor the chooser. Once 123 has
    // started one, the same command opens both.
    shell_->Command(117);
    EXPECT_TRUE(ui_.log.empty());
    shell_->Command(123);
    shell_->Command(117);
    EXPECT_EQ(ui_.log, (std::vector<std::string>{"dialog:RECBOX", "save:Save Playback File"}));
}

TEST_F(Commands, PlaybackOpensThePlaybackBoxOnlyForALoadedFile)
{
    WriteLevels({OpenLevel("One")});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    // The chooser returns a path with no file behind it. The path is still taken over, but the
    // playback box must not open.
    ui_.filePicks = {Path("missing.zpb")};
    shell_->Command(114);
    ASSERT_EQ(ui_.fileRequests.size(), 1u);
    EXPECT_EQ(ui_.fileRequests[0].title, "Open Playback file");
    EXPECT_EQ(ui_.fileRequests[0].proposedName, "");
    EXPECT_EQ(ui_.fileRequests[0].filterPattern, "*.zpb");
    EXPECT_TRUE(ui_.openModeless.empty());
    // The stored playback path now carries the level's suffix.
    EXPECT_EQ(FileDialogs::NamePart(game_.Session().recordingPath), "missing.zpb");

    // Record and save a real file, then play it back.
    PlayKeys({KeyDown});
    shell_->Command(123);
    std::strcpy(SessionOf(game_).outgoingHeader.author, "Me");
    // Picked without an extension; the file must still be written as take.zpb.
    ui_.filePicks = {Path("take")};
    shell_->Command(117);
    ASSERT_TRUE(std::filesystem::exists(Path("take.zpb")));
    ui_.filePicks = {Path("take.zpb")};
    ui_.boxAnswers = {IDNO, IDOK};  // the game in progress, then the playback's question
    shell_->Command(114);
    EXPECT_EQ(ui_.openModeless, std::vector<std::string>{"PLAYBOX"});
}

TEST_F(Commands, QuickHelpTogglesAndUnknownCommandsDoNothing)
{
    StartShell();
    // Run twice, because the second run has to bring the option back to off.
    shell_->Command(907);
    EXPECT_TRUE(game_.Options().quickHelp);
    shell_->Command(907);
    EXPECT_FALSE(game_.Options().quickHelp);
    // Numbers without a handler. 65535 is the largest that the low word of a WM_COMMAND message
    // can carry.
    for (int id : {0, 99, 999, 65535})
        shell_->Command(id);
    EXPECT_TRUE(ui_.log.empty());
    EXPECT_FALSE(window_.quit);
}

TEST_F(Commands, WindowMessagesReachTheHandlers)
{
    StartShell();
    // The low word of WM_COMMAND's parameter is the command number, so this must have the same
    // effect as Command(907). A result of false leaves the message to the window's default
    // handling.
    EXPECT_FALSE(shell_->OnWindowMessage(WM_COMMAND, MakeWParam(907, 0)));
    EXPECT_TRUE(game_.Options().quickHelp);
    EXPECT_FALSE(shell_->OnWindowMessage(WM_CLOSE, 0));
    EXPECT_FALSE(window_.quit);  // closing itself is the window's default course
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

TEST_F(Commands, ClassicLookFollowsItsItemAndIsKept)
{
    StartShell();
    EXPECT_FALSE(Checked(*menu_, 129));
    EXPECT_EQ(Orbwright::GetUiLook(), Orbwright::UiLook::Game);
    shell_->Command(129);
    EXPECT_TRUE(Checked(*menu_, 129));
    EXPECT_EQ(Orbwright::GetUiLook(), Orbwright::UiLook::Classic);
    bool stored = false;
    ASSERT_TRUE(ReloadedStore()->GetBool("OPT", "ClassicLook", &stored));
    EXPECT_TRUE(stored);

    // The next start reads it.
    menu_ = MakeMainMenu();
    Orbwright::SetUiLook(Orbwright::UiLook::Game);
    store_ = ReloadedStore();
    StartShell();
    EXPECT_TRUE(Checked(*menu_, 129));
    EXPECT_EQ(Orbwright::GetUiLook(), Orbwright::UiLook::Classic);
    // Tests the way back and leaves the shared look at Game, as this test found it.
    shell_->Command(129);
    EXPECT_EQ(Orbwright::GetUiLook(), Orbwright::UiLook::Game);
}

}  // namespace
}  // namespace shelltest
