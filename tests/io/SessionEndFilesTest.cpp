// The files kept ready for the end of the session: the free-name rule that
// never replaces a recording, the replace rule, what a writer freezes, and
// the failure that names its reason. The signal-handler path is the same
// writer (e2e.SessionEndSaves runs it from the watchdog).
#include "framework/core/SessionEndFiles.h"

#include "FileContents.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <string>
#include <vector>

using namespace Orbwright;

namespace {

class SessionEndFiles : public ::testing::Test {
protected:
    void SetUp() override { ResetSessionEndFilesForTest(); }
    void TearDown() override { ResetSessionEndFilesForTest(); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        if (DIR* d = opendir(dir_.Path().c_str())) {
            while (const dirent* e = readdir(d))
                if (e->d_name[0] != '.')
                    names.push_back(e->d_name);
            closedir(d);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir_;
};

ReadyFile File(const std::string& path, ReadyNaming naming, const std::string& bytes)
{
    ReadyFile file;
    file.path = path;
    file.naming = naming;
    file.bytes = bytes;
    return file;
}

TEST_F(SessionEndFiles, AFreeNameNeverReplacesAFileThatIsThere)
{
    Put(dir_ / "Game_0003.zpb", "old");
    Put(dir_ / "Game_0003 (2).zpb", "older");
    KeepReady(0, File(dir_ / "Game_0003.zpb", ReadyNaming::FreeName, "new"));
    KeepReady(1, File(dir_ / "Game.lvl.unsaved", ReadyNaming::Replace, "edits"));
    Put(dir_ / "Game.lvl.unsaved", "stale");
    const auto results = WriteReadyFiles();
    ASSERT_TRUE(results[0].written);
    EXPECT_EQ(results[0].path, dir_ / "Game_0003 (3).zpb");
    EXPECT_EQ(Contents(dir_ / "Game_0003 (3).zpb"), "new");
    EXPECT_EQ(Contents(dir_ / "Game_0003.zpb"), "old");
    ASSERT_TRUE(results[1].written);
    EXPECT_EQ(Contents(dir_ / "Game.lvl.unsaved"), "edits");
    // Nothing else: no temporary is left.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Game.lvl.unsaved", "Game_0003 (2).zpb",
                                                 "Game_0003 (3).zpb", "Game_0003.zpb"}));
}

TEST_F(SessionEndFiles, TheLastFileKeptIsWrittenOnceAndLaterChangesWaitNoMore)
{
    KeepReady(0, File(dir_ / "a.zpb", ReadyNaming::FreeName, "first"));
    KeepReady(0, File(dir_ / "a.zpb", ReadyNaming::FreeName, "second"));
    DropReady(1);
    const auto results = WriteReadyFiles();
    EXPECT_TRUE(results[0].written);
    EXPECT_FALSE(results[1].attempted);
    // The writer froze the slots: a change after it, and a second write, do nothing.
    KeepReady(0, File(dir_ / "a.zpb", ReadyNaming::FreeName, "third"));
    WriteReadyFiles();
    EXPECT_EQ(Contents(dir_ / "a.zpb"), "second");
    EXPECT_EQ(Names(), std::vector<std::string>{"a.zpb"});
}

TEST_F(SessionEndFiles, ADroppedSlotWritesNothingAndAMissingFolderIsReportedWithItsReason)
{
    KeepReady(0, File(dir_ / "a.zpb", ReadyNaming::FreeName, "keys"));
    DropReady(0);
    KeepReady(1, File(dir_ / "no-such-folder/b.lvl.unsaved", ReadyNaming::Replace, "x"));
    const auto results = WriteReadyFiles();
    EXPECT_FALSE(results[0].attempted);
    ASSERT_TRUE(results[1].attempted);
    EXPECT_FALSE(results[1].written);
    EXPECT_EQ(results[1].error, ENOENT);
    EXPECT_EQ(results[1].path, dir_ / "no-such-folder/b.lvl.unsaved");
    EXPECT_STREQ(ReadyFileReason(results[1].error), "the folder does not exist");
    EXPECT_TRUE(Names().empty());
}

}  // namespace
