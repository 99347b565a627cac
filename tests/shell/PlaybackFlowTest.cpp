// F7 (Playback Game) and F8 (Resume Recording) over a game in progress:
// the file is read and both questions are asked before anything of the
// attempt changes, so that Cancel (or Escape, which answers Cancel) leaves
// the player on their level with their board and their keys, and a save
// asked for there is the save of the level being played.
#include "ShellFixture.h"

#include "framework/core/KeyCodes.h"
#include "framework/ui/UiConstants.h"
#include "game/format/PlaybackFormat.h"
#include "tests/support/SessionDoor.h"

#include <filesystem>
#include <fstream>

using namespace ZbGame;

using namespace ZbApp;

namespace shelltest {
namespace {

using namespace Orbwright::Win32;
namespace KeyCode = Orbwright::KeyCode;

class PlaybackFlow : public ShellTest {
protected:
    // Six open levels; a recording of level 5 ("Five"): two steps down.
    void SetUp() override
    {
        ShellTest::SetUp();
        WriteLevels({OpenLevel("One"), OpenLevel("Two"), OpenLevel("Three"), OpenLevel("Four"),
                     OpenLevel("Five"), OpenLevel("Six")});
        PlaybackHeader h{};
        std::strcpy(h.levelName, "Five");
        std::strcpy(h.author, "Quill");
        h.level = 5;
        h.keyCount = 3;
        uint8_t bytes[kPlaybackHeaderSize + 3];
        EncodePlaybackHeader(h, bytes);
        bytes[kPlaybackHeaderSize] = KeyDown;
        bytes[kPlaybackHeaderSize + 1] = KeyDown;
        bytes[kPlaybackHeaderSize + 2] = KeyDown;
        std::ofstream(Path("Test_0005.zpb"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes), sizeof bytes);
        StartShell();
        std::strcpy(SessionOf(game_).outgoingHeader.author, "Me");
    }

    // Level 3 with one step made: the tank at (1, 2).
    void PlayOnLevelThree()
    {
        ASSERT_TRUE(game_.JumpToLevel(3));
        PlayKeys({KeyDown, KeyDown});
        ASSERT_EQ(game_.board.tankY, 2);
        ASSERT_EQ(game_.board.replayPos, 2u);
    }

