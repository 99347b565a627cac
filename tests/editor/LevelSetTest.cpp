// The level set on real files: reordering with the score files kept
// aligned, whole-file saves, and saves cut short by a dying process or a
// full file-size limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "framework/io/AtomicFile.h"
#include "framework/io/FileGroup.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelSet.h"
#include "game/format/FileLimits.h"
#include "tests/io/TempDir.h"

using namespace ZbGame;

using namespace Editor;

namespace {

// An otherwise empty level, so that the name alone tells where a level ended up after an edit.
LevelRecord Named(const std::string& name)
{
    LevelRecord r = EmptyLevel();
    WriteField(r, Field::Name, name);
    return r;
}

// Pass a move count above zero, because Initials shows a record with 0 moves as empty.
ScoreRecord Score(uint16_t moves, const char* initials)
{
    ScoreRecord s{};
    s.moves = moves;
    s.shots = 1;
    // At most one byte less than the field is copied into a zeroed record, so the initials always
    // end in a zero and can be read as a C string.
    std::strncpy(s.initials, initials, sizeof s.initials - 1);
    return s;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The records' memory as it stands, which is also the layout of the files. This holds only for
// plain structs without pointers or other owned data.
template <typename T>
std::string Bytes(const std::vector<T>& v)
{
    return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
}

// Level names in file order.
std::string Names(const LevelSet& set)
{
    std::string out;
    for (int i = 0; i < set.Count(); ++i) {
        if (i)
            out += ' ';
        out += ReadField(set.Level(i), Field::Name);
    }
    // For example "A B C D", which lets a whole order be compared as one string.
    return out;
}

// Score initials in file order ("-" for an empty record).
std::string Initials(const ScoreFile& scores)
{
    std::string out;
    for (size_t i = 0; i < scores.records.size(); ++i) {
        const ScoreRecord& s = scores.records[i];
        if (i)
            out += ' ';
        // Only the records held in memory are shown, so a score list shorter than the level list
        // gives a shorter string.
        out += s.moves ? std::string(s.initials) : std::string("-");
    }
    return out;
}

// Sorted names, since readdir gives no fixed order. Names with a leading dot are skipped, which
// covers "." and ".."; a folder that cannot be opened gives an empty list.
std::vector<std::string> FilesIn(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A set A B C D on disk, the player having solved A, B and C, the global
// list holding results for A and B.
struct SetOnDisk {
    // Must stay the first member: the paths below are built from it, and members are initialized
    // in the order of their declaration.
    TempDir dir;
    std::string lvl = dir / "set.lvl";
    std::string hs = dir / "set.hs";
    std::string ghs = dir / "set.ghs";

    SetOnDisk()
    {
        // Record i of a score file belongs to level i. Both score files are shorter than the level
        // file on purpose, so that edits also have to deal with levels that have no record.
        WriteAll(lvl,
                 Bytes(std::vector<LevelRecord>{Named("A"), Named("B"), Named("C"), Named("D")}));
        WriteAll(hs,
                 Bytes(std::vector<ScoreRecord>{Score(5, "PA"), Score(6, "PB"), Score(7, "PC")}));
        WriteAll(ghs, Bytes(std::vector<ScoreRecord>{Score(4, "GA"), Score(5, "GB")}));
    }
};

}  // namespace

TEST(LevelSetTest, LoadsLevelsAndBothScoreFiles)
{
    SetOnDisk disk;
    LevelSet set;
    std::string error;
    ASSERT_TRUE(set.Load(disk.lvl, error)) << error;
    EXPECT_EQ(Names(set), "A B C D");
    EXPECT_EQ(Initials(set.Scores()), "PA PB PC");
    EXPECT_EQ(Initials(set.GlobalScores()), "GA GB");
    EXPECT_FALSE(set.Modified());
}

struct ReorderCase {
    const char* what;
    // The edit under test; it returns whether the set accepted it.
    std::function<bool(LevelSet&)> edit;
    // The expected levels, player's scores and global scores, in the form that Names and Initials
    // give.
    const char* names;
    const char* scores;
    const char* global;
};

TEST(LevelSetTest, ScoreRecordsTravelWithTheirLevels)
{
    const LevelRecord x = Named("X");
    // The second argument of Move is the level's final index. Where a level without a record comes
    // before one with a record, an empty record fills the gap: moving C to index 1 turns GA GB
    // into GA - GB. No list ends in empty records, so inserting X at the end leaves the scores as
    // they were, and deleting B leaves just GA in the global list.
    const ReorderCase cases[] = {
        {"insert before B", [&](LevelSet& s) { return s.Insert(1, x); }, "A X B C D", "PA - PB PC",
         "GA - GB"},
        {"insert at the end", [&](LevelSet& s) { return s.Insert(4, x); }, "A B C D X", "PA PB PC",
         "GA GB"},
        {"insert first", [&](LevelSet& s) { return s.Insert(0, x); }, "X A B C D", "- PA PB PC",
         "- GA GB"},
        {"delete B", [](LevelSet& s) { return s.Delete(1); }, "A C D", "PA PC", "GA"},
        {"delete D (no records)", [](LevelSet& s) { return s.Delete(3); }, "A B C", "PA PB PC",
         "GA GB"},
        {"move A down", [](LevelSet& s) { return s.Move(0, 1); }, "B A C D", "PB PA PC", "GB GA"},
        {"move C up", [](LevelSet& s) { return s.Move(2, 1); }, "A C B D", "PA PC PB", "GA - GB"},
        {"move A last", [](LevelSet& s) { return s.Move(0, 3); }, "B C D A", "PB PC - PA",
         "GB - - GA"},
        {"move D first", [](LevelSet& s) { return s.Move(3, 0); }, "D A B C", "- PA PB PC",
         "- GA GB"},
    };
    for (const ReorderCase& c : cases) {
        // Fresh files for each case, because the save below changes them.
        SetOnDisk disk;
        LevelSet set;
        std::string error;
        ASSERT_TRUE(set.Load(disk.lvl, error)) << error;
        ASSERT_TRUE(c.edit(set)) << c.what;
        EXPECT_TRUE(set.Modified()) << c.what;
        ASSERT_TRUE(set.Save(error)) << c.what << ": " << error;
        // What the game reads afterwards, from disk.
        LevelSet reread;
        ASSERT_TRUE(reread.Load(disk.lvl, error)) << error;
        EXPECT_EQ(Names(reread), c.names) << c.what;
        EXPECT_EQ(Initials(reread.Scores()), c.scores) << c.what;
        EXPECT_EQ(Initials(reread.GlobalScores()), c.global) << c.what;
    }
}

TEST(LevelSetTest, OutOfRangeEditsAreRefusedAndChangeNothing)
{
    SetOnDisk disk;
    LevelSet set;
    std::string error;
    ASSERT_TRUE(set.Load(disk.lvl, error));
    // Insert takes indexes 0 to 4 here, as 4 appends to the four levels; Delete, Move and Replace
    // take only 0 to 3.
    EXPECT_FALSE(set.Insert(5, Named("X")));
    EXPECT_FALSE(set.Insert(-1, Named("X")));
    EXPECT_FALSE(set.Delete(4));
    EXPECT_FALSE(set.Move(0, 4));
    EXPECT_FALSE(set.Move(-1, 0));
    EXPECT_FALSE(set.Replace(4, Named("X")));
    EXPECT_FALSE(set.Modified());
    EXPECT_EQ(Names(set), "A B C D");
}

TEST(LevelSetTest, AMissingScoreFileIsNotCreatedByAMoveWithoutResults)
{
    SetOnDisk disk;
    ::unlink(disk.hs.c_str());
    ::unlink(disk.ghs.c_str());
    LevelSet set;
    std::string error;
    // Missing score files are no error; the set then simply has no results.
    ASSERT_TRUE(set.Load(disk.lvl, error));
    set.Move(0, 3);
    ASSERT_TRUE(set.Save(error)) << error;
    // With no result to store, a score file would hold nothing but empty records, so none is
    // written.
    EXPECT_EQ(FilesIn(disk.dir.Path()), (std::vector<std::string>{"set.lvl"}));
}

TEST(LevelSetTest, SaveKeepsBytesAfterTheLastWholeLevelAndThePermissions)
{
    SetOnDisk disk;
    // Four more bytes are too few for a level. They are not counted as one, but must come back at
    // the end of the saved file.
    WriteAll(disk.lvl, ReadAll(disk.lvl) + "tail");
    ::chmod(disk.lvl.c_str(), 0640);
    LevelSet set;
    std::string error;
    ASSERT_TRUE(set.Load(disk.lvl, error));
    EXPECT_EQ(set.Count(), 4);
    // A copy is changed and put back with Replace, so the set learns of the edit.
    LevelRecord changed = set.Level(2);
    WriteField(changed, Field::Hint, "Look left.");
    set.Replace(2, changed);
    ASSERT_TRUE(set.Save(error)) << error;
    const std::string bytes = ReadAll(disk.lvl);
    ASSERT_EQ(bytes.size(), 4 * sizeof(LevelRecord) + 4);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "tail");
    struct stat st {};
    ASSERT_EQ(::stat(disk.lvl.c_str(), &st), 0);
    // chmod sets the mode exactly, whatever the umask, so 0640 after the save shows that the old
    // file's mode was carried over.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(disk.dir.Path()), (std::vector<std::string>{"set.ghs", "set.hs", "set.lvl"}));
}

TEST(LevelSetTest, SaveAsTakesThePlayersResultsAlongAndLeavesTheOldFiles)
{
    SetOnDisk disk;
    const std::string before = ReadAll(disk.lvl);
    LevelSet set;
    std::string error;
    ASSERT_TRUE(set.Load(disk.lvl, error));
    // An unsaved move makes the copy differ from the old file, which shows that SaveAs writes the
    // edited order to the new path only.
    set.Move(0, 1);
    const std::string copy = disk.dir / "copy.lvl";
    ASSERT_TRUE(set.SaveAs(copy, error)) << error;
    // Later saves go to the copy.
    EXPECT_EQ(set.Path(), copy);
    EXPECT_EQ(ReadAll(disk.lvl), before);
    LevelSet reread;
    ASSERT_TRUE(reread.Load(copy, error));
    EXPECT_EQ(Names(reread), "B A C D");
    EXPECT_EQ(Initials(reread.Scores()), "PB PA PC");
}

TEST(LevelSetTest, ANewSetIsWrittenOnlyWhenSaved)
{
    TempDir dir;
    LevelSet set;
    // Only sets the path; the folder stays empty until Save.
    set.StartNew(dir / "mine.lvl");
    EXPECT_TRUE(FilesIn(dir.Path()).empty());
    set.Insert(0, Named("First"));
    std::string error;
    ASSERT_TRUE(set.Save(error)) << error;
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"mine.lvl"}));
    // One record and nothing else: the format has no file header.
    EXPECT_EQ(ReadAll(dir / "mine.lvl").size(), sizeof(LevelRecord));
}

