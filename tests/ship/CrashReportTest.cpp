// Crash reporting end to end: a program of ours crashes with the handler
// installed, the helper answers through ZENTROBOX_CRASH_SCRIPT, and the dump
// it writes is opened with LLDB, which must name the crashing function.
// Also the proposed dump names.
#include "RunProgram.h"
#include "TempFolder.h"

#include "app/crash/DumpName.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs a separate program that crashes on purpose, then looks at how it ended, what it printed and
// which dump it left. The fixture gives it a home and documents folder of its own and passes the
// answer to the helper's question in the environment. Dumps are checked in two ways: Stream and
// Le32 read the minidump bytes directly, and LLDB, where installed, has to name the crashing
// function. The DumpName tests need no crash and call the naming functions directly.
std::string FindLldb()
{
    for (const char* path : {"/usr/bin/lldb", "/usr/local/bin/lldb"})
        if (access(path, X_OK) == 0)
            return path;
    return {};
}

// Reads four bytes, lowest first, by starting at the highest: 0B 00 00 00 gives 11. It does not
// check the length, so the caller has to make sure that at + 4 bytes exist.
uint32_t Le32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

// The stream of the given type from a dump's directory; "" if absent.
std::string Stream(const std::string& dump, uint32_t type)
{
    // 32 bytes is the minidump header, which holds the stream count at 8 and the directory's
    // position at 12.
    if (dump.size() < 32)
        return {};
    const uint32_t count = Le32(dump, 8), directory = Le32(dump, 12);
    // Each directory entry takes 12 bytes: type, size and position. The bound tests the end of the
    // entry: with the directory at 32, entry 2 starts at 56 and needs a dump of at least 68 bytes.
    for (uint32_t i = 0; i < count && directory + 12 * (i + 1) <= dump.size(); ++i) {
        const size_t entry = directory + 12 * i;
        const uint32_t size = Le32(dump, entry + 4), rva = Le32(dump, entry + 8);
        // rva is compared first, so the subtraction cannot go below zero. Adding rva and size
        // instead could wrap around in 32 bits and let a bad entry pass.
        if (Le32(dump, entry) == type && rva <= dump.size() && size <= dump.size() - rva)
            return dump.substr(rva, size);
    }
    return {};
}

class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(documents);
        fs::create_directories(home);
    }

    ProgramResult Crash(const std::string& script, const std::string& how = "null",
                        const std::string& helper = ZB_CRASH_HELPER)
    {
        std::vector<std::string> add = {"HOME=" + home, "XDG_DOCUMENTS_DIR=" + documents};
        // With an empty script the variable is left out altogether, which is the case of nobody
        // answering.
        if (!script.empty())
            add.push_back("ZENTROBOX_CRASH_SCRIPT=" + script);
        // No display: should the script not be read, no box may wait for a click.
        const auto env = EnvironmentWith(
            {"HOME", "XDG_DOCUMENTS_DIR", "ZENTROBOX_CRASH_SCRIPT", "DISPLAY", "WAYLAND_DISPLAY"},
            add);
        return RunProgram({ZB_CRASHING_PROGRAM, helper, how}, env, root.Path());
    }

    // Returns bare file names in no particular order, so tests check the count before they use
    // names[0].
    std::vector<std::string> DumpsInDocuments() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(documents))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // root has to stay the first member: the two paths below are built from it.
    TempFolder root;
    std::string documents = root / "documents";
    std::string home = root / "home";
};

}  // namespace

