// Files replaced as one group: a process killed at any point of the commit
// leaves, after the next start has finished the commit, either every file
// old or every file new, never a mixture.
#include "framework/io/FileGroup.h"

#include "FileContents.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Orbwright;

namespace {

int g_killAt = -1;

void KillAtStep(int step)
{
    if (step == g_killAt)
        _exit(0);  // as abrupt as kill -9: no destructor runs
}

std::vector<std::string> Names(const std::string& dir)
{
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                out.push_back(e->d_name);
        closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// Step -2: killed while the temporaries are written; -1: after they are
// written, before the journal; 0: after the journal; 1..3: after that many
// renames.
TEST(FileGroupCommit, AKillBetweenAnyTwoStepsLeavesOneWholeGeneration)
{
    const char* const names[] = {"set.lvl", "set.hs", "set.ghs"};
    for (int killAt = -2; killAt <= 3; ++killAt) {
        TempDir dir;
        for (const char* n : names)
            Put(dir / n, std::string("old ") + n);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_killAt = killAt;
            FileGroupCommit::SetStepHook(KillAtStep);
            FileGroupCommit group(dir / "set.lvl");
            for (int i = 0; i < 3; ++i) {
                if (killAt == -2 && i == 2)
                    _exit(0);
                if (!group.Add(dir / names[i], std::string("new ") + names[i], nullptr))
                    _exit(3);
            }
            if (killAt == -1)
                _exit(0);
            _exit(group.Commit(nullptr) ? 1 : 2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << killAt;

        const InterruptedCommit finished = FinishInterruptedCommit(dir / "set.lvl");
        EXPECT_EQ(finished, killAt >= 0 ? InterruptedCommit::Completed : InterruptedCommit::None)
            << killAt;
        const bool renewed = killAt >= 0;
        for (const char* n : names)
            EXPECT_EQ(Contents(dir / n), std::string(renewed ? "new " : "old ") + n)
                << "killed at step " << killAt;
        EXPECT_EQ(Contents(FileGroupCommit::JournalPathOf(dir / "set.lvl")), "") << killAt;
        // What is left besides the files: the lock, and temporaries of a
        // commit that never reached its journal (stale, removed at start).
        for (const std::string& f : Names(dir.Path())) {
            const bool expected = f == "set.lvl" || f == "set.hs" || f == "set.ghs" ||
                                  f == ".set.lvl.lock" ||
                                  (killAt < 0 && f.find(".tmp-") != std::string::npos);
            EXPECT_TRUE(expected) << killAt << ": " << f;
        }
        EXPECT_EQ(FinishInterruptedCommit(dir / "set.lvl"), InterruptedCommit::None);
    }
}

TEST(FileGroupCommit, ACommitThatRunsThroughLeavesNoJournal)
{
    TempDir dir;
    Put(dir / "a", "old a");
    FileGroupCommit group(dir / "a");
    ASSERT_TRUE(group.Add(dir / "a", "new a", nullptr));
    ASSERT_TRUE(group.Add(dir / "b", "new b", nullptr));
    ASSERT_TRUE(group.Commit(nullptr));
    EXPECT_EQ(Contents(dir / "a"), "new a");
    EXPECT_EQ(Contents(dir / "b"), "new b");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{".a.lock", "a", "b"}));
}

// A journal that lacks its closing line is rolled back; one that names
// anything but a file's own temporary moves nothing.
TEST(FileGroupCommit, ADamagedOrForeignJournalMovesNoOtherFile)
{
    TempDir dir;
    Put(dir / "a", "old a");
    Put(dir / "a.tmp-abc123", "new a");
    Put(dir / "secret", "keep");
    const std::string journal = FileGroupCommit::JournalPathOf(dir / "a");
    Put(journal, dir / "a" + "\t" + dir / "a.tmp-abc123" + "\n");  // no closing line
    EXPECT_EQ(FinishInterruptedCommit(dir / "a"), InterruptedCommit::RolledBack);
    EXPECT_EQ(Contents(dir / "a"), "old a");
    EXPECT_EQ(Contents(dir / "a.tmp-abc123"), "");

    Put(journal, dir / "a" + "\t" + dir / "secret" + "\nend\n");
    FinishInterruptedCommit(dir / "a");
    EXPECT_EQ(Contents(dir / "a"), "old a");
    EXPECT_EQ(Contents(dir / "secret"), "keep");
}
