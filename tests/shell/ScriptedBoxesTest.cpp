// The shell with the program's own dialog boxes, menu bar and language
// files, driven through the scripted user-interface host.
#include "framework/core/KeyCodes.h"
#include "ShellFixture.h"

#include "app/shell/HostedShellUi.h"
#include "app/shell/ZbDialogsTable.h"
#include "framework/ui/UiResources.h"
#include "tests/support/ScriptedUiHost.h"
#include "tests/support/SessionDoor.h"

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace ZbGame;

using namespace ZbApp;

namespace shelltest {
namespace {

using namespace Orbwright::Win32;

// Runs the shell on the program's own boxes: HostedShellUi passes them on to the scripted host,
// which gives the answers a test has queued. Answers are queued before the key or message that
// opens the box. StartHosted takes the place of StartShell and, like it, needs WriteLevels first.
class ScriptedBoxes : public ShellTest {
protected:
    // The base part comes first because it makes the folder, the store and a hand-built menu. That
    // menu is then replaced by the MAIN resource. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override
    {
        ShellTest::SetUp();
        std::string error;
        ASSERT_TRUE(Orbwright::LoadDialogResources(templates_, &error)) << error;
        host_ = std::make_unique<Orbwright::ScriptedUiHost>(&templates_);
        Orbwright::SetUiHost(host_.get());
        menu_ = Orbwright::LoadMenuResource("MAIN", &error);
        ASSERT_TRUE(menu_) << error;
        MainMenu::Prepare(*menu_);
        host_->SetMenu(menu_.get());
    }
    // shell_ belongs to the base class and would outlive hosted_ and host_, since members of a
    // derived class are destroyed first. So the shell goes here, while both still exist, and the
    // host is unregistered before it is destroyed.
    void TearDown() override
    {
        shell_.reset();
        Orbwright::SetUiHost(nullptr);
        ShellTest::TearDown();
    }
    // The table names the dialogs the shell can open; a test can pass an empty one to see how the
    // game copes without them.
    void StartHosted(ShellDialogTable table = ZbDialogsTable())
    {
        hosted_ = std::make_unique<HostedShellUi>(std::move(table));
        shell_ = std::make_unique<Shell>(game_, *menu_, *hosted_, window_, store_.get(), &sounds_,
                                         std::string(ZB_SOURCE_DIR) + "/resources/languages");
        shell_->SetRootFolder(dir_.string());
        shell_->StartGame();
        shell_->ApplyStoredSizeAndLanguage();
        // Set after StartGame, so that the test's level file is the one in the session whatever
        // the start chose.
        SessionOf(game_).levelFilePath = levelPath_;
        game_.DeriveFileNames();
    }

