// Player flows where the level changes: the first New of a fresh
// installation, a remembered level file that has gone missing, and the
// attempt in progress when the picker, another level file or the previous
// level takes over.
#include "ShellFixture.h"
#include "framework/core/KeyCodes.h"

#include "framework/ui/UiConstants.h"
#include "tests/support/SessionDoor.h"

#include <filesystem>

using namespace ZbGame;

using namespace ZbApp;

namespace shelltest {
namespace {

using namespace Orbwright::Win32;

class PlayerFlow : public ShellTest {
protected:
    void ThreeLevels()
    {
        LevelText first = OpenLevel("One");
        first.hint = "First hint";
        WriteLevels({first, OpenLevel("Two"), OpenLevel("Three")});
    }
    std::string GameInProgressBox() const
    {
        return "box:Game in Progress ...|You will lose game data.\r\nDo you want to save the game "
               "?|" +
               std::to_string(MB_YESNOCANCEL | MB_ICONQUESTION);
    }
};

TEST_F(PlayerFlow, NewWithNoRememberedLevelStartsTheFirstLevel)
{
    struct Case {
        const char* what;
        bool rememberLastLevel;
        int stored;  // 0: none stored
        int expected;
    };
    const Case cases[] = {
        {"fresh installation", true, 0, 1},
        {"Remember Last Level off", false, 2, 1},
        {"a remembered level", true, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThreeLevels();
        store_ = std::make_unique<Orbwright::ConfigFileStore>(
            Path(std::string(c.what) + ".conf").c_str());
        if (!c.rememberLastLevel)
            store_->SetBool("OPT", "RLL", false);
        if (c.stored)
            store_->SetInt("DATA", "RLLLevel", c.stored);
        StartShell();
        shell_->OnKeyDown(Orbwright::KeyCode::F2);
        EXPECT_EQ(game_.Session().levelNumber, c.expected);
        EXPECT_TRUE(game_.Session().running);
        // The same level a click on the title picture starts.
        if (c.stored == 0) {
            SessionOf(game_).running = false;
            SessionOf(game_).levelNumber = 0;
            shell_->OnMouseDown(0);
            EXPECT_EQ(game_.Session().levelNumber, c.expected);
        }
    }
}

// The remembered level file is gone; the loader says so and offers the Open
// Data File box, where the player picks a file. Its first level is the one
// played, whatever started the load.
TEST_F(PlayerFlow, ALevelFilePickedAfterTheMissingFileErrorIsPlayed)
{
    struct Case {
        const char* what;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"click on the title picture", [this] { shell_->OnMouseDown(0); }},
        {"F2", [this] { shell_->OnKeyDown(Orbwright::KeyCode::F2); }},
        {"level picker",
         [this] {
             ui_.dialogResults["LOADLEV"] = {102};
             shell_->OnKeyDown(Orbwright::KeyCode::L);
         }},
        {"jump from the high-score list", [this] { game_.JumpToLevel(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThreeLevels();
        StartShell();
        SessionOf(game_).levelNumber = 0;
        SessionOf(game_).running = false;
        SessionOf(game_).levelFilePath = Path("Gone.lvl");
        game_.DeriveFileNames();
        store_->SetInt("DATA", "RLLLevel", 2);
        ui_.log.clear();
        ui_.filePicks = {levelPath_};
        c.start();

        ASSERT_GE(ui_.log.size(), 2u);
        EXPECT_EQ(ui_.log[ui_.log.size() - 2].rfind(
                      "box:Zentrobox Error|The Level file can not be found", 0),
                  0u);
        EXPECT_EQ(ui_.log.back(), "open:Pick Zentrobox Level File");
        EXPECT_EQ(game_.Session().levelFilePath, levelPath_);
        EXPECT_EQ(game_.Session().levelNumber, 1);
        EXPECT_STREQ(game_.Session().level.name, "One");
        EXPECT_TRUE(game_.Session().running);
        // The tank the arrows move is the one on the board shown.
        PlayKeys({KeyDown, KeyDown});  // turn, step
        EXPECT_EQ(game_.board.tankY, 2);
        shell_->OnKeyDown(Orbwright::KeyCode::H);
        EXPECT_EQ(ui_.log.back().rfind("box:Zentrobox Hint|First hint|", 0), 0u);
    }
}

TEST_F(PlayerFlow, CancelledOpenBoxAfterTheMissingFileErrorKeepsTheTitlePicture)
{
    ThreeLevels();
    StartShell();
    SessionOf(game_).levelFilePath = Path("Gone.lvl");
    ui_.filePicks = {""};
    shell_->OnMouseDown(0);
    EXPECT_EQ(game_.Session().levelNumber, 0);
    EXPECT_FALSE(game_.Session().running);
    EXPECT_EQ(game_.Session().levelFilePath, Path("Gone.lvl"));
}

// L, O and P change the level: an attempt in progress is not lost unasked.
// The question comes once the picker or the file box has a choice; Cancel
// keeps the level file, the level and the attempt; No goes on.
TEST_F(PlayerFlow, LevelChangesAskBeforeAnAttemptIsLost)
{
    struct Case {
        const char* what;
        int key;
        const char* firstStep;  // what the player saw before the question
        int levelAfterNo;
    };
    const Case cases[] = {
        {"L, level picker", 38, "dialog:LOADLEV", 3},
        {"O, open level file", 24, "open:Pick Zentrobox Level File", 1},
        {"P, previous level", 25, nullptr, 1},
    };
    for (const Case& c : cases) {
        for (int answer : {IDCANCEL, IDNO}) {
            SCOPED_TRACE(std::string(c.what) + (answer == IDCANCEL ? ", Cancel" : ", No"));
            ThreeLevels();
            const std::string other = Path("Other.lvl");
            std::filesystem::copy_file(levelPath_, other,
                                       std::filesystem::copy_options::overwrite_existing);
            StartShell();
            ASSERT_TRUE(game_.JumpToLevel(2));
            PlayKeys({KeyDown, KeyRight});
            const BoardState before = game_.board;
            ui_.log.clear();
            ui_.dialogResults["LOADLEV"] = {103};
            ui_.filePicks = {other};
            ui_.boxAnswers = {answer};
            shell_->OnKeyDown(c.key);

            std::vector<std::string> expected;
            if (c.firstStep)
                expected.push_back(c.firstStep);
            expected.push_back(GameInProgressBox());
            ASSERT_GE(ui_.log.size(), expected.size());
            EXPECT_EQ(std::vector<std::string>(ui_.log.begin(), ui_.log.begin() + expected.size()),
                      expected);
            if (answer == IDCANCEL) {
                EXPECT_EQ(ui_.log.size(), expected.size());
                EXPECT_EQ(game_.Session().levelFilePath, levelPath_);
                EXPECT_EQ(game_.Session().levelNumber, 2);
                EXPECT_STREQ(game_.Session().level.name, "Two");
                EXPECT_TRUE(game_.Session().running);
                EXPECT_EQ(game_.Session().keyLogLength, 2);
                EXPECT_EQ(std::memcmp(&before, &game_.board, sizeof before), 0);
                // The attempt goes on.
                PlayKeys({KeyLeft});
                EXPECT_EQ(game_.board.replayPos, 3u);
            } else {
                EXPECT_EQ(game_.Session().levelNumber, c.levelAfterNo);
                EXPECT_TRUE(game_.Session().running);
                EXPECT_EQ(game_.Session().keyLogLength, 0);
            }
            // Exactly one question.
            EXPECT_EQ(std::count(ui_.log.begin(), ui_.log.end(), GameInProgressBox()), 1);
        }
    }
}

// Yes saves the attempt under the name of the level it belongs to.
TEST_F(PlayerFlow, YesToTheQuestionAfterThePickerSavesTheAttemptOfTheLevelPlayed)
{
    ThreeLevels();
    StartShell();
    ASSERT_TRUE(game_.JumpToLevel(2));
    shell_->OnKeyDown(Orbwright::KeyCode::F5);  // records
    PlayKeys({KeyDown});
    ui_.log.clear();
    ui_.dialogResults["LOADLEV"] = {103};
    ui_.boxAnswers = {IDYES};
    ui_.filePicks = {Path("saved.zpb")};
    shell_->OnKeyDown(Orbwright::KeyCode::L);
    EXPECT_EQ(game_.Session().levelNumber, 3);
    ASSERT_FALSE(ui_.fileRequests.empty());
    EXPECT_TRUE(ui_.fileRequests.back().save);
    EXPECT_EQ(ui_.fileRequests.back().proposedName, "Test_0002.zpb");
    EXPECT_TRUE(std::filesystem::exists(Path("saved.zpb")));
}

}  // namespace
}  // namespace shelltest
