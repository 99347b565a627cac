// Several files that belong together (a level file and its score files)
// replaced as one: either every file is new or every file is old, even
// when the program is killed between two of the renames.
//
//   1. Every new file is written to its temporary and flushed
//      (AtomicFileWriter::Prepare); a failure there changes nothing.
//   2. A journal beside the first file (".<name>.commit") lists each
//      temporary with the file it replaces; it is itself written whole
//      (temporary, flush, rename), so it is either there entire or not.
//   3. The temporaries are renamed over their files, one by one.
//   4. The journal goes.
//
// A program that starts and finds a journal (FinishInterruptedCommit)
// completes the renames it lists: the temporaries were whole before the
// journal was written, so completing is always possible. A journal that
// does not end in its closing line (never written by step 2, but a damaged
// disk may leave one) rolls back: its temporaries go. Writers and the
// finisher take the first file's lock (FileLock.h), so two copies of the
// program never commit or finish the same group at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/io/AtomicFile.h"

namespace Orbwright {

class FileGroupCommit {
public:
    // `primary` names the group: its journal and lock sit beside it.
    explicit FileGroupCommit(std::string primary);
    ~FileGroupCommit();  // uncommitted temporaries are removed
    FileGroupCommit(const FileGroupCommit&) = delete;
    FileGroupCommit& operator=(const FileGroupCommit&) = delete;

    // Writes the new bytes of path to its temporary (step 1).
    bool Add(const std::string& path, std::string_view bytes, std::string* error);
    // Steps 2 to 4, under the lock. False with the reason when the journal
    // cannot be written (then nothing changed) or a rename fails (then the
    // journal stays, and the next start completes the group).
    bool Commit(std::string* error);
    int ErrorCode() const { return code_; }

    // ".<name>.commit" beside primary.
    static std::string JournalPathOf(const std::string& primary);

    // For tests: called after the journal is written (step 0) and after
    // each rename (step 1, 2, ...); a hook that kills the process there
    // shows what a restart finds.
    using StepHook = void (*)(int step);
    static void SetStepHook(StepHook hook);

private:
    std::string primary_;
    struct Entry {
        std::string target, temporary;
    };
    std::vector<Entry> entries_;
    int code_ = 0;
};

enum class InterruptedCommit { None, Completed, RolledBack, Failed };

// Completes (or rolls back) a group commit of primary that was cut short,
// under primary's lock. None when there was nothing to do.
InterruptedCommit FinishInterruptedCommit(const std::string& primary);

}  // namespace Orbwright
