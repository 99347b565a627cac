// The settings file as running copies of the game share it: each change
// re-reads the file under a lock and changes only its own value; stale
// temporaries of killed copies go at start; a file the reader refuses is
// moved aside, never overwritten, and the writer never writes one.
#include "framework/io/ConfigFileStore.h"
#include "framework/io/SettingsTree.h"

#include "FileContents.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Orbwright;

namespace {

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

int IntIn(const std::string& path, const char* section, const char* key)
{
    ConfigFileStore store(path.c_str());
    int value = -1;
    store.GetInt(section, key, &value);
    return value;
}

// Compact entries, the way a hand-made file may hold them, up to size bytes.
std::string CompactFile(size_t size)
{
    std::string text = "{\n\"OPT\" : {\n";
    for (int n = 0; text.size() + 40 < size; ++n)
        text += "\"k" + std::to_string(n) + "\":(int)1,\n";
    return text + "}\n}\n";
}

void WaitForChild(pid_t child)
{
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

TEST(SharedSettings, AnotherCopysWriteDoesNotBringBackAnOldValue)
{
    TempDir dir;
    const std::string path = dir / "Settings.conf";
    {
        ConfigFileStore first(path.c_str());
        ASSERT_TRUE(first.SetBool("OPT", "Sound", true));
        ASSERT_TRUE(first.SetInt("DATA", "RLLLevel", 1));
    }
    // Copy B starts (reads Sound on), then copy A turns Sound off, then B
    // skips a level.
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t b = fork();
    ASSERT_GE(b, 0);
    if (b == 0) {
        ConfigFileStore store(path.c_str());
        char c = 'r';
        if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1)
            _exit(3);
        _exit(store.SetInt("DATA", "RLLLevel", 2) ? 0 : 4);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ConfigFileStore a(path.c_str());
    ASSERT_TRUE(a.SetBool("OPT", "Sound", false));
    ASSERT_EQ(write(go[1], "g", 1), 1);
    WaitForChild(b);
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        close(fd);

    EXPECT_EQ(IntIn(path, "OPT", "Sound"), 0);
    EXPECT_EQ(IntIn(path, "DATA", "RLLLevel"), 2);
    // The copy that wrote first sees the other's value at its next write.
    ASSERT_TRUE(a.SetInt("SCREEN", "Size", 2));
    int level = 0;
    EXPECT_TRUE(a.GetInt("DATA", "RLLLevel", &level));
    EXPECT_EQ(level, 2);
}

TEST(SharedSettings, TwoCopiesWritingAtOnceLoseNoValue)
{
    TempDir dir;
    const std::string path = dir / "Settings.conf";
    constexpr int kWrites = 150;
    pid_t children[2];
    for (int copy = 0; copy < 2; ++copy) {
        children[copy] = fork();
        ASSERT_GE(children[copy], 0);
        if (children[copy] == 0) {
            ConfigFileStore store(path.c_str());
            const std::string key = "Copy" + std::to_string(copy);
            for (int i = 1; i <= kWrites; ++i) {
                if (!store.SetInt("DATA", key.c_str(), i))
                    _exit(5);
            }
            _exit(0);
        }
    }
    for (pid_t child : children)
        WaitForChild(child);
    EXPECT_EQ(IntIn(path, "DATA", "Copy0"), kWrites);
    EXPECT_EQ(IntIn(path, "DATA", "Copy1"), kWrites);
}

TEST(SharedSettings, StaleTemporariesGoAtStartButALiveOneIsNeverTaken)
{
    TempDir dir;
    const std::string path = dir / "Settings.conf";
    Put(path, "{\n\"OPT\" : {\n\"Sound\" : (int) 1,\n}\n}\n");
    Put(dir / "Settings.conf.tmp-Ab12Cd", "left by a killed copy");
    Put(dir / "Settings.conf.tmp-zzzzzz", "and another");
    Put(dir / "Settings.conf.keep", "the player's own");
    {
        ConfigFileStore store(path.c_str());
    }
    EXPECT_FALSE(Exists(dir / "Settings.conf.tmp-Ab12Cd"));
    EXPECT_FALSE(Exists(dir / "Settings.conf.tmp-zzzzzz"));
    EXPECT_TRUE(Exists(dir / "Settings.conf.keep"));

    // Another copy in the middle of a write holds the lock: the new copy
    // waits for it instead of removing the live temporary.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const int lock = open((dir / ".Settings.conf.lock").c_str(), O_RDWR | O_CREAT, 0600);
        if (lock < 0 || flock(lock, LOCK_EX) != 0)
            _exit(6);
        const std::string live = dir / "Settings.conf.tmp-L1ve00";
        Put(live, "{\n\"OPT\" : {\n\"Sound\" : (int) 0,\n}\n}\n");
        if (write(ready[1], "r", 1) != 1)
            _exit(7);
        usleep(300 * 1000);
        _exit(rename(live.c_str(), path.c_str()) == 0 ? 0 : 8);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ConfigFileStore store(path.c_str());
    WaitForChild(writer);
    close(ready[0]);
    close(ready[1]);
    int sound = -1;
    EXPECT_TRUE(store.GetInt("OPT", "Sound", &sound));
    EXPECT_EQ(sound, 0);
}

TEST(SharedSettings, RefusedFileIsKeptAsBadAndTheStoreStartsEmpty)
{
    TempDir dir;
    const std::string path = dir / "Settings.conf";
    const std::string tooLarge = CompactFile(SettingsTree::kMaxFileSize + 100);
    Put(path, tooLarge);
    ConfigFileStore store(path.c_str());
    EXPECT_EQ(store.RefusedAs(), path + ".bad");
    EXPECT_EQ(Contents(path + ".bad"), tooLarge);
    EXPECT_FALSE(Exists(path));
    int value = 0;
    EXPECT_FALSE(store.GetInt("OPT", "k0", &value));
    ASSERT_TRUE(store.SetInt("OPT", "Sound", 0));
    EXPECT_EQ(Contents(path + ".bad"), tooLarge);  // defaults never overwrite it
    EXPECT_EQ(IntIn(path, "OPT", "Sound"), 0);
    EXPECT_EQ(ConfigFileStore(path.c_str()).RefusedAs(), "");
}

TEST(SharedSettings, SpecialFileIsRefusedWithoutWaiting)
{
    TempDir dir;
    const std::string path = dir / "Settings.conf";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    ConfigFileStore store(path.c_str());  // would wait for a writer forever
    EXPECT_EQ(store.RefusedAs(), path + ".bad");
}

TEST(SharedSettings, WriterNeverWritesWhatTheReaderRefuses)
{
    TempDir dir;
    const std::string path = dir / "Settings.conf";
    // Accepted as it is, but the writer's form of it (indented, CR LF) is
    // twice as long.
    const std::string nearTheLimit = CompactFile(SettingsTree::kMaxFileSize - 10);
    Put(path, nearTheLimit);
    ConfigFileStore store(path.c_str());
    EXPECT_EQ(store.RefusedAs(), "");
    EXPECT_FALSE(store.SetInt("OPT", "Sound", 0));
    EXPECT_EQ(store.WriteError(), EFBIG);
    EXPECT_EQ(Contents(path), nearTheLimit);
    EXPECT_EQ(ConfigFileStore(path.c_str()).RefusedAs(), "");
}

// Another program keeps the lock: the store waits a bounded time, then
// reads the file and goes on read-only, keeping its changes in memory and
// writing nothing, for the rest of the session; a lock taken later, while
// the store runs, ends in the same way.
TEST(SharedSettings, ALockKeptByAnotherProgramMakesTheStoreReadOnly)
{
    TempDir dir;
    const std::string path = dir / "Settings.conf";
    ASSERT_TRUE(ConfigFileStore(path.c_str()).SetInt("OPT", "Sound", 1));
    const std::string before = Contents(path);
    const std::string lockPath = dir / ".Settings.conf.lock";
    const int lock = open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    {
        ConfigFileStore store(path.c_str());
        EXPECT_TRUE(store.ReadOnly());
        int value = 0;
        EXPECT_TRUE(store.GetInt("OPT", "Sound", &value));
        EXPECT_EQ(value, 1);
        EXPECT_FALSE(store.SetInt("OPT", "Sound", 0));
        EXPECT_EQ(store.WriteError(), EWOULDBLOCK);
        EXPECT_TRUE(store.GetInt("OPT", "Sound", &value));
        EXPECT_EQ(value, 0);  // kept for this session
        ASSERT_EQ(flock(lock, LOCK_UN), 0);
        EXPECT_FALSE(store.SetInt("OPT", "Size", 2));  // still read-only
    }
    EXPECT_EQ(Contents(path), before);

    ConfigFileStore later(path.c_str());
    EXPECT_FALSE(later.ReadOnly());
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    EXPECT_FALSE(later.SetInt("OPT", "Sound", 0));
    EXPECT_TRUE(later.ReadOnly());
    EXPECT_EQ(Contents(path), before);
    close(lock);
}

// A file with lines the reader has to skip, or one that ends inside a
// quote or a section, is kept as ".bad" before anything is written; the
// store goes on with what it read. A whole file makes no copy.
TEST(SharedSettings, DamagedFileIsKeptAsBadBeforeAnythingIsWritten)
{
    const std::string whole = "{\r\n"
                              "\t\"OPT\" : {\r\n"
                              "\t\t\"Sound\" : (int) 1,\r\n"
                              "\t\t\"Animation\" : (int) 0,\r\n"
                              "\t}\r\n"
                              "\t\"DATA\" : {\r\n"
                              "\t\t\"Player\" : (string) \"ABC\",\r\n"
                              "\t\t\"TunnelMarks\" : (int) 1,\r\n"
                              "\t}\r\n"
                              "\t\"SCREEN\" : {\r\n"
                              "\t\t\"Size\" : (int) 2,\r\n"
                              "\t}\r\n"
                              "}\r\n";
    auto without = [&](const std::string& cut) {
        std::string text = whole;
        text.erase(text.find(cut), cut.size());
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        bool damaged;
    } cases[] = {
        {"whole", whole, false},
        {"one quote removed on line 8", without("\"TunnelMarks"), true},
        {"ends inside a section", whole.substr(0, whole.size() - 3), true},
        {"a junk line", without("\t\t\"Animation\" : (int) 0,\r\n") + "junk here\r\n", true},
        {"an unknown type", without("(int) 0") + "", true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir / "Settings.conf";
        Put(path, c.text);
        ConfigFileStore store(path.c_str());
        EXPECT_EQ(store.RefusedAs(), "") << c.what;
        if (!c.damaged) {
            EXPECT_EQ(store.DamagedKeptAs(), "") << c.what;
            EXPECT_FALSE(Exists(path + ".bad")) << c.what;
            continue;
        }
        ASSERT_EQ(store.DamagedKeptAs(), path + ".bad") << c.what;
        EXPECT_EQ(Contents(path + ".bad"), c.text) << c.what;
        // What could be read is there; the game goes on.
        int sound = -1;
        EXPECT_TRUE(store.GetInt("OPT", "Sound", &sound)) << c.what;
        EXPECT_EQ(sound, 1) << c.what;
        ASSERT_TRUE(store.SetInt("OPT", "Animation", 1)) << c.what;
        EXPECT_EQ(Contents(path + ".bad"), c.text) << c.what;
        // A second damaged start never overwrites the first copy.
        Put(path, c.text);
        ConfigFileStore again(path.c_str());
        EXPECT_EQ(again.DamagedKeptAs(), path + ".bad.2") << c.what;
        EXPECT_EQ(Contents(path + ".bad"), c.text) << c.what;
    }
}

// A lock file that is a link (to a file not there yet, outside the folder)
// is not followed: no file appears where it points, and the settings are
// still written.
TEST(SharedSettings, ALinkedLockFileMakesNoFileWhereItPoints)
{
    TempDir dir;
    TempDir outside;
    const std::string path = dir / "Settings.conf";
    ASSERT_EQ(symlink((outside / "shared").c_str(), (dir / ".Settings.conf.lock").c_str()), 0);
    {
        ConfigFileStore store(path.c_str());
        EXPECT_TRUE(store.SetInt("OPT", "Sound", 1));
    }
    EXPECT_FALSE(Exists(outside / "shared"));
    EXPECT_EQ(IntIn(path, "OPT", "Sound"), 1);
}
