// A player's files on a full disk or in a read-only folder: the old
// recording and the old scores stay whole, the player is told which file
// could not be written and why, and the game goes on.
#include <cstring>

#include "GameFixture.h"
#include "framework/core/Utf.h"
#include "game/FileFailureText.h"
#include "game/Utf.h"
#include "tests/io/SmallDisk.h"
#include "tests/support/SessionDoor.h"

using namespace ZbGame;

namespace {

using FileFailureTest = GameTest;

std::string Utf8(const std::u16string& text)
{
    return Orbwright::Utf16ToUtf8(text);
}

TEST_F(FileFailureTest, RecordingSavedOnAFullDiskKeepsTheOldOneAndSaysWhy)
{
    SmallDisk disk(64);
    SKIP_WITHOUT_SMALL_DISK(disk);
    // The old file is written before the disk is filled, since nothing of its size would fit
    // afterwards. Its 4096 equal bytes make any partial overwrite show up in the comparison below.
    const std::string path = disk / "old.zpb";
    const std::vector<unsigned char> old(4096, 0x26);
    WriteFile(path, old.data(), old.size());
    FillDisk(disk);

    StartBoard({"", "", "", "", "@"});
    Play("UUR");
    game.PrepareRecordingSave();
    // Dropping earlier boxes makes the count of one below belong to this save alone.
    host.boxes.clear();
    EXPECT_FALSE(game.SaveRecordingAs(path));
    EXPECT_EQ(ReadFile(path), old);
    ASSERT_EQ(host.boxes.size(), 1u);
    const std::string text = Utf8(host.boxes[0].text);
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find("The disk is full."), std::string::npos) << text;
    EXPECT_TRUE(game.Session().running);  // the game goes on, and can be saved elsewhere
    EXPECT_TRUE(game.SaveRecordingAs(folder.Path("elsewhere.zpb")));
    // A recording is a header of 66 bytes and one byte for each key, so UUR gives 69 bytes.
    EXPECT_EQ(ReadFile(folder.Path("elsewhere.zpb")).size(), 66u + 3u);
}

TEST_F(FileFailureTest, ResultInAReadOnlyFolderIsToldOnceAndTheGameGoesOn)
{
    SmallDisk disk(64);
    SKIP_WITHOUT_SMALL_DISK(disk);
    // The flag is one cell above the tank, so a single U wins levels 1 and 2 and stores a result
    // each time. Level 3 is there so that the second win also has a level to go on to.
    StartWith({MakeLevel({"F", "@"}), MakeLevel({"F", "@"}), MakeLevel({"@"})});
    ScoreRecord old{40, 2, "OLD"};
    // Only the score file moves to the small disk. The level file stays in the temporary folder,
    // so the next level can still be read once the disk is read-only.
    SessionOf(game).solvedFilePath = disk / "set.hs";
    WriteFile(game.Session().solvedFilePath, &old, sizeof old);
    ASSERT_TRUE(disk.MakeReadOnly());

    host.boxes.clear();
    Play("U");
    EXPECT_EQ(game.Session().levelNumber, 2);
    ASSERT_EQ(host.boxes.size(), 1u);
    const std::string text = Utf8(host.boxes[0].text);
    EXPECT_NE(text.find(game.Session().solvedFilePath), std::string::npos) << text;
    EXPECT_NE(text.find("read-only"), std::string::npos) << text;

    Play("U");  // the second lost result is not told again
    EXPECT_EQ(game.Session().levelNumber, 3);
    EXPECT_EQ(host.boxes.size(), 1u);
    // Still the size of one record: neither win added to the file or cut it.
    EXPECT_EQ(ReadFile(game.Session().solvedFilePath).size(), sizeof old);
}

TEST_F(FileFailureTest, FirstResultOnAFullDiskLeavesNoEmptyScoreFile)
{
    SmallDisk disk(64);
    SKIP_WITHOUT_SMALL_DISK(disk);
    // The disk is full before any score file exists, so this covers creating the file, where the
    // first test covers replacing one.
    FillDisk(disk);
    StartWith({MakeLevel({"F", "@"}), MakeLevel({"@"})});
    SessionOf(game).solvedFilePath = disk / "set.hs";
    host.boxes.clear();
    Play("U");
    EXPECT_EQ(game.Session().levelNumber, 2);
    EXPECT_FALSE(std::filesystem::exists(game.Session().solvedFilePath));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_NE(Utf8(host.boxes[0].text).find("The disk is full."), std::string::npos);
}

TEST_F(FileFailureTest, ALanguageCanTranslateTheTexts)
{
    // The first %s takes the path and the second the reason, and both patterns go through the same
    // call.
    MessagesOf(game).Set(Msg::RecordingNotSaved, u"Pas sauvegardé : %s (%s)");
    MessagesOf(game).Set(Msg::DiskFull, u"Disque plein.");
    EXPECT_EQ(Utf8(FileFailureText(game.Messages(), Msg::RecordingNotSaved, "/a/b.zpb", ENOSPC)),
              "Pas sauvegardé : /a/b.zpb (Disque plein.)");
    // EROFS and ResultNotStored were not translated above, so the built-in English texts are used
    // for them, even beside translated ones.
    EXPECT_EQ(Utf8(FileFailureText(game.Messages(), Msg::ResultNotStored, "x.hs", EROFS)),
              "Your result could not be stored in\nx.hs\n"
              "The folder is read-only, or you may not write there.\nThe game goes on.");
}

}  // namespace
