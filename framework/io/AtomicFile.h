// Replacing a file so that a reader, a crash or a full disk never leaves it
// half written: the new bytes go to a temporary file in the same folder
// ("<name>.tmp-XXXXXX"), are flushed to the disk, and only then is the
// temporary renamed over the file and the folder flushed. Until the rename
// the old file is untouched; after it the new one is complete.
//
// Several files that belong together (a level file and its score files)
// are written in two steps: every Prepare first, then every Commit, so a
// failure while writing any of them changes none.
#pragma once

#include <string>
#include <string_view>

namespace Orbwright {

class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();  // an uncommitted temporary is removed
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Writes and flushes the temporary file beside `path`. The new file
    // takes the old one's permissions (or 0666 less the umask). False with
    // a one-line reason naming the file when anything fails.
    bool Prepare(const std::string& path, std::string_view bytes, std::string* error);
    // Renames the prepared temporary over the file and flushes the folder.
    bool Commit(std::string* error);
    // Removes the temporary without touching the file.
    void Abandon();

private:
    std::string path_;
    std::string temp_;
};

// Prepare and Commit in one call.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace Orbwright
