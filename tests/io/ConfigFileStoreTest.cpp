// The game's settings store on Linux: typed reads, UTF-8, write-through
// with an atomic replace.
#include "framework/io/ConfigFileStore.h"
#include "framework/io/NativeFileSystem.h"
#include "framework/io/WholeFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

using namespace Orbwright;

namespace {

// Checks the settings store both through its own getters and through the file it leaves on disk.
// Each test that writes works in its own temporary folder, and several open a second store on the
// same path to prove that a value reached the file and not just the first store's memory. The two
// helpers look at the disk without the store: one returns the raw text for checks on the written
// format, the other counts what lies in a folder.
std::string FileText(const std::string& path)
{
    NativeFileSystem native;
    std::vector<uint8_t> bytes;
    ReadWholeFile(&native, path.c_str(), &bytes);
    return std::string(bytes.begin(), bytes.end());
}

// Names that begin with a dot are not counted, which also leaves out the "." and ".." entries. A
// folder that cannot be opened gives 0.
int EntriesIn(const std::string& folder)
{
    int count = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            count += entry->d_name[0] != '.';
        closedir(dir);
    }
    return count;
}

}  // namespace

TEST(ConfigFileStore, TopLevelValuesAndMissingSections)
{
    TempDir dir;
    ConfigFileStore store((dir / "Settings.conf").c_str());

    EXPECT_TRUE(store.SetInt("SCREEN", "Size", 3));
    EXPECT_TRUE(store.SetString("DATA", "Player", "ABCDEFGHIJKLMNOPQRST"));
    // A null section places the value at the top level of the file, outside any section. A null
    // key, by contrast, is refused further down for reading and writing alike.
    EXPECT_TRUE(store.SetBool(nullptr, "Top", true));
    int size = 0;
    EXPECT_TRUE(store.GetInt("SCREEN", "Size", &size));
    EXPECT_EQ(size, 3);
    bool top = false;
    EXPECT_TRUE(store.GetBool(nullptr, "Top", &top));
    EXPECT_TRUE(top);
    EXPECT_NE(FileText(dir / "Settings.conf").find("\"Top\" : (int) 1,"), std::string::npos);

    // Eight bytes hold seven letters and the terminator, so the 20-letter name is cut to "ABCDEFG"
    // and the call still succeeds.
    char buffer[8];
    EXPECT_TRUE(store.GetString("DATA", "Player", sizeof buffer, buffer));
    EXPECT_STREQ(buffer, "ABCDEFG");

    // A failed read must leave the caller's variable alone, so callers can preset a default and
    // ignore the result.
    int untouched = 42;
    EXPECT_FALSE(store.GetInt("NOPE", "Size", &untouched));
    EXPECT_FALSE(store.GetInt("SCREEN", nullptr, &untouched));
    EXPECT_EQ(untouched, 42);
    EXPECT_FALSE(store.SetInt("SCREEN", nullptr, 1));

    // DeleteValue returns true only when there was a value to remove; a missing key and a missing
    // section both give false.
    EXPECT_FALSE(store.DeleteValue("SCREEN", "Missing"));
    EXPECT_FALSE(store.DeleteValue("NOPE", "Size"));
    EXPECT_TRUE(store.DeleteValue("SCREEN", "Size"));
    EXPECT_FALSE(store.GetInt("SCREEN", "Size", &size));
}

TEST(ConfigFileStore, DoubleQuotesAreLostInTheFile)
{
    TempDir dir;
    const std::string path = dir / "Settings.conf";
    // This store is a temporary that is gone at the end of the statement. The one below has to
    // load the text from the file, which is where the quotes drop out.
    ConfigFileStore(path.c_str()).SetString("DATA", "Record Author", "He said \"hi\"");
    ConfigFileStore store(path.c_str());
    char author[64];
    ASSERT_TRUE(store.GetString("DATA", "Record Author", sizeof author, author));
    // The file format cannot hold a double quote.
    EXPECT_STREQ(author, "He said hi");
}