TEST(LevelSetTest, UnreadableFilesAreRefusedWithTheirName)
{
    TempDir dir;
    LevelSet set;
    std::string error;
    EXPECT_FALSE(set.Load(dir / "none.lvl", error));
    EXPECT_NE(error.find("none.lvl"), std::string::npos);
}

// Level files and score files that are no regular file, or past the limit
// every reader keeps to (sparse: nothing is allocated), are refused with
// what they are, and nothing is written over them.
TEST(LevelSetTest, FilesThatAreNoFileOrTooLargeAreRefusedWithWhatTheyAre)
{
    auto sparse = [](off_t size) {
        return [size](const std::string& p) {
            WriteAll(p, "");
            ASSERT_EQ(::truncate(p.c_str(), size), 0);
        };
    };
    struct Case {
        const char* what;
        const char* file;  // which of the set's files is odd
        std::function<void(const std::string&)> make;
        const char* words;
    } cases[] = {
        {"folder level file", "set.lvl", [](const std::string& p) { ::mkdir(p.c_str(), 0755); },
         "it is a folder"},
        {"FIFO level file", "set.lvl", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); },
         "it is a named pipe (FIFO)"},
        {"/dev/zero level file", "set.lvl",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "it is a device"},
        {"2 GiB level file", "set.lvl", sparse(off_t(2) << 30),
         "it is 2 GiB; a level file holds at most 65535 levels"},
        {"FIFO score file", "set.hs", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); },
         "it is a named pipe (FIFO)"},
        {"3 GiB score file", "set.hs", sparse(off_t(3) << 30),
         "it is 3 GiB; a score file holds at most 65535 records"},
        {"global score file past the limit", "set.ghs", sparse(off_t(kMaxScoreFileBytes) + 1),
         "a score file holds at most 65535 records"},
    };
    for (const Case& c : cases) {
        SetOnDisk disk;
        const std::string odd = disk.dir / c.file;
        ::unlink(odd.c_str());
        c.make(odd);
        LevelSet set;
        std::string error;
        EXPECT_FALSE(set.Load(disk.lvl, error)) << c.what;
        EXPECT_NE(error.find(c.words), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.file), std::string::npos) << c.what << ": " << error;
    }
    // The largest level file the limit allows loads, and no level is
    // inserted past it.
    SetOnDisk disk;
    ASSERT_EQ(::truncate(disk.lvl.c_str(), off_t(kMaxLevels) * off_t(sizeof(LevelRecord))), 0);
    LevelSet set;
    std::string error;
    ASSERT_TRUE(set.Load(disk.lvl, error)) << error;
    EXPECT_EQ(set.Count(), kMaxLevels);
    EXPECT_FALSE(set.Insert(0, Named("one too many")));
    EXPECT_EQ(set.Count(), kMaxLevels);
}

