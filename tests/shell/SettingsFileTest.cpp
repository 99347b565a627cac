// What the player is told about their settings file: a file the store
// refused is named once at start, with the name it was kept under; the
// first change that cannot be saved is told once, and play goes on.
#include "ShellFixture.h"

#include "tests/io/SmallDisk.h"

#include <fstream>

using namespace ZbGame;

using namespace ZbApp;

namespace shelltest {
namespace {

class SettingsFile : public ShellTest {
protected:
    int Boxes() const
    {
        int count = 0;
        for (const std::string& entry : ui_.log)
            count += entry.rfind("box:", 0) == 0;
        return count;
    }
};

TEST_F(SettingsFile, RefusedFileIsToldOnceAtStartAndTheDefaultsAreUsed)
{
    {
        std::ofstream out(settingsPath_, std::ios::binary);
        out << "{\n\"SCREEN\" : {\n\"Size\" : (int) 2,\n}\n}\n";
        out << std::string(Orbwright::SettingsTree::kMaxFileSize, ' ');
    }
    store_ = std::make_unique<Orbwright::ConfigFileStore>(settingsPath_.c_str());
    StartShell();
    EXPECT_EQ(Boxes(), 0);  // not before the window is drawn
    shell_->ShowPendingNotice();
    shell_->ShowPendingNotice();
    ASSERT_EQ(Boxes(), 1);
    EXPECT_NE(ui_.log.back().find(settingsPath_ + ".bad"), std::string::npos) << ui_.log.back();
    EXPECT_NE(ui_.log.back().find("default settings"), std::string::npos) << ui_.log.back();
    EXPECT_EQ(window_.sizes, std::vector<int>{1});  // the default size, not the stored 2
    EXPECT_TRUE(std::filesystem::exists(settingsPath_ + ".bad"));
}

TEST_F(SettingsFile, ChangeThatCannotBeSavedIsToldOnce)
{
    SmallDisk disk(64);
    SKIP_WITHOUT_SMALL_DISK(disk);
    settingsPath_ = disk / "Settings.conf";
    store_ = std::make_unique<Orbwright::ConfigFileStore>(settingsPath_.c_str());
    ASSERT_TRUE(store_->SetBool("OPT", "Sound", true));
    ASSERT_TRUE(disk.MakeReadOnly());
    StartShell();
    ASSERT_EQ(Boxes(), 0);

    shell_->Command(Command::Sound);
    EXPECT_FALSE(game_.options.sound);  // the change holds for this run
    ASSERT_EQ(Boxes(), 1);
    EXPECT_NE(ui_.log.back().find(settingsPath_), std::string::npos) << ui_.log.back();
    EXPECT_NE(ui_.log.back().find("read-only"), std::string::npos) << ui_.log.back();
    shell_->Command(Command::Animation);
    shell_->Command(Command::Sound);
    EXPECT_EQ(Boxes(), 1);
    EXPECT_TRUE(ReloadedStore()->GetBool("OPT", "Sound", nullptr));
}

}  // namespace
}  // namespace shelltest