TEST(ConfigFileStore, ReadOfTheWrongTypeFails)
{
    TempDir dir;
    ConfigFileStore store((dir / "Settings.conf").c_str());
    ASSERT_TRUE(store.SetString("DATA", "Player", "ABC"));
    ASSERT_TRUE(store.SetInt("SCREEN", "Size", 2));
    ASSERT_TRUE(store.SetBool("OPT", "Sound", false));

    // Preset to values the store does not hold under these keys, so a failed read that still wrote
    // to its output would show.
    int number = 77;
    bool flag = true;
    char text[16] = "unchanged";
    EXPECT_FALSE(store.GetInt("DATA", "Player", &number));
    EXPECT_FALSE(store.GetBool("DATA", "Player", &flag));
    EXPECT_FALSE(store.GetString("SCREEN", "Size", sizeof text, text));
    EXPECT_EQ(number, 77);
    EXPECT_TRUE(flag);
    EXPECT_STREQ(text, "unchanged");

    // Bools are stored as ints: each reads as the other.
    EXPECT_TRUE(store.GetInt("OPT", "Sound", &number));
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(store.GetBool("SCREEN", "Size", &flag));
    EXPECT_TRUE(flag);
    EXPECT_NE(FileText(dir / "Settings.conf").find("\"Sound\" : (int) 0,"), std::string::npos);

    // Setting another type replaces the value.
    ASSERT_TRUE(store.SetInt("DATA", "Player", 5));
    // The new int takes over the key, so no string is left behind to be read.
    EXPECT_FALSE(store.GetString("DATA", "Player", sizeof text, text));
    EXPECT_TRUE(store.GetInt("DATA", "Player", &number));
    EXPECT_EQ(number, 5);
}

TEST(ConfigFileStore, StringsKeepTheirUtf8)
{
    TempDir dir;
    ConfigFileStore store((dir / "Settings.conf").c_str());
    const char* path = "/home/jérôme/Niveaux/Énigmes ★.lvl";
    ASSERT_TRUE(store.SetString("DATA", "RLLFilename", path));
    char buffer[260];
    ASSERT_TRUE(store.GetString("DATA", "RLLFilename", sizeof buffer, buffer));
    EXPECT_STREQ(buffer, path);

    // A short buffer cuts before a character, never inside one.
    ASSERT_TRUE(store.SetString("DATA", "Player", "Zoë"));
    char small[4];  // room for "Zo" and half of the "ë"
    // "Zoë" takes four bytes in UTF-8, the last two for "ë". A buffer of 4 has room for three and
    // the terminator, so the half character is dropped too; a buffer of 5 fits exactly.
    ASSERT_TRUE(store.GetString("DATA", "Player", sizeof small, small));
    EXPECT_STREQ(small, "Zo");
    char five[5];
    ASSERT_TRUE(store.GetString("DATA", "Player", sizeof five, five));
    EXPECT_STREQ(five, "Zoë");
    // A size of 0 leaves no room even for the terminator, so the read fails instead of returning
    // an empty text.
    EXPECT_FALSE(store.GetString("DATA", "Player", 0, five));
}

TEST(ConfigFileStore, WritesThroughToANewInstance)
{
    TempDir dir;
    const std::string path = dir / "Vendor/Product/Settings.conf";  // folders made on demand
    {
        ConfigFileStore store(path.c_str());
        ASSERT_TRUE(store.SetInt("SCREEN", "Size", 3));
        ASSERT_TRUE(store.SetString("DATA", "Record Author", "Ana Lía"));
        ASSERT_TRUE(store.SetBool("OPT", "RLL", true));
        // On disk before the store goes, without any Save.
        ConfigFileStore reader(path.c_str());
        int size = 0;
        EXPECT_TRUE(reader.GetInt("SCREEN", "Size", &size));
        EXPECT_EQ(size, 3);
    }
    ConfigFileStore store(path.c_str());
    bool rll = false;
    char author[30];
    EXPECT_TRUE(store.GetBool("OPT", "RLL", &rll));
    EXPECT_TRUE(rll);
    EXPECT_TRUE(store.GetString("DATA", "Record Author", sizeof author, author));
    EXPECT_STREQ(author, "Ana Lía");
    EXPECT_TRUE(store.DeleteValue("OPT", "RLL"));
    // The second delete finds nothing, and the fresh store below shows that a deletion is written
    // through just as a set is.
    EXPECT_FALSE(store.DeleteValue("OPT", "RLL"));
    ConfigFileStore after(path.c_str());
    EXPECT_FALSE(after.GetBool("OPT", "RLL", &rll));
}