TEST_F(CrashReportTest, TheDumpShowsTheCrashingFunctionInLldb)
{
    const std::string dump = root / "saved/crash.dmp";
    // The target folder is made here, ahead of the crash.
    fs::create_directories(root / "saved");
    const ProgramResult run = Crash("yes:" + dump);
    ASSERT_TRUE(run.started);
    // Reporting must not hide the crash: the program still has to die of its own signal, and
    // quietly.
    EXPECT_EQ(run.signal, SIGSEGV) << run.output;
    EXPECT_EQ(run.output, "");
    ASSERT_TRUE(fs::exists(dump));
    // A dump holds the program's memory, so the group and others get no access at all.
    EXPECT_EQ(fs::status(dump).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);

    const std::string bytes = ReadTextFile(dump);
    ASSERT_GE(bytes.size(), 32u);
    EXPECT_EQ(bytes.substr(0, 4), "MDMP");
    // The exception stream names the signal; both threads are listed.
    const std::string exception = Stream(bytes, 6);
    // Checked with ASSERT because Le32 would read past the end of a missing or short stream.
    ASSERT_EQ(exception.size(), 168u);
    EXPECT_EQ(Le32(exception, 8), static_cast<uint32_t>(SIGSEGV));
    const std::string threads = Stream(bytes, 3);
    ASSERT_GE(threads.size(), 4u);
    // The thread list starts with its count.
    EXPECT_EQ(Le32(threads, 0), 2u);
    // An absent stream comes back as "", so this also fails when the stream is not there.
    EXPECT_NE(Stream(bytes, 0x47670009).find("zb_crashing_program"), std::string::npos);

    const std::string lldb = FindLldb();
    // The checks on the bytes have already run by now; just the LLDB part is skipped.
    if (lldb.empty())
        GTEST_SKIP() << "lldb is not installed";
    // --batch makes LLDB quit after the command instead of waiting for input, and --no-lldbinit
    // keeps the user's own settings from changing the output.
    const ProgramResult trace = RunProgram({lldb, "--batch", "--no-lldbinit", ZB_CRASHING_PROGRAM,
                                            "-c", dump, "-o", "thread backtrace all"},
                                           EnvironmentWith({}, {}), root.Path());
    EXPECT_NE(trace.output.find("ZentroboxCrashTestDereferenceNull"), std::string::npos)
        << trace.output;
    EXPECT_NE(trace.output.find("main"), std::string::npos) << trace.output;
    EXPECT_NE(trace.output.find("SIGSEGV"), std::string::npos) << trace.output;
}

TEST_F(CrashReportTest, AbortIsReportedAndStillEndsTheProgramWithItsSignal)
{
    const std::string dump = root / "abort.dmp";
    const ProgramResult run = Crash("yes:" + dump, "abort");
    EXPECT_EQ(run.signal, SIGABRT) << run.output;
    const std::string bytes = ReadTextFile(dump);
    const std::string exception = Stream(bytes, 6);
    // The same layout as for a segmentation fault; the signal number is what differs.
    ASSERT_EQ(exception.size(), 168u);
    EXPECT_EQ(Le32(exception, 8), static_cast<uint32_t>(SIGABRT));

    const std::string lldb = FindLldb();
    if (lldb.empty())
        GTEST_SKIP() << "lldb is not installed";
    const ProgramResult trace = RunProgram({lldb, "--batch", "--no-lldbinit", ZB_CRASHING_PROGRAM,
                                            "-c", dump, "-o", "thread backtrace all"},
                                           EnvironmentWith({}, {}), root.Path());
    EXPECT_NE(trace.output.find("ZentroboxCrashTestCallAbort"), std::string::npos) << trace.output;
}

