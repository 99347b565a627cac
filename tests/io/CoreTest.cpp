// Core helpers: reference counts, the log, text conversion, message boxes,
// and the application's start-up folders.
#include "framework/io/Application.h"
#include "framework/core/Log.h"
#include "framework/core/MessageBox.h"
#include "framework/core/RefObject.h"
#include "framework/core/Utf.h"
#include "framework/io/ConfigFileStore.h"
#include "framework/io/NativeFileSystem.h"
#include "framework/io/SettingsStore.h"
#include "framework/io/VirtualFileSystem.h"
#include "framework/io/WholeFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Orbwright;

namespace {

// Tests the framework's small building blocks one by one, then the application start-up that
// brings several of them together. The helper classes make hidden effects visible: a counter
// bumped by a destructor, log lines gathered in a vector, and a settings store that keeps nothing.
// The environment guard lets the application tests redirect the user folders into a temporary
// folder and puts the old values back afterwards. Init must come after those variables are set,
// since the folders it mounts are derived from them.
class Counted : public RefObject {
public:
    explicit Counted(int* destroyed) : destroyed_(destroyed) {}

protected:
    // Protected, so a test cannot delete the object directly and has to go through Release.
    ~Counted() override { ++*destroyed_; }

private:
    int* destroyed_;
};

// Stores each line as "level|text" in a vector that the test owns and that must outlive the sink.
// The word prefixes such as "WARN: " are already part of the text when it arrives.
class CollectingSink : public LogSink {
public:
    explicit CollectingSink(std::vector<std::string>* lines) : lines_(lines) {}
    void Write(int level, const char* line) override
    {
        lines_->push_back(std::to_string(level) + "|" + line);
    }

private:
    std::vector<std::string>* lines_;
};

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    void Set(const char* name, const std::string& value)
    {
        const char* old = std::getenv(name);
        // The old value is copied before setenv can invalidate it. The flag keeps an unset
        // variable apart from one set to an empty text, so that it is unset again later.
        saved_.push_back({name, old ? old : "", old != nullptr});
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        // Undone in reverse order, so if one name was set twice, the value from before the first
        // Set is put back last and wins.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->existed)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved {
        std::string name, value;
        bool existed;
    };
    std::vector<Saved> saved_;
};

// Accepts every set, finds nothing on any get or delete, and touches no file. Its test only needs
// to recognise the pointer and to see that nothing reaches the disk.
class RecordingStore : public SettingsStore {
public:
    void Save() override {}
    bool DeleteValue(const char*, const char*) override { return false; }
    bool SetInt(const char*, const char*, int) override { return true; }
    bool SetBool(const char*, const char*, bool) override { return true; }
    bool SetString(const char*, const char*, const char*) override { return true; }
    bool GetInt(const char*, const char*, int*) override { return false; }
    bool GetBool(const char*, const char*, bool*) override { return false; }
    bool GetString(const char*, const char*, size_t, char*) override { return false; }
};

}  // namespace

TEST(RefObject, CountStartsAtOneAndLastReleaseDestroys)
{
    int destroyed = 0;
    // The creator already holds the first reference, so one AddRef means two Release calls. After
    // the second the pointer is dangling and must not be used.
    auto* object = new Counted(&destroyed);
    EXPECT_EQ(object->GetRefCount(), 1u);
    object->AddRef();
    EXPECT_EQ(object->GetRefCount(), 2u);
    object->Release();
    EXPECT_EQ(destroyed, 0);
    object->Release();
    EXPECT_EQ(destroyed, 1);
}

TEST(Log, PrefixesAndOrder)
{
    std::vector<std::string> first, second;
    Log log;
    log.AddSink(new CollectingSink(&first));
    log.AddSink(new CollectingSink(&second));
    LogPrintf(&log, LogWarning, "value %d", 7);
    log.Write(LogInfo, "plain");
    log.Write(LogError, "bad");
    log.Write(LogDeprecated, "old");
    // Info lines get no prefix, and both sinks receive the same lines in the order they were
    // written, whether they came through LogPrintf or Write.
    const std::vector<std::string> expected = {"1|WARN: value 7", "0|plain", "2|ERROR: bad",
                                               "3|DEPRECATED: old"};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
}

TEST(Log, LongMessagesAreCut)
{
    std::vector<std::string> lines;
    Log log;
    log.AddSink(new CollectingSink(&lines));
    const std::string text(5000, 'x');
    LogPrintf(&log, LogInfo, "%s", text.c_str());
    ASSERT_EQ(lines.size(), 1u);
    // The 5000 characters are cut to 4095 and the rest is dropped, not carried over to a second
    // line. The leading "0|" comes from the sink and does not count.
    EXPECT_EQ(lines[0], "0|" + std::string(4095, 'x'));
}