TEST(LevelSetTest, AFailedSaveChangesNoFileAndLeavesNoTemporary)
{
    SetOnDisk disk;
    const std::string lvl = ReadAll(disk.lvl), hs = ReadAll(disk.hs);
    LevelSet set;
    std::string error;
    ASSERT_TRUE(set.Load(disk.lvl, error));
    // Deleting the first level shifts every record, so the level file and both score files need
    // new contents.
    set.Delete(0);
    // The score file cannot be replaced: a folder stands in its place, so
    // the level file must not change either.
    ::unlink(disk.ghs.c_str());
    ::mkdir(disk.ghs.c_str(), 0755);
    EXPECT_FALSE(set.Save(error));
    EXPECT_NE(error.find("set.ghs"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(disk.lvl), lvl);
    EXPECT_EQ(ReadAll(disk.hs), hs);
    // Here set.ghs is the folder made above; a fourth name would be a forgotten temporary.
    EXPECT_EQ(FilesIn(disk.dir.Path()), (std::vector<std::string>{"set.ghs", "set.hs", "set.lvl"}));
    // The edit is still pending, so the user can try the save again.
    EXPECT_TRUE(set.Modified());
}

// A save that stops partway: the child process saves a set of 200 levels
// under a file-size limit of 20 000 bytes, so its writing stops inside the
// first temporary. With the default action of SIGXFSZ the child dies there
// (a crash or a kill in the middle of a save); with the signal ignored the
// write fails and the save reports it.
TEST(LevelSetTest, ASaveInterruptedMidwayLeavesTheOldFilesWhole)
{
    // The first pass lets the signal kill the child and the second lets the write fail; the old
    // files must survive both.
    for (const bool dies : {true, false}) {
        SetOnDisk disk;
        const std::string lvl = ReadAll(disk.lvl), hs = ReadAll(disk.hs), ghs = ReadAll(disk.ghs);
        // The child gets its own copy of the process, so the signal setting and the size limit,
        // which could not be raised again without privileges, do not reach the test runner.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            LevelSet set;
            std::string error;
            // The child leaves through _exit on each path. A normal return would run the
            // destructor of disk, which belongs to the parent too, and go on with the remaining
            // tests.
            if (!set.Load(disk.lvl, error))
                _exit(10);
            // With the four loaded levels this makes 204. The hint alone takes at least 256 bytes
            // of each, so the file needs over 52 000 bytes and is sure to pass the limit.
            for (int i = 0; i < 200; ++i)
                set.Insert(0, Named("N" + std::to_string(i)));
            // Set before the limit, so the first write past it already meets the chosen action.
            std::signal(SIGXFSZ, dies ? SIG_DFL : SIG_IGN);
            const rlimit limit{20000, 20000};
            setrlimit(RLIMIT_FSIZE, &limit);
            const bool saved = set.Save(error);
            // Exit codes tell the parent what happened: 10 the load failed, 11 the save succeeded,
            // 12 it failed and named the level file, 13 it failed with some other message.
            _exit(saved ? 11 : error.find("set.lvl") != std::string::npos ? 12 : 13);
        }
        int status = 0;
        // The files may only be read once the child has ended.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (dies) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 12) << "the save must fail and name the file";
        }
        EXPECT_EQ(ReadAll(disk.lvl), lvl);
        EXPECT_EQ(ReadAll(disk.hs), hs);
        EXPECT_EQ(ReadAll(disk.ghs), ghs);
        LevelSet reread;
        std::string error;
        ASSERT_TRUE(reread.Load(disk.lvl, error));
        EXPECT_EQ(Names(reread), "A B C D");
        // A dead process leaves its temporary behind (under a name of its
        // own, never the level file's); a failed write removes it.
        const std::vector<std::string> files = FilesIn(disk.dir.Path());
        // The three files of the set, and one temporary if the child was killed before it could
        // clean up.
        EXPECT_EQ(files.size(), dies ? 4u : 3u);
        for (const std::string& f : files) {
            const bool ours = f == "set.lvl" || f == "set.hs" || f == "set.ghs";
            // rfind with position 0 can match only at the start, so this tests for the prefix.
            EXPECT_TRUE(ours || f.rfind("set.lvl.tmp-", 0) == 0) << f;
        }
    }
}