TEST_F(CrashReportTest, TheProposedNameGoesToTheDocumentsFolder)
{
    // "yes" answers the question and keeps the proposed name; with no script
    // and no display nobody can be asked, so the dump is kept there all the
    // same and its path told on stderr.
    for (const std::string script : {"yes", ""}) {
        SCOPED_TRACE(script);
        // Emptied for each script, so that the single dump counted below comes from this run.
        fs::remove_all(documents);
        fs::create_directories(documents);
        const ProgramResult run = Crash(script);
        EXPECT_EQ(run.signal, SIGSEGV);
        const auto names = DumpsInDocuments();
        ASSERT_EQ(names.size(), 1u);
        // rfind with position 0 looks at the start alone, so it is a test for the prefix.
        EXPECT_EQ(names[0].rfind("Zentrobox ", 0), 0u) << names[0];
        // The sample name stands for the fixed width of 37 characters. A matching length also
        // means no " (2)" was added.
        EXPECT_EQ(names[0].size(), std::strlen("Zentrobox 2024-01-02 03-04-05.678.dmp"))
            << names[0];
        EXPECT_EQ(ReadTextFile(documents + "/" + names[0]).substr(0, 4), "MDMP");
        const std::string told = "the crash dump was saved as " + documents + "/" + names[0] + "\n";
        // Without a script the message has to be somewhere in the output; with "yes" the user was
        // asked, so nothing may be printed.
        if (script.empty())
            EXPECT_NE(run.output.find(told), std::string::npos) << run.output;
        else
            EXPECT_EQ(run.output, "");
    }
}

TEST_F(CrashReportTest, DecliningOrCancellingWritesNothingAndTheCrashGoesOn)
{
    // "no" declines, "yes:" agrees but gives an empty path, and "maybe" is neither answer. All
    // three must end the same way, with no dump.
    for (const std::string script : {"no", "yes:", "maybe"}) {
        SCOPED_TRACE(script);
        const ProgramResult run = Crash(script);
        EXPECT_EQ(run.signal, SIGSEGV);
        EXPECT_EQ(run.output, "");
        EXPECT_TRUE(DumpsInDocuments().empty());
    }
}

TEST_F(CrashReportTest, AMissingHelperIsRefusedAndTheCrashIsUntouched)
{
    const ProgramResult run = Crash("yes", "null", root / "no-such-helper");
    EXPECT_EQ(run.signal, SIGSEGV);
    // The refusal is reported when the handler is installed, before the crash; afterwards the
    // program dies as it would without a handler.
    EXPECT_EQ(run.output, "handler not installed\n");
    EXPECT_TRUE(DumpsInDocuments().empty());
}

TEST(DumpName, CandidatesCountUpWhileNamesAreTaken)
{
    TempFolder folder;
    // Year, month, day, hour, minute, second, millisecond.
    const ZbApp::DumpTime time{2024, 3, 9, 7, 5, 2, 41};
    EXPECT_EQ(ZbApp::ProposeDumpFileName(folder.Path(), time),
              "Zentrobox 2024-03-09 07-05-02.041.dmp");
    // Proposing a name does not create the file, so the test writes it to make the name taken.
    WriteTextFile(folder / "Zentrobox 2024-03-09 07-05-02.041.dmp", "first");
    // A second dump in the same millisecond.
    EXPECT_EQ(ZbApp::ProposeDumpFileName(folder.Path(), time),
              "Zentrobox 2024-03-09 07-05-02.041 (2).dmp");
    WriteTextFile(folder / "Zentrobox 2024-03-09 07-05-02.041 (2).dmp", "second");
    EXPECT_EQ(ZbApp::ProposeDumpFileName(folder.Path(), time),
              "Zentrobox 2024-03-09 07-05-02.041 (3).dmp");
    // Another millisecond is free again.
    const ZbApp::DumpTime later{2024, 3, 9, 7, 5, 2, 42};
    EXPECT_EQ(ZbApp::ProposeDumpFileName(folder.Path(), later),
              "Zentrobox 2024-03-09 07-05-02.042.dmp");
}

TEST(DumpName, FieldsAreZeroPadded)
{
    const ZbApp::DumpTime time{987, 1, 2, 3, 4, 5, 6};
    // Number 1 is the plain name; from 2 on the number is added in brackets, without padding. The
    // year is filled to four digits and the milliseconds to three, so 987 becomes 0987 and 6
    // becomes 006.
    EXPECT_EQ(ZbApp::DumpFileName(time, 1), "Zentrobox 0987-01-02 03-04-05.006.dmp");
    EXPECT_EQ(ZbApp::DumpFileName(time, 12), "Zentrobox 0987-01-02 03-04-05.006 (12).dmp");
}