TEST(Log, FileSinkAppendsLines)
{
    TempDir dir;
    const std::string path = dir / "log.txt";
    {
        // The inner scope ends the log before the file is read back.
        Log log;
        log.AddSink(new FileLogSink(path.c_str()));
        log.Write(LogError, "one");
        log.Write(LogInfo, "two");
    }
    NativeFileSystem fs;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(&fs, path.c_str(), &bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ERROR: one\ntwo\n");
}

TEST(Utf, RoundTripsAndRepairs)
{
    // The literal is split because "a" is a hex digit: written in one piece, it would be read as
    // part of the escape before it.
    const std::string text = "Fran\xC3\xA7"
                             "ais \xE2\x98\x85 \xF0\x9F\x98\x80";
    const std::u16string wide = Utf8ToUtf16(text);
    EXPECT_EQ(wide, u"Français ★ 😀");
    EXPECT_EQ(Utf16ToUtf8(wide), text);

    EXPECT_EQ(Utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD");      // overlong
    EXPECT_EQ(Utf8ToUtf16("\xE2\x98"), u"\uFFFD");      // cut short at the end
    // The three bytes together become one replacement character, not one each. UTF-8 may not
    // encode surrogates, and the next line checks that a lone one in UTF-16 is replaced as well.
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD");  // a surrogate
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800') + u"x"), "\xEF\xBF\xBDx");

    size_t length = 99;
    // The block functions return memory that the caller must free with delete[]. The length counts
    // code units without the terminator, so "é" gives 2 in UTF-8.
    char* block = Utf16ToUtf8Block(u"é", &length);
    EXPECT_STREQ(block, "\xC3\xA9");
    EXPECT_EQ(length, 2u);
    delete[] block;
    // The 5 counts input bytes: three letters and the two bytes of "é". The "zz" behind them is
    // not read, and the result is four UTF-16 units long.
    char16_t* wideBlock = Utf8ToUtf16Block("abc\xC3\xA9zz", 5, &length);
    EXPECT_EQ(std::u16string(wideBlock), u"abcé");
    EXPECT_EQ(length, 4u);
    delete[] wideBlock;
    EXPECT_EQ(Utf8ToUtf16Block(nullptr), nullptr);
    EXPECT_EQ(Utf16ToUtf8Block(nullptr), nullptr);

    // Gives the longest prefix within the limit that ends between characters. A limit of 3 would
    // split the "ë", so it returns 2; with two three-byte stars, a limit of 5 returns 3.
    EXPECT_EQ(Utf8PrefixLength("Zo\xC3\xAB", 3), 2u);
    EXPECT_EQ(Utf8PrefixLength("Zo\xC3\xAB", 4), 4u);
    EXPECT_EQ(Utf8PrefixLength("\xE2\x98\x85\xE2\x98\x85", 5), 3u);
}

TEST(ShowMessage, ButtonSetsAndResults)
{
    struct Case {
        int set;
        std::vector<int> results;
        int dismissed;
    };
    // The order of the results matters, as the default handler answers with the first one.
    // Dismissing can return a value that no button has: sets 3 and 7 give Cancel without offering
    // it. Numbers outside the range, here 12 and -3, behave like set 0.
    const Case cases[] = {
        {0, {ResultOk}, ResultOk},
        {1, {ResultOk, ResultCancel}, ResultCancel},
        {2, {ResultOk, ResultClose}, ResultClose},
        {3, {ResultYes, ResultNo}, ResultCancel},
        {4, {ResultYes, ResultClose}, ResultClose},
        {5, {ResultYes, ResultNo, ResultCancel}, ResultCancel},
        {6, {ResultYes, ResultNo, ResultClose}, ResultClose},
        {7, {ResultIgnore, ResultAbort, ResultRetry}, ResultCancel},
        {8, {ResultIgnore, ResultRetry, ResultClose}, ResultClose},
        {9, {ResultRetry, ResultCancel}, ResultCancel},
        {10, {ResultRetry, ResultClose}, ResultClose},
        {11, {ResultClose}, ResultClose},
        {12, {ResultOk}, ResultOk},
        {-3, {ResultOk}, ResultOk},
    };
    for (const Case& c : cases) {
        int count = 0;
        const int* results = MessageButtonResults(c.set, &count);
        EXPECT_EQ(std::vector<int>(results, results + count), c.results) << c.set;
        EXPECT_EQ(MessageDismissResult(c.set), c.dismissed) << c.set;
    }
}

namespace {
// The handler is a plain function without state of its own, so what it was passed has to be kept
// in a global.
int g_seenButtons = -1;
int AnswerNo(int, int buttons, const char*, const char*, bool)
{
    g_seenButtons = buttons;
    return ResultNo;
}
}  // namespace

TEST(ShowMessage, HandlerCanBeReplaced)
{
    EXPECT_EQ(
        ShowMessage(MessageWarning, ButtonsClose, "Unable to create a renderer!", nullptr, false),
        ResultClose);  // the default answers with the set's first button
    // The handler is shared by the whole process, so the previous one is kept and put back. The
    // last check then gets the default answer again, Yes being the first button, even with null
    // texts.
    const MessageHandler previous = SetMessageHandler(AnswerNo);
    EXPECT_EQ(ShowMessage(MessageInformation, ButtonsYesNo, "Sure?", "Zentrobox", true), ResultNo);
    EXPECT_EQ(g_seenButtons, ButtonsYesNo);
    SetMessageHandler(previous);
    EXPECT_EQ(ShowMessage(MessageError, ButtonsYesNoCancel, nullptr, nullptr, false), ResultYes);
}

TEST(Application, InitMountsTheUserFolders)
{
    TempDir dir;
    // Declared after the folder, so it is destroyed first and the variables no longer point there
    // when the folder goes.
    ScopedEnvironment env;
    env.Set("XDG_DATA_HOME", dir / "data");
    env.Set("XDG_DOCUMENTS_DIR", dir / "docs");
    env.Set("XDG_CONFIG_HOME", dir / "config");
    env.Set("DISPLAY", "");

    Application app;
    ASSERT_TRUE(app.Init({"Vendor", "Product"}));
    EXPECT_EQ(GetApplication(), &app);
    EXPECT_EQ(app.Name(), "Product");
    EXPECT_EQ(GetDpiX(), 96);
    EXPECT_EQ(GetDpiY(), 96);
    NativeFileSystem native;
    // The two flags say what may match: false, true is passed for folders and true, false for
    // files.
    EXPECT_TRUE(native.Exists((dir / "data/Vendor/Product").c_str(), false, true));
    // The documents folder is made only when something is written there.
    EXPECT_FALSE(native.Exists((dir / "docs").c_str(), false, true));
    EXPECT_EQ(app.UserFolder(), dir / "data/Vendor/Product");

    VirtualFileSystem* vfs = app.GetFileSystem();
    EXPECT_TRUE(vfs->Exists("/User", false, true));
    EXPECT_FALSE(vfs->Exists("/Documents", false, true));
    // Writing through the mounted path creates the whole chain of real folders, including the "My
    // Games" level that the virtual path does not show.
    ASSERT_TRUE(WriteWholeFile(vfs, "/Documents/note.txt", "n", 1));
    EXPECT_TRUE(vfs->Exists("/Documents", false, true));
    EXPECT_TRUE(
        native.Exists((dir / "docs/My Games/Vendor/Product/note.txt").c_str(), true, false));

    // No store was installed: the program's own store is made on the user
    // folder's file, and a change is on disk at once.
    const std::string settingsPath = dir / "data/Vendor/Product/Settings.conf";
    ASSERT_NE(app.GetSettings(), nullptr);
    EXPECT_EQ(app.GetSettings()->FilePath(), settingsPath);
    EXPECT_TRUE(app.GetSettings()->SetInt("SCREEN", "Size", 2));
    EXPECT_TRUE(native.Exists(settingsPath.c_str(), true, false));
    int size = 0;
    // A separate store reads the file while the application is still running, so the value cannot
    // have waited for Shutdown to be saved.
    EXPECT_TRUE(ConfigFileStore(settingsPath.c_str()).GetInt("SCREEN", "Size", &size));
    EXPECT_EQ(size, 2);
    app.Shutdown();
    EXPECT_EQ(GetApplication(), nullptr);
}

TEST(Application, InstalledStoreStaysAndNoSettingsFileIsWritten)
{
    TempDir dir;
    ScopedEnvironment env;
    env.Set("XDG_DATA_HOME", dir / "data");
    env.Set("XDG_DOCUMENTS_DIR", dir / "docs");
    env.Set("DISPLAY", "");

    int destroyed = 0;
    auto* backend = new Counted(&destroyed);
    auto* store = new RecordingStore;
    Application app;
    // Installed before Init, so that Init finds a store in place and does not make the file-based
    // one.
    app.SetSettings(store);
    ASSERT_TRUE(app.Init({"Vendor", "Product"}));
    EXPECT_EQ(app.GetSettings(), store);
    app.RegisterBackend(backend);
    ASSERT_EQ(app.Backends().size(), 1u);
    app.Shutdown();
    // The test never calls Release itself: the single reference from new passes to the application
    // with RegisterBackend.
    EXPECT_EQ(destroyed, 1);  // back-ends are released at shutdown
    NativeFileSystem native;
    // Both flags are true, so neither a file nor a folder of that name may exist.
    EXPECT_FALSE(native.Exists((dir / "data/Vendor/Product/Settings.conf").c_str(), true, true));
}
