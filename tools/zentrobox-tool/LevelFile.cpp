#include "tools/zentrobox-tool/LevelFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/io/AtomicFile.h"
#include "game/format/FileLimits.h"

using namespace ZbGame;

namespace ZbTool {

namespace {

// Opens without waiting (a FIFO would block until a writer came) and
// refuses whatever is no regular file (a device such as /dev/zero would
// never end). Returns the descriptor, or -1 with the reason.
int OpenRegularFile(const std::string& path, std::string& error)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "cannot read " + path +
                (S_ISDIR(info.st_mode) ? ": it is a directory" : ": it is not a regular file");
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool ReadLevelFile(const std::string& path, std::string& bytes, std::string& error)
{
    const std::string refusal = CheckDataFile(path, DataFile::Level);
    if (!refusal.empty()) {
        error = "cannot read " + path + ": it is " + refusal;
        return false;
    }
    return ReadWholeFile(path, bytes, error);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error)
{
    const int fd = OpenRegularFile(path, error);
    if (fd < 0)
        return false;
    // Read only what the file holds now.
    struct stat info;
    const bool sized = fstat(fd, &info) == 0;
    if (sized && static_cast<uint64_t>(info.st_size) > kMaxInputFileSize) {
        close(fd);
        error = "cannot read " + path + ": larger than " +
                std::to_string(kMaxInputFileSize / (1024 * 1024)) + " MiB";
        return false;
    }
    bytes.assign(sized ? static_cast<size_t>(info.st_size) : 0, '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            close(fd);
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    bytes.resize(got);
    return true;
}

bool OpenTextFile(const std::string& path, std::ifstream& in, std::string& error)
{
    const int fd = OpenRegularFile(path, error);
    if (fd < 0)
        return false;
    close(fd);
    in.open(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Through the atomic writer: a failed write leaves the old file as it was.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error)
{
    RemoveStaleOutputTemporaries(path);
    return Orbwright::WriteFileAtomically(path, bytes, &error);
}

int RemoveStaleOutputTemporaries(const std::string& path)
{
    // A run killed while it wrote left its temporary; one a minute old is
    // no live run's.
    return Orbwright::AtomicFileWriter::RemoveStaleTemporaries(
        path, Orbwright::AtomicFileWriter::kStaleAfterSeconds);
}

std::string DifficultyWord(uint16_t difficulty)
{
    switch (difficulty) {
    case 0: return "Unrated";
    case 1: return "Kids";
    case 2: return "Easy";
    case 4: return "Medium";
    case 8: return "Hard";
    case 16: return "Deadly";
    default: return std::to_string(difficulty);
    }
}

}  // namespace ZbTool
