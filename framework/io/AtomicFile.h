// Replacing a file so that a reader, a crash or a full disk never leaves it
// half written: the new bytes go to a temporary file in the same folder
// ("<name>.tmp-XXXXXX"), are flushed to the disk, and only then is the
// temporary renamed over the file and the folder flushed. Until the rename
// the old file is untouched; after it the new one is complete. A symbolic
// link stays a link: the file it points to is the one replaced.
//
// Several files that belong together (a level file and its score files)
// are written in two steps: every Prepare first, then every Commit, so a
// failure while writing any of them changes none. Large files are written
// in pieces: Begin, Append as often as needed, then Commit.
//
// Failures give a one-line reason naming the file, and ErrorCode() the
// errno value behind it (ENOSPC for a full disk, EROFS, EACCES, ...).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Orbwright {

class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();  // an uncommitted temporary is removed
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Makes the temporary file beside `path`, which need not exist yet (its
    // folder must). The new file takes the old one's permissions (or 0666
    // less the umask).
    bool Begin(const std::string& path, std::string* error);
    // Adds bytes to the temporary file.
    bool Append(std::string_view bytes, std::string* error);
    // Begin, Append and the flush in one: afterwards only Commit is left.
    bool Prepare(const std::string& path, std::string_view bytes, std::string* error);
    // Flushes the temporary (if Prepare has not), renames it over the file
    // and flushes the folder.
    bool Commit(std::string* error);
    // Removes the temporary without touching the file.
    void Abandon();

    // errno of the last failure, 0 when nothing failed.
    int ErrorCode() const { return code_; }

    // After Prepare: the temporary and the file it replaces (links
    // resolved). Detach leaves the flushed temporary for the caller to
    // rename (FileGroup.h) and forgets it.
    const std::string& TemporaryPath() const { return temp_; }
    const std::string& TargetPath() const { return path_; }
    void Detach();

    // The temporaries of a file are "<name>" + kTemporaryMark + 6 characters.
    static constexpr std::string_view kTemporaryMark = ".tmp-";
    static bool IsTemporaryOf(std::string_view fileName, std::string_view targetName);
    // Removes every temporary of `path` left in its folder by a writer that
    // was killed before it could clean up; returns how many went. Callers
    // make sure that no live writer of the same file is running, or give a
    // minimum age (seconds since the temporary last changed) that no live
    // writer reaches: a save takes far less than a minute.
    static int RemoveStaleTemporaries(const std::string& path, int minAgeSeconds = 0);
    // Seconds a temporary must stand unchanged before a program that does
    // not hold the file's lock throughout may count it as stale.
    static constexpr int kStaleAfterSeconds = 60;

private:
    bool Fail(std::string* error, const char* what, int code);
    bool Flush(std::string* error);

    std::string path_;  // the file replaced (links resolved)
    std::string temp_;
    int fd_ = -1;  // open until flushed
    int code_ = 0;
};

// Prepare and Commit in one call; errorCode (when given) gets the errno.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error,
                         int* errorCode = nullptr);

}  // namespace Orbwright
