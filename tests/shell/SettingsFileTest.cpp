// What the player is told about their settings file: a file the store
// refused is named once at start, with the name it was kept under; the
// first change that cannot be saved is told once, and play goes on.
#include "ShellFixture.h"

#include "tests/io/SmallDisk.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/file.h>
#include <unistd.h>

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

TEST_F(SettingsFile, DamagedFileIsToldOnceAtStartAndWhatWasReadIsUsed)
{
    {
        std::ofstream out(settingsPath_, std::ios::binary);
        out << "{\n\"SCREEN\" : {\n\"Size\" : (int) 2,\n}\n\"OPT\" : {\n\"Sound\" : (int) 0,\n";
    }
    store_ = std::make_unique<Orbwright::ConfigFileStore>(settingsPath_.c_str());
    StartShell();
    shell_->ShowPendingNotice();
    shell_->ShowPendingNotice();
    ASSERT_EQ(Boxes(), 1);
    EXPECT_NE(ui_.log.back().find(settingsPath_ + ".bad"), std::string::npos) << ui_.log.back();
    EXPECT_NE(ui_.log.back().find("settings it could read"), std::string::npos) << ui_.log.back();
    EXPECT_EQ(window_.sizes, std::vector<int>{2});  // the stored size was read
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
    EXPECT_FALSE(game_.Options().sound);  // the change holds for this run
    ASSERT_EQ(Boxes(), 1);
    EXPECT_NE(ui_.log.back().find(settingsPath_), std::string::npos) << ui_.log.back();
    EXPECT_NE(ui_.log.back().find("read-only"), std::string::npos) << ui_.log.back();
    shell_->Command(Command::Animation);
    shell_->Command(Command::Sound);
    EXPECT_EQ(Boxes(), 1);
    EXPECT_TRUE(ReloadedStore()->GetBool("OPT", "Sound", nullptr));
}

// Another program keeps the settings file locked: the game does not wait
// for it for good; it starts with what the file holds, says once that no
// change is saved this session, and keeps the changes in memory.
TEST_F(SettingsFile, ASettingsFileKeptLockedIsReadAndToldAsReadOnlyOnce)
{
    ASSERT_TRUE(store_->SetInt("SCREEN", "Size", 2));
    const std::string before = [&] {
        std::ifstream in(settingsPath_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const int lock = open(Path(".Settings.conf.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    store_ = std::make_unique<Orbwright::ConfigFileStore>(settingsPath_.c_str());
    EXPECT_TRUE(store_->ReadOnly());
    StartShell();
    EXPECT_EQ(window_.sizes, std::vector<int>{2});  // what the file holds
    shell_->ShowPendingNotice();
    ASSERT_EQ(Boxes(), 1);
    EXPECT_NE(ui_.log.back().find("locked"), std::string::npos) << ui_.log.back();
    EXPECT_NE(ui_.log.back().find(settingsPath_), std::string::npos) << ui_.log.back();

    const bool sound = game_.Options().sound;
    shell_->Command(Command::Sound);
    EXPECT_NE(game_.Options().sound, sound);
    EXPECT_EQ(Boxes(), 1);  // told already
    const std::string after = [&] {
        std::ifstream in(settingsPath_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    EXPECT_EQ(after, before);
    close(lock);
}

}  // namespace
}  // namespace shelltest
