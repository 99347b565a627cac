// The event flows: death, end of the level file, new best result, saving
// the recording and the window's close request.
#include "ShellFixture.h"
#include "tests/support/SessionDoor.h"

using namespace ZbGame;

using namespace ZbApp;

namespace shelltest {
namespace {

using namespace Orbwright::Win32;

// The tests bring events about by playing keys, by running commands or by calling Event directly,
// and then compare ui_.log with the flow they expect. The log takes one text for each dialog, file
// picker, message box and pause, in the order they came, so a missing, extra or misplaced step
// fails the comparison. Answers and file picks are set in ui_ before the event that needs them.
class Events : public ShellTest {
protected:
    // Level 1 of the deadly file, then the two keys that walk into the
    // anti-tank's line of fire; the beam then destroys the tank.
    void DieOnce() { PlayKeys({KeyRight, KeyRight}); }
};

TEST_F(Events, DeathPlaysTheSoundThenShowsTheDeathBox)
{
    WriteLevels({DeadlyLevel()});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    // Recorded while the box is open and compared with the final count: the two agree only if the
    // sound came before the box and nothing played after it.
    size_t soundsBeforeBox = 0;
    ui_.onDialog = [&](const std::string&, CZbox&) { soundsBeforeBox = sounds_.played.size(); };
    ui_.dialogResults["DEADBOX"] = {DeadBox::UndoLastMove};
    DieOnce();
    // The tank's cell flashes first, then the box.
    ASSERT_EQ(ui_.log, (std::vector<std::string>{"linger:0.4", "dialog:DEADBOX"}));
    ASSERT_FALSE(sounds_.played.empty());
    EXPECT_EQ(sounds_.played.back(), 7);
    EXPECT_EQ(soundsBeforeBox, sounds_.played.size());
    // Undo took back the fatal step: the game goes on before it.
    EXPECT_TRUE(game_.Session().running);
    // The first Right only turned the tank and the second was the fatal step. Undo removes the
    // second alone, so the tank is still in column 1 with one key played.
    EXPECT_EQ(game_.board.tankX, 1);
    EXPECT_EQ(game_.board.replayPos, 1u);
}

TEST_F(Events, DeathBoxRestartOrCancelRestartsTheLevel)
{
    WriteLevels({DeadlyLevel()});
    StartShell();
    // Both ways of answering must end the same. The casts give the two values one type, which a
    // braced list in a range-for needs.
    for (intptr_t answer : {intptr_t(DeadBox::Restart), intptr_t(IDCANCEL)}) {
        ASSERT_TRUE(game_.JumpToLevel(1));
        ui_.dialogResults["DEADBOX"] = {answer};
        DieOnce();
        EXPECT_TRUE(game_.Session().running) << answer;
        // Unlike undo, which keeps the turn, a restart drops both keys: the log is empty and the
        // replay position is back at 0.
        EXPECT_EQ(game_.Session().keyLogLength, 0) << answer;
        EXPECT_EQ(game_.board.replayPos, 0u) << answer;
        EXPECT_EQ(game_.board.tankX, 1) << answer;
    }
}

TEST_F(Events, DeathBoxThatCannotBeCreatedLeavesTheGameStopped)
{
    WriteLevels({DeadlyLevel()});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    // No answer is set for DEADBOX here, and -1 is what Win32 returns for a dialog it could not
    // create. The attempt is still logged, but neither undo nor restart may follow from it.
    ui_.defaultDialogResult = -1;
    DieOnce();
    EXPECT_EQ(ui_.log, (std::vector<std::string>{"linger:0.4", "dialog:DEADBOX"}));
    EXPECT_FALSE(game_.Session().running);
}

TEST_F(Events, DeathDuringInstantReplayIsSilentAndDropsTheRest)
{
    WriteLevels({DeadlyLevel()});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    // The replay state is set by hand: five keys in the log, two of them played. The death is then
    // raised directly, without a beam.
    SessionOf(game_).fastReplay = true;
    SessionOf(game_).keyLogLength = 5;
    game_.board.replayPos = 2;
    shell_->Event(GameEvent::TankDestroyed);
    EXPECT_TRUE(ui_.log.empty());
    EXPECT_TRUE(sounds_.played.empty());
    // The log is cut at the replay position, from 5 keys to 2, so the three keys not yet played
    // are gone.
    EXPECT_EQ(game_.Session().keyLogLength, 2);
    EXPECT_FALSE(game_.Session().running);
}

TEST_F(Events, NoFurtherLevelAndNewBestOpenTheirBoxes)
{
    StartShell();
    shell_->Event(GameEvent::NoFurtherLevel);
    shell_->Event(GameEvent::NewBest);
    // A number that belongs to no event must be ignored: the log below still has just the two
    // boxes.
    shell_->Event(4242);
    EXPECT_EQ(ui_.log, (std::vector<std::string>{"dialog:WINBOX", "dialog:HIGHBOX"}));
}

TEST_F(Events, PassingTheLastLevelShowsTheWinBox)
{
    WriteLevels({OpenLevel("Only")});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    shell_->Command(107);
    EXPECT_EQ(ui_.log, std::vector<std::string>{"dialog:WINBOX"});
    // The file has one level, so there is nothing to go on to, and the level number stays at 1
    // behind the win box.
    EXPECT_EQ(game_.Session().levelNumber, 1);
}

TEST_F(Events, SaveAsksTheNameOnceThenTheFile)
{
    WriteLevels({OpenLevel("One"), OpenLevel("Two")});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(2));
    PlayKeys({KeyDown, KeyDown, KeyRight});
    // Stands in for the player typing a name in the box. With the author filled in, the second
    // save goes straight to the file picker, hence one RECBOX and two save entries.
    ui_.onDialog = [](const std::string& name, CZbox& game) {
        if (name == "RECBOX")
            std::strcpy(SessionOf(game).outgoingHeader.author, "Ann");
    };
    ui_.filePicks = {Path("first.zpb"), Path("second.zpb")};
    shell_->Event(GameEvent::SaveRecording);
    shell_->Event(GameEvent::SaveRecording);
    EXPECT_EQ(ui_.log, (std::vector<std::string>{"dialog:RECBOX", "save:Save Playback File",
                                                 "save:Save Playback File"}));
    const FileRequest& request = ui_.fileRequests[0];
    EXPECT_TRUE(request.save);
    // The level number is padded to four digits: level 2 gives 0002.
    EXPECT_EQ(request.proposedName, "Test_0002.zpb");
    EXPECT_EQ(request.initialFolder, dir_.string());
    EXPECT_EQ(request.flags, 0x2080006u);
    EXPECT_EQ(request.defaultExtension, "zpb");
    // One byte for each of the three keys played above, on top of 66 bytes for the rest.
    EXPECT_EQ(std::filesystem::file_size(Path("first.zpb")), 66u + 3u);
    EXPECT_TRUE(std::filesystem::exists(Path("second.zpb")));
}

TEST_F(Events, SaveWithoutExtensionInADottedFolderAddsNone)
{
    WriteLevels({OpenLevel()});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    std::filesystem::create_directory(Path("my.games"));
    std::strcpy(SessionOf(game_).outgoingHeader.author, "Ann");
    // The one dot in this pick is in the folder's name. It must not be taken for the start of an
    // extension, and the file must appear under exactly the picked name.
    ui_.filePicks = {Path("my.games/run")};
    shell_->Event(GameEvent::SaveRecording);
    EXPECT_TRUE(std::filesystem::exists(Path("my.games/run")));
    EXPECT_FALSE(std::filesystem::exists(Path("my.games/run.zpb")));
}

TEST_F(Events, CancelledSaveWritesNothingAndRecordingGoesOn)
{
    WriteLevels({OpenLevel()});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    shell_->Command(123);
    std::strcpy(SessionOf(game_).outgoingHeader.author, "Ann");
    // The file name alone has 260 characters, so the whole path is longer still. Such a pick must
    // end like the empty one, which stands for a cancelled picker: nothing saved, recording still
    // on.
    const std::string longPath = dir_.string() + "/" + std::string(260, 'x');
    for (const std::string& pick : {std::string(), longPath}) {
        ui_.filePicks = {pick};
        shell_->Event(GameEvent::SaveRecording);
        EXPECT_TRUE(game_.Session().recording);
    }
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        files += entry.path().extension() == ".zpb";
    EXPECT_EQ(files, 0u);
}

TEST_F(Events, CloseAsksTheQuestionOnlyDuringAGame)
{
    WriteLevels({OpenLevel()});
    StartShell();
    shell_->OnWindowMessage(WM_CLOSE, 0);  // opening screen
    ASSERT_TRUE(game_.JumpToLevel(1));
    shell_->OnWindowMessage(WM_CLOSE, 0);  // no move yet
    EXPECT_TRUE(ui_.log.empty());

    PlayKeys({KeyDown});
    ui_.boxAnswers = {IDNO};
    shell_->OnWindowMessage(WM_CLOSE, 0);
    ASSERT_EQ(ui_.log.size(), 1u);
    // The 25 characters are the prefix "box:", the title and the bar after it. The wording of the
    // question is left out of the comparison.
    EXPECT_EQ(ui_.log[0].substr(0, 25), "box:Game in Progress ...|");
    // Answering No closes without offering to save, so no file picker was asked for.
    EXPECT_TRUE(ui_.fileRequests.empty());

    // A language that empties the question shows an empty text.
    MessagesOf(game_).Set(45, u"");
    shell_->OnWindowMessage(WM_CLOSE, 0);
    // An entry reads title, text, flags with bars between them, so an empty text leaves two bars
    // side by side.
    EXPECT_EQ(ui_.log.back(),
              "box:Game in Progress ...||" + std::to_string(MB_YESNO | MB_ICONQUESTION));
}

TEST_F(Events, CloseWithTheTankOnTheFlagAsksNothing)
{
    LevelText level = OpenLevel();
    level.Set(1, 2, "F");  // right below the tank
    WriteLevels({level});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    // Written straight into the board: keys have been played, as in a game that would bring up the
    // question, but the tank stands at (1,2), on the flag. A level already won has nothing to
    // lose.
    game_.board.replayPos = 3;
    game_.board.tankY = 2;
    shell_->OnWindowMessage(WM_CLOSE, 0);
    EXPECT_TRUE(ui_.log.empty());
}

TEST_F(Events, LoadingALevelDuringAGameAsksWithCancel)
{
    WriteLevels({OpenLevel("One"), OpenLevel("Two")});
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(1));
    PlayKeys({KeyDown});
    // Unlike the window's close, which offers Yes and No, this question has a Cancel, and choosing
    // it must keep the current level.
    ui_.boxAnswers = {IDCANCEL};
    shell_->Command(107);
    ASSERT_EQ(ui_.log.size(), 1u);
    // The flags are searched for with the bar in front, so that the number cannot match the tail
    // of a longer one.
    std::string flags(1, '|');
    flags += std::to_string(MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_NE(ui_.log[0].find(flags), std::string::npos);
    EXPECT_EQ(game_.Session().levelNumber, 1);
}

}  // namespace
}  // namespace shelltest
