/*
 * Replaces a group of files through temporaries and a journal that outlives a killed process. Add
 * collects pairs of target and temporary in entries_, Commit writes them to the journal and then
 * renames them in order, and whatever entries_ still holds at destruction is unlinked.
 * FinishInterruptedCommit is the other half: called later with the same primary, it finds the
 * journal by its name and completes or undoes what it lists.
 */
#include "framework/io/FileGroup.h"

#include "framework/core/PathParts.h"
#include "framework/io/FileLock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Orbwright {

namespace {

constexpr const char* kJournalEnd = "end";
// Shared by every commit in the process; while null, Step does nothing.
FileGroupCommit::StepHook g_stepHook = nullptr;

// A rename or unlink changes the folder, not the file, so the folder itself is synced to make it
// last through a power loss. This is best effort: errors are not reported.
void FlushFolder(const std::string& path)
{
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// lstat does not follow links, so a dangling symbolic link still counts as existing.
bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

void Step(int step)
{
    if (g_stepHook)
        g_stepHook(step);
}

// Lines "<target>\t<temporary>", then the closing line. Paths hold no tab
// or line feed (the writer refuses them).
bool ReadJournal(const std::string& path, std::vector<std::pair<std::string, std::string>>& out,
                 bool& whole)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Stays false unless the closing line is reached. A malformed line also ends the loop, and the
    // pairs read before it stay in out for the caller to roll back.
    whole = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line == kJournalEnd) {
            whole = true;
            break;
        }
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size())
            break;
        // Only a file's own temporary is ever renamed over it, so a
        // journal written by anyone else moves no other file.
        const std::string target = line.substr(0, tab), temporary = line.substr(tab + 1);
        // The folder keeps its slash: for target "/s/a.lvl" it is "/s/", so the temporary must
        // start with "/s/" and the rest must be a temporary name of "a.lvl". A target without a
        // slash has an empty folder.
        const size_t slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
        if (temporary.compare(0, folder.size(), folder) != 0 ||
            !AtomicFileWriter::IsTemporaryOf(std::string_view(temporary).substr(folder.size()),
                                             std::string_view(target).substr(folder.size())))
            break;
        out.emplace_back(target, temporary);
    }
    return true;
}

}  // namespace

FileGroupCommit::FileGroupCommit(std::string primary) : primary_(std::move(primary)) {}

// After a commit that got as far as the renames entries_ is empty, so this removes files only when
// Commit was not called or its journal could not be written.
FileGroupCommit::~FileGroupCommit()
{
    for (const Entry& e : entries_)
        ::unlink(e.temporary.c_str());
}

std::string FileGroupCommit::JournalPathOf(const std::string& primary)
{
    return HiddenBeside(primary, ".commit");
}

void FileGroupCommit::SetStepHook(StepHook hook)
{
    g_stepHook = hook;
}

bool FileGroupCommit::Add(const std::string& path, std::string_view bytes, std::string* error)
{
    if (path.find_first_of("\t\n") != std::string::npos) {
        code_ = EINVAL;
        if (error)
            *error = "cannot save " + path + ": its name holds a tab or a line feed";
        return false;
    }
    AtomicFileWriter writer;
    if (!writer.Prepare(path, bytes, error)) {
        code_ = writer.ErrorCode();
        return false;
    }
    // From here entries_ answers for the temporary, so the writer has to let go of it before it is
    // destroyed.
    entries_.push_back({writer.TargetPath(), writer.TemporaryPath()});
    writer.Detach();
    return true;
}

bool FileGroupCommit::Commit(std::string* error)
{
    // Held until the function returns, so the journal, the renames and the journal's removal all
    // happen under one lock.
    const FileLock lock(primary_);
    const std::string journal = JournalPathOf(primary_);
    std::ostringstream text;
    for (const Entry& e : entries_)
        text << e.target << '\t' << e.temporary << '\n';
    text << kJournalEnd << '\n';
    int code = 0;
    if (!WriteFileAtomically(journal, text.str(), error, &code)) {
        code_ = code;
        return false;  // the destructor removes the temporaries
    }
    Step(0);
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (::rename(entries_[i].temporary.c_str(), entries_[i].target.c_str()) != 0) {
            // Saved at once, since building the message below could change errno.
            code_ = errno;
            if (error)
                *error = "cannot replace " + entries_[i].target + ": " + std::strerror(code_);
            // The journal stays and the temporaries with it: the next
            // start completes what is left.
            entries_.clear();
            return false;
        }
        Step(int(i) + 1);
    }
    entries_.clear();
    // The renames are flushed before the journal goes; the other way round, a power loss could
    // leave old files and no journal to finish from.
    FlushFolder(primary_);
    ::unlink(journal.c_str());
    FlushFolder(journal);
    return true;
}

InterruptedCommit FinishInterruptedCommit(const std::string& primary)
{
    const std::string journal = FileGroupCommit::JournalPathOf(primary);
    if (!Exists(journal))
        return InterruptedCommit::None;
    const FileLock lock(primary);
    std::vector<std::pair<std::string, std::string>> entries;
    bool whole = false;
    // Another copy may have finished the group while this one waited for the lock. A journal that
    // is gone therefore means nothing to do, while one that is there but cannot be opened is a
    // failure.
    if (!ReadJournal(journal, entries, whole))
        return Exists(journal) ? InterruptedCommit::Failed : InterruptedCommit::None;
    InterruptedCommit result = InterruptedCommit::Completed;
    for (const auto& [target, temporary] : entries) {
        if (!Exists(temporary))
            continue;  // renamed before the stop
        if (!whole) {
            ::unlink(temporary.c_str());
            result = InterruptedCommit::RolledBack;
        } else if (::rename(temporary.c_str(), target.c_str()) != 0) {
            return InterruptedCommit::Failed;  // the journal stays for the next try
        }
    }
    // Covers a broken journal that lists no pairs, or whose temporaries are already gone.
    if (!whole)
        result = InterruptedCommit::RolledBack;
    FlushFolder(primary);
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT)
        return InterruptedCommit::Failed;
    FlushFolder(journal);
    return result;
}

}  // namespace Orbwright