namespace {
int g_killAtStep = -1;
void KillAtStep(int step)
{
    if (step == g_killAtStep)
        _exit(0);  // no destructor, no clean-up: a kill -9 at that point
}
}  // namespace

// A save that moves levels changes the level file and both score files. A
// kill after the journal and after each rename (the last one before the
// journal goes): the next load completes the save, so every record still
// points at its own board.
TEST(LevelSetTest, AKillBetweenTheRenamesOfASaveIsCompletedByTheNextLoad)
{
    for (int step = 0; step <= 3; ++step) {
        SetOnDisk disk;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            LevelSet set;
            std::string error;
            if (!set.Load(disk.lvl, error) || !set.Move(0, 1))
                _exit(10);
            g_killAtStep = step;
            Orbwright::FileGroupCommit::SetStepHook(KillAtStep);
            set.Save(error);
            _exit(11);  // the hook always stops it first
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        LevelSet reread;
        std::string error;
        ASSERT_TRUE(reread.Load(disk.lvl, error)) << error;
        EXPECT_EQ(Names(reread), "B A C D") << "killed after step " << step;
        EXPECT_EQ(Initials(reread.Scores()), "PB PA PC") << step;
        EXPECT_EQ(Initials(reread.GlobalScores()), "GB GA") << step;
    }
}