TEST(ConfigFileStore, ReplacesTheFileAtomically)
{
    TempDir dir;
    const std::string path = dir / "Settings.conf";
    ConfigFileStore store(path.c_str());
    ASSERT_TRUE(store.SetInt("SCREEN", "Size", 1));
    struct stat before;
    // The inode number identifies the file itself rather than its name. Rewriting in place would
    // keep it, while a file renamed over the old one brings its own, as both exist until the
    // rename.
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    ASSERT_TRUE(store.SetInt("SCREEN", "Size", 2));
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // A new file took the old one's place (renamed over it), and no
    // temporary file is left behind.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(EntriesIn(dir.Path()), 1);
    // Parses the text with the settings tree directly, so the check does not depend on the store.
    // Section and key are joined by a dot in the lookup.
    SettingsTree tree;
    tree.ParseText(FileText(path));
    ASSERT_NE(tree.Find("SCREEN.Size"), nullptr);
    EXPECT_EQ(tree.Find("SCREEN.Size")->IntValue(), 2);
}

TEST(ConfigFileStore, FailedWriteIsReported)
{
    TempDir dir;
    // A folder where the file's folder should be: nothing can be written.
    NativeFileSystem native;
    // Makes "blocker" a plain file, so no folder of that name can be created and the store has
    // nowhere to write.
    WriteWholeFile(&native, (dir / "blocker").c_str(), "x", 1);
    ConfigFileStore store((dir / "blocker/Settings.conf").c_str());
    EXPECT_FALSE(store.SetInt("SCREEN", "Size", 2));
}

TEST(ConfigFileStore, DefaultPathFollowsXdgConfigHome)
{
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because a later setenv may invalidate the pointer from getenv. Afterwards
    // the pointer serves only to tell an unset variable from a set one.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/zb-config", 1);
    EXPECT_EQ(ConfigFileStore::DefaultPath({"Vendor", "Product"}),
              "/tmp/zb-config/Vendor/Product/Settings.conf");
    // The XDG rules accept only absolute paths, so a relative one is ignored and the path falls
    // back to .config under HOME.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        EXPECT_EQ(ConfigFileStore::DefaultPath({"Vendor", "Product"}),
                  std::string(home) + "/.config/Vendor/Product/Settings.conf");
    }
    // Later tests in the same process see this environment too. The checks above are EXPECT and
    // not ASSERT, so a failure still reaches this restore.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(ConfigFileStore, GarbageFileStartsEmptyAndIsRepairedOnWrite)
{
    TempDir dir;
    const std::string path = dir / "Settings.conf";
    NativeFileSystem native;
    const std::string garbage = "\x01\x02{{{\"SCREEN\" : (int) 5 } } ) ( \xff\xfe";
    WriteWholeFile(&native, path.c_str(), garbage.data(), garbage.size());
    ConfigFileStore store(path.c_str());
    int size = 0;
    // The readable fragment inside the garbage must not be picked up as a value.
    EXPECT_FALSE(store.GetInt("SCREEN", "Size", &size));
    EXPECT_TRUE(store.SetInt("SCREEN", "Size", 2));
    // A new store has to parse the file from disk, which proves that the write replaced the
    // damaged text instead of adding to it.
    ConfigFileStore again(path.c_str());
    EXPECT_TRUE(again.GetInt("SCREEN", "Size", &size));
    EXPECT_EQ(size, 2);
}