    struct Attempt {
        int level;
        int tankX, tankY;
        uint32_t replayPos;
        int32_t keyLogLength;
        uint16_t moves;
    };
    Attempt Now() const
    {
        return {game_.Session().levelNumber,
                game_.board.tankX,
                game_.board.tankY,
                game_.board.replayPos,
                game_.Session().keyLogLength,
                game_.board.moves};
    }
    void ExpectSame(const Attempt& a) const
    {
        EXPECT_EQ(game_.Session().levelNumber, a.level);
        EXPECT_EQ(game_.board.tankX, a.tankX);
        EXPECT_EQ(game_.board.tankY, a.tankY);
        EXPECT_EQ(game_.board.replayPos, a.replayPos);
        EXPECT_EQ(game_.Session().keyLogLength, a.keyLogLength);
        EXPECT_EQ(game_.board.moves, a.moves);
    }
    // The game takes keys again: Right turns the tank, Right moves it.
    void ExpectTheArrowsPlay()
    {
        const int x = game_.board.tankX;
        shell_->OnKeyDown(KeyCode::Right);
        shell_->OnKeyDown(KeyCode::Right);
        PlayKeys({});
        EXPECT_EQ(game_.board.tankX, x + 1);
    }
    int Boxes(const std::string& caption) const
    {
        int n = 0;
        for (const std::string& line : ui_.log)
            n += line.rfind("box:" + caption, 0) == 0;
        return n;
    }
};

TEST_F(PlaybackFlow, CancelledPlaybackQuestionLeavesThePlayerWhereTheyWere)
{
    struct Case {
        const char* what;
        bool inProgress;  // a step made: the unsaved-game question comes first
    };
    for (const Case c : {Case{"fresh level", false}, Case{"a step made", true}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(game_.JumpToLevel(3));
        if (c.inProgress)
            PlayKeys({KeyDown, KeyDown});
        const Attempt before = Now();
        ui_.log.clear();
        ui_.filePicks = {Path("Test_0005.zpb")};
        if (c.inProgress)
            ui_.boxAnswers = {IDNO, IDCANCEL};
        else
            ui_.boxAnswers = {IDCANCEL};
        shell_->OnKeyDown(KeyCode::F7);
        EXPECT_EQ(Boxes("Zentrobox|Playback Level : Five\r\nRecorded by Quill"), 1);
        ExpectSame(before);
        EXPECT_TRUE(ui_.openModeless.empty());
        EXPECT_FALSE(game_.Session().playback);
        EXPECT_FALSE(game_.Session().playing);
        EXPECT_FALSE(game_.Session().hold);
        EXPECT_TRUE(game_.Session().running);
        ExpectTheArrowsPlay();
    }
}

TEST_F(PlaybackFlow, NothingChangesBeforeTheGameInProgressQuestionIsAnswered)
{
    struct Case {
        const char* what;
        int key;
        int answer;
    };
    const Case cases[] = {
        {"F7, Cancel", KeyCode::F7, IDCANCEL}, {"F8, Cancel", KeyCode::F8, IDCANCEL},
        {"F7, No", KeyCode::F7, IDNO},         {"F8, No", KeyCode::F8, IDNO},
        {"F7, Yes", KeyCode::F7, IDYES},       {"F8, Yes", KeyCode::F8, IDYES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayOnLevelThree();
        const Attempt before = Now();
        ui_.log.clear();
        ui_.fileRequests.clear();
        ui_.openModeless.clear();
        ui_.filePicks = {Path("Test_0005.zpb"), Path("kept")};
        ui_.boxAnswers = {c.answer, IDOK};
        bool asked = false;
        ui_.onBox = [&](const std::string& line) {
            if (line.find("Game in Progress") == std::string::npos)
                return;
            asked = true;
            SCOPED_TRACE("while the question is up");
            ExpectSame(before);
            EXPECT_FALSE(game_.Session().playback);
        };
        shell_->OnKeyDown(c.key);
        ui_.onBox = nullptr;
        EXPECT_TRUE(asked);
        // No error box, ever: the recording's level is in the file.
        EXPECT_EQ(Boxes("Zentrobox Error"), 0);
        if (c.answer == IDYES) {
            // The save proposed is the level being played, with its keys.
            ASSERT_EQ(ui_.fileRequests.size(), 2u);
            EXPECT_TRUE(ui_.fileRequests[1].save);
            EXPECT_EQ(ui_.fileRequests[1].proposedName, "Test_0003.zpb");
            std::ifstream kept(Path("kept.zpb"), std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(kept)), {});
            ASSERT_EQ(bytes.size(), kPlaybackHeaderSize + 2);
            EXPECT_STREQ(bytes.data(), "Three");
            EXPECT_EQ(bytes[62], 3);
        }
        if (c.answer == IDCANCEL) {
            ExpectSame(before);
            EXPECT_TRUE(game_.Session().running);
            EXPECT_FALSE(game_.Session().playback);
            EXPECT_TRUE(ui_.openModeless.empty());
            EXPECT_EQ(ui_.log.size(), 2u) << "the chooser and the question only";
            ExpectTheArrowsPlay();
        } else if (c.key == KeyCode::F7) {
            EXPECT_EQ(game_.Session().levelNumber, 5);
            EXPECT_TRUE(game_.Session().playback);
            EXPECT_EQ(game_.board.replayPos, 0u);
            EXPECT_EQ(game_.Session().keyLogLength, 3);
            EXPECT_EQ(ui_.openModeless, std::vector<std::string>{"PLAYBOX"});
            game_.StopPlayback();
        } else {
            // Resumed: the recording carried out, recording on from there.
            EXPECT_EQ(game_.Session().levelNumber, 5);
            EXPECT_FALSE(game_.Session().playback);
            EXPECT_EQ(game_.board.tankY, 3);
            EXPECT_TRUE(game_.Session().recording);
            shell_->Command(Command::RecordGame);
        }
        std::filesystem::remove(Path("kept.zpb"));
    }
}

// A recording of a level that is not in the level file: the error says so
// and the level being played stays, with its attempt.
TEST_F(PlaybackFlow, ARecordingOfAnotherLevelFileIsRefusedAndTheAttemptKept)
{
    PlaybackHeader h{};
    std::strcpy(h.levelName, "Nowhere");
    h.level = 2;
    uint8_t bytes[kPlaybackHeaderSize];
    EncodePlaybackHeader(h, bytes);
    std::ofstream(Path("other.zpb"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    for (int key : {KeyCode::F7, KeyCode::F8}) {
        SCOPED_TRACE(key);
        PlayOnLevelThree();
        const Attempt before = Now();
        ui_.log.clear();
        ui_.filePicks = {Path("other.zpb")};
        shell_->OnKeyDown(key);
        ASSERT_EQ(ui_.log.size(), 2u);
        EXPECT_EQ(ui_.log[1].rfind("box:Zentrobox Error|Playback Level : Nowhere\r\nCan Not be "
                                   "found in the current level file\r\n< ",
                                   0),
                  0u)
            << ui_.log[1];
        ExpectSame(before);
        EXPECT_FALSE(game_.Session().playback);
        EXPECT_TRUE(game_.Session().running);
        ExpectTheArrowsPlay();
    }
}

}  // namespace
}  // namespace shelltest
