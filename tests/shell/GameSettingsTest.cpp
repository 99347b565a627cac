// The settings list and its door to the store: defaults, types, cut strings.
#include "app/shell/FileDialogs.h"
#include "app/shell/GameSettings.h"
#include "framework/io/ConfigFileStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

using namespace ZbGame;

using namespace ZbApp;

namespace {

// Checks the typed settings list against a real configuration file in a temporary folder of its
// own. GameSettings works through a pointer to a store that the fixture owns, so the store has to
// outlive it. To see what reached the disk, a test opens a second store on the same path instead
// of asking the first. The path-splitting rules of the file dialogs are tested at the end without
// the fixture.
class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/zb_settings_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "Settings.conf").string();
        store_ = std::make_unique<Orbwright::ConfigFileStore>(path_.c_str());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    std::string path_;
    std::unique_ptr<Orbwright::ConfigFileStore> store_;
};

TEST_F(Settings, EmptyStoreGivesEveryDefault)
{
    GameSettings settings(store_.get());
    EXPECT_EQ(settings.IntOrDefault(Setting::Size), 1);
    EXPECT_EQ(settings.IntOrDefault(Setting::Language), 0);
    EXPECT_TRUE(settings.BoolOrDefault(Setting::Animation));
    EXPECT_TRUE(settings.BoolOrDefault(Setting::Sound));
    EXPECT_TRUE(settings.BoolOrDefault(Setting::RememberLastLevel));
    EXPECT_FALSE(settings.BoolOrDefault(Setting::SkipCompleted));
    EXPECT_FALSE(settings.BoolOrDefault(Setting::AutoRecord));
    EXPECT_FALSE(settings.BoolOrDefault(Setting::DisableWarnings));
    EXPECT_EQ(settings.IntOrDefault(Setting::DifficultySet), 0);
    EXPECT_EQ(settings.StringOrDefault(Setting::LastLevelFile), "Zentrobox.lvl");
    EXPECT_EQ(settings.IntOrDefault(Setting::LastLevelNumber), 1);
    EXPECT_EQ(settings.StringOrDefault(Setting::Player), "");
    // Asking for defaults must not write them back: after all these reads there is still no file.
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(Settings, EveryValueHasItsSectionAndAUniqueName)
{
    std::set<std::string> seen;
    for (const SettingSpec* spec : Setting::kAll) {
        const std::string section = spec->section;
        EXPECT_TRUE(section == "SCREEN" || section == "OPT" || section == "DATA") << spec->name;
        // insert reports false for a pair already present, so a repeated name within one section
        // fails here. The same name in two sections would be allowed.
        EXPECT_TRUE(seen.insert(section + "/" + spec->name).second) << spec->name;
        if (spec->type == SettingType::String) {
            // The size includes the closing zero, so a buffer of 1 could never hold any text.
            EXPECT_GT(spec->bufferSize, 1u) << spec->name;
        }
    }
    EXPECT_EQ(seen.size(), 17u);
}

TEST_F(Settings, WritesGoThroughAtOnceWithTheirTypes)
{
    GameSettings settings(store_.get());
    settings.Write(Setting::Sound, 0);
    settings.Write(Setting::Size, 3);
    settings.Write(Setting::LastLevelFile, "levels/Mine.lvl");
    // Opened after the writes while the first store is still alive. Finding the values here shows
    // that each write is saved without a separate flush.
    Orbwright::ConfigFileStore reread(path_.c_str());
    bool sound = true;
    int size = 0;
    char file[64] = {};
    ASSERT_TRUE(reread.GetBool("OPT", "Sound", &sound));
    EXPECT_FALSE(sound);
    ASSERT_TRUE(reread.GetInt("SCREEN", "Size", &size));
    EXPECT_EQ(size, 3);
    ASSERT_TRUE(reread.GetString("DATA", "RLLFilename", sizeof file, file));
    EXPECT_STREQ(file, "levels/Mine.lvl");
    // A type mismatch is a missing value: the default stays.
    settings.WriteString("SCREEN", "Size", "big");
    // This store was read before "big" was written and still answers 3. Only a store opened
    // afterwards sees the text, which is no integer, and so yields the default 1.
    EXPECT_EQ(GameSettings(&reread).IntOrDefault(Setting::Size), 3);
    Orbwright::ConfigFileStore again(path_.c_str());
    EXPECT_EQ(GameSettings(&again).IntOrDefault(Setting::Size), 1);
}

TEST_F(Settings, StringsAreCutToTheirBufferAtACharacterBoundary)
{
    GameSettings settings(store_.get());
    settings.WriteString("DATA", "Player", "ABCDEFG");
    std::string player;
    // A buffer of 6 leaves 5 bytes for text beside the closing zero, and one of 5 leaves 4.
    ASSERT_TRUE(settings.ReadString("DATA", "Player", 6, player));
    EXPECT_EQ(player, "ABCDE");
    ASSERT_TRUE(settings.ReadString("DATA", "Player", 5, player));
    EXPECT_EQ(player, "ABCD");
    // "Aé" + "é": a cut inside the second two-byte letter drops all of it.
    settings.WriteString("DATA", "Player", "A\xC3\xA9\xC3\xA9");
    // Four bytes are available. "A" takes one and the first letter two, which makes 3; the second
    // letter would need bytes 4 and 5, so it is left out whole and 3 bytes remain.
    ASSERT_TRUE(settings.ReadString("DATA", "Player", 5, player));
    EXPECT_EQ(player, "A\xC3\xA9");
}

TEST_F(Settings, WithoutAStoreNothingIsReadOrWritten)
{
    GameSettings settings(nullptr);
    int value = 42;
    EXPECT_FALSE(settings.ReadInt("SCREEN", "Size", value));
    // A failed read must leave the caller's variable untouched, which the odd starting value makes
    // visible.
    EXPECT_EQ(value, 42);
    settings.WriteInt("SCREEN", "Size", 2);
    EXPECT_EQ(settings.IntOrDefault(Setting::Size), 1);
}

TEST(FileDialogRules, NameAndFolderParts)
{
    EXPECT_EQ(FileDialogs::NamePart("a/b\\c.lvl"), "c.lvl");
    EXPECT_EQ(FileDialogs::NamePart("c.lvl"), "c.lvl");
    // Both kinds of slash separate, and the last one decides the split. The folder part comes
    // without its closing slash.
    EXPECT_EQ(FileDialogs::FolderPart("a/b\\c.lvl"), "a/b");
    EXPECT_EQ(FileDialogs::FolderPart("c.lvl"), "");
    EXPECT_EQ(FileDialogs::InitialFolder("levels/x.lvl", "/home/p"), "levels");
    // Without a folder in the name the fallback is used and gets a closing slash unless it has
    // one. An empty fallback stays empty, as a lone slash would mean the root folder.
    EXPECT_EQ(FileDialogs::InitialFolder("x.lvl", "/home/p"), "/home/p/");
    EXPECT_EQ(FileDialogs::InitialFolder("x.lvl", "/home/p/"), "/home/p/");
    EXPECT_EQ(FileDialogs::InitialFolder("x.lvl", ""), "");
}

}  // namespace