// Another editor's save, or a game storing a result in a score file this
// save would write, counts as a change on disk; a score file the save
// leaves alone does not.
TEST(LevelSetTest, ChangesOnDiskSinceTheLoadAreSeen)
{
    SetOnDisk disk;
    LevelSet set;
    std::string error;
    ASSERT_TRUE(set.Load(disk.lvl, error)) << error;
    EXPECT_FALSE(set.ChangedOnDisk());
    ASSERT_TRUE(set.Replace(3, Named("D2")));  // no score file changes
    WriteAll(disk.hs, Bytes(std::vector<ScoreRecord>{Score(5, "PA"), Score(6, "PB"), Score(7, "PC"),
                                                     Score(2, "GM")}));
    EXPECT_FALSE(set.ChangedOnDisk()) << "the save does not write the score file";
    ASSERT_TRUE(set.Move(0, 1));  // now it would
    EXPECT_TRUE(set.ChangedOnDisk());
    ASSERT_TRUE(set.Load(disk.lvl, error)) << error;  // read again: the game's result is in
    EXPECT_FALSE(set.ChangedOnDisk());
    EXPECT_EQ(Initials(set.Scores()), "PA PB PC GM");

    LevelSet other;
    ASSERT_TRUE(other.Load(disk.lvl, error)) << error;
    ASSERT_TRUE(other.Delete(0));
    ASSERT_TRUE(other.Save(error)) << error;
    EXPECT_TRUE(set.ChangedOnDisk()) << "another editor saved";
    EXPECT_FALSE(other.ChangedOnDisk());
}