    // Declared before host_, which holds a pointer to it: members are destroyed in reverse order,
    // so the templates outlive the host.
    Orbwright::TemplateLibrary templates_;
    std::unique_ptr<Orbwright::ScriptedUiHost> host_;
    std::unique_ptr<HostedShellUi> hosted_;
};

// The first Right turns the tank, the second steps from (1, 1) to (2, 1), into the line of the
// anti-tank at (2, 8). Undo must bring it back to column 1 with the game running again.
TEST_F(ScriptedBoxes, DeathBoxUndoTakesBackTheFatalStep)
{
    WriteLevels({DeadlyLevel()});
    StartHosted();
    ASSERT_TRUE(game_.JumpToLevel(1));
    host_->ExpectBox("DEADBOX").Click(DeadBox::UndoLastMove);
    PlayKeys({KeyRight, KeyRight});
    EXPECT_TRUE(host_->ScriptDone());
    EXPECT_TRUE(host_->Errors().empty()) << host_->ErrorText();
    EXPECT_TRUE(game_.Session().running);
    EXPECT_EQ(game_.board.tankX, 1);
    ASSERT_FALSE(sounds_.played.empty());
    EXPECT_EQ(sounds_.played.back(), 7);
}

TEST_F(ScriptedBoxes, DeathBoxShowsTheFrenchTextsAndRestarts)
{
    // Stored before StartHosted, because ApplyStoredSizeAndLanguage reads the language there.
    store_->SetInt("OPT", "Language", 1);
    WriteLevels({DeadlyLevel()});
    StartHosted();
    ASSERT_TRUE(game_.JumpToLevel(1));
    std::string shown;
    // The text is copied out while the box is open; after the click there is no box left to ask.
    host_->ExpectBox("DEADBOX")
        .Inspect([&](Orbwright::HDLG box) { shown = Orbwright::GetDlgItemText(box, 62); })
        .Click(DeadBox::Restart);
    PlayKeys({KeyRight, KeyRight});
    EXPECT_TRUE(host_->Errors().empty()) << host_->ErrorText();
    // The two escaped bytes are the UTF-8 form of the letter E with a circumflex.
    EXPECT_EQ(shown, "VOUS \xC3\x8A"
                     "TES MORT ! ! !");
    EXPECT_TRUE(game_.Session().running);
    // Zero keys carried out: Restart begins the attempt afresh instead of taking back one step.
    EXPECT_EQ(game_.board.replayPos, 0u);
}

TEST_F(ScriptedBoxes, MissingDeathBoxLeavesTheGameStopped)
{
    WriteLevels({DeadlyLevel()});
    // With an empty table there is no death box to open, so nobody chooses Undo or Restart and the
    // game stays stopped.
    StartHosted(ShellDialogTable{});
    ASSERT_TRUE(game_.JumpToLevel(1));
    PlayKeys({KeyRight, KeyRight});
    EXPECT_TRUE(host_->Boxes().empty());
    EXPECT_FALSE(game_.Session().running);
}

TEST_F(ScriptedBoxes, ClosingWithYesAsksTheNameThenSaves)
{
    WriteLevels({OpenLevel()});
    StartHosted();
    ASSERT_TRUE(game_.JumpToLevel(1));
    PlayKeys({KeyDown, KeyDown});
    // Queued in the order the player meets them: the question about the game in progress, the box
    // for the name, then the file box.
    host_->AnswerMessage(IDYES)
        .ExpectBox("RECBOX")
        .Type(101, "Ann")
        .Click(136)
        .AnswerFile(Path("closing.zpb"));
    shell_->OnWindowMessage(WM_CLOSE, 0);
    EXPECT_TRUE(host_->ScriptDone());
    EXPECT_TRUE(host_->Errors().empty()) << host_->ErrorText();
    ASSERT_EQ(host_->Messages().size(), 1u);
    EXPECT_EQ(host_->Messages()[0].request.title, "Game in Progress ...");
    ASSERT_EQ(host_->Files().size(), 1u);
    EXPECT_TRUE(host_->Files()[0].save);
    EXPECT_EQ(host_->Files()[0].request.title, "Save Playback File");
    // The proposed name is made of the level file's name and the level number in four digits:
    // Test.lvl and level 1 give Test_0001.
    EXPECT_EQ(host_->Files()[0].request.file, "Test_0001.zpb");
    EXPECT_TRUE(std::filesystem::exists(Path("closing.zpb")));
    char author[32] = {};
    // Read through a second store, so the name must have reached the settings file and not just
    // the memory of store_.
    ASSERT_TRUE(ReloadedStore()->GetString("DATA", "Record Author", sizeof author, author));
    EXPECT_STREQ(author, "Ann");
}

TEST_F(ScriptedBoxes, ShippedLanguagesFitTheRealMenuBar)
{
    WriteLevels({OpenLevel()});
    StartHosted();
    // A second copy of the menu that the shell never touches, prepared in the same way, serves as
    // the reference.
    auto pristine = Orbwright::LoadMenuResource("MAIN", nullptr);
    ASSERT_TRUE(pristine);
    MainMenu::Prepare(*pristine);

    // English puts back exactly the built-in texts.
    std::function<void(const Orbwright::Menu&, const Orbwright::Menu&, bool)> compare =
        [&](const Orbwright::Menu& now, const Orbwright::Menu& before, bool same) {
            // ItemAt uses the same index in both menus, so the counts must agree first. The ASSERT
            // leaves just this call of the lambda; an outer call goes on with its next item.
            ASSERT_EQ(now.GetItemCount(), before.GetItemCount());
            for (int i = 0; i < now.GetItemCount(); ++i) {
                const auto* a = now.ItemAt(i);
                const auto* b = before.ItemAt(i);
                EXPECT_EQ(a->type, b->type);
                EXPECT_EQ(a->id, b->id);
                if (same) {
                    // Types and ids must match in either language. After the change of language
                    // each text item has to differ too, apart from the few named here, which may
                    // stay as they are.
                    EXPECT_EQ(a->text, b->text);
                } else if (b->type == MFT_STRING && b->text != "&Options" &&
                           b->text != "&Animation\tA" && b->text != "English" && b->id != 501) {
                    EXPECT_NE(a->text, b->text) << b->text;
                }
                if (a->popup && b->popup)
                    compare(*a->popup, *b->popup, same);
            }
        };
    compare(*menu_, *pristine, true);
    shell_->Command(501);
    compare(*menu_, *pristine, false);
    shell_->Command(500);
    compare(*menu_, *pristine, true);
}

TEST_F(ScriptedBoxes, HintBoxGoesThroughTheHost)
{
    LevelText level = OpenLevel();
    level.hint = "Go round";
    WriteLevels({level});
    StartHosted();
    ASSERT_TRUE(game_.JumpToLevel(1));
    // Queued before the key, since the message is answered while OnKeyDown is still running.
    host_->AnswerMessage(IDOK);
    shell_->OnKeyDown(Orbwright::KeyCode::H);
    ASSERT_EQ(host_->Messages().size(), 1u);
    EXPECT_EQ(host_->Messages()[0].request.title, "Zentrobox Hint");
    EXPECT_EQ(host_->Messages()[0].request.text, "Go round");
    EXPECT_EQ(host_->Messages()[0].request.icon, Orbwright::MessageIcon::Information);
}

// A recording of level 1 written as the game writes it: Down turns the tank
// at (1, 1), 13 Downs take it to (1, 14), Right turns it, `rights` Rights
// go along the bottom row (13 reach the flag at (14, 14)).
std::string WriteRecording(const std::string& path, int rights)
{
    // A header of 66 bytes, zero where nothing is set, followed by one byte for each key.
    std::vector<uint8_t> bytes(66, 0);
    std::memcpy(bytes.data(), "Open", 4);
    std::vector<uint8_t> keys(14, KeyDown);
    keys.push_back(KeyRight);
    keys.insert(keys.end(), static_cast<size_t>(rights), KeyRight);
    bytes[62] = 1;
    // The count goes into a single byte, so it must stay below 256; the longest recording here has
    // 15 + 13 = 28 keys.
    bytes[64] = static_cast<uint8_t>(keys.size());
    bytes.insert(bytes.end(), keys.begin(), keys.end());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The playback box's counter follows the keys carried out and its button
// its state; a playback that stops short leaves the game running, one that
// reaches the flag ends the level there, and the game says so until R.
TEST_F(ScriptedBoxes, ThePlaybackBoxFollowsThePlaybackToItsEnd)
{
    struct Case {
        const char* what;
        int rights;
        int speed;  // the radio button pressed: 141 fast, 143 step
    };
    for (const Case c : {Case{"short of the flag", 5, 141}, Case{"to the flag", 13, 141},
                         Case{"step by step", 5, 143}}) {
        SCOPED_TRACE(c.what);
        WriteLevels({OpenLevel("Open")});
        StartHosted();
        ASSERT_TRUE(game_.JumpToLevel(1));
        // 14 Downs and the turning Right make 15, so the cases have 20, 28 and 20 keys.
        const int total = 15 + c.rights;
        host_->AnswerFile(WriteRecording(Path("rec.zpb"), c.rights)).AnswerMessage(IDOK);
        shell_->OnKeyDown(Orbwright::KeyCode::F7);
        // This box stays open while the test goes on, so it is worked with ClickNow and not with
        // queued clicks.
        Orbwright::HDLG box = host_->FindBox("PLAYBOX");
        ASSERT_TRUE(Orbwright::IsWindow(box));
        EXPECT_EQ(Orbwright::GetDlgItemText(box, 103), "0");
        EXPECT_EQ(Orbwright::GetDlgItemText(box, 104), std::to_string(total));
        host_->ClickNow(box, c.speed);
        int seen = 0;
        bool counterFollowed = true;
        // Play is pressed when the playback is paused. At fast speed one press can last over
        // several rounds; step by step each press carries out one key, so 20 keys take 20 presses.
        // The limits of 400 presses and 40 ticks keep a stuck playback from hanging the test.
        for (int press = 0; press < 400 && game_.Session().running && seen < total; ++press) {
            if (!game_.Session().playing) {
                host_->ClickNow(box, 139);
                EXPECT_EQ(Orbwright::GetDlgItemText(box, 139), "&Pause");
            }
            for (int tick = 0; tick < 40 && game_.Session().running; ++tick) {
                game_.GameTick();
                const std::string shown = Orbwright::GetDlgItemText(box, 103);
                // Gathered in one flag, so a counter that lags fails the test once and not at each
                // tick.
                counterFollowed = counterFollowed && shown == std::to_string(game_.board.replayPos);
                if (c.speed == 143 && !game_.Session().playing)
                    break;
            }
            if (c.speed == 143 && game_.Session().running) {
                EXPECT_EQ(static_cast<int>(game_.board.replayPos), seen + 1) << "one key a press";
                EXPECT_EQ(Orbwright::GetDlgItemText(box, 139), "&Play");
            }
            seen = static_cast<int>(game_.board.replayPos);
        }
        EXPECT_TRUE(counterFollowed);
        // The loop above ends as soon as the last key is counted. These ticks let its move finish
        // and show that the counter then stays at the total.
        for (int tick = 0; tick < 40; ++tick)
            game_.GameTick();
        EXPECT_EQ(Orbwright::GetDlgItemText(box, 103), std::to_string(total));
        EXPECT_EQ(Orbwright::GetDlgItemText(box, 139), "&Play") << "nothing left to play";
        EXPECT_FALSE(game_.PlaybackKeysLeft());
        // From column 1, 13 Rights end in column 14, on the flag; 5 end in column 6, where the
        // game goes on.
        const bool atFlag = c.rights == 13;
        EXPECT_EQ(game_.Session().running, !atFlag);
        EXPECT_EQ(game_.PlaybackStoppedAtFlag(), atFlag);
        if (atFlag) {
            // Play again does nothing there; no result is stored.
            host_->ClickNow(box, 139);
            EXPECT_FALSE(game_.Session().playing);
            EXPECT_FALSE(std::filesystem::exists(game_.Session().solvedFilePath));
        }
        if (!atFlag)
            host_->AnswerMessage(IDNO);  // "Continue recording?" where the game goes on
        host_->ClickNow(box, 138);
        EXPECT_TRUE(host_->ScriptDone());
        EXPECT_FALSE(Orbwright::IsWindow(box));
        EXPECT_FALSE(game_.Session().playback);
        // Closing the box does not clear the state at the flag; the restart with R below does.
        EXPECT_EQ(game_.PlaybackStoppedAtFlag(), atFlag);
        shell_->OnKeyDown(Orbwright::KeyCode::R);
        EXPECT_TRUE(game_.Session().running);
        EXPECT_FALSE(game_.PlaybackStoppedAtFlag());
        EXPECT_TRUE(host_->Errors().empty()) << host_->ErrorText();
        // StartHosted replaces hosted_ before shell_, so the old shell must be gone before the
        // next round.
        shell_.reset();
    }
}

}  // namespace
}  // namespace shelltest
