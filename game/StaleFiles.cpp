/*
 * Clears away the temporaries that interrupted saves left beside a level file, and rescues
 * recordings among them. The level file and its score files are handled by name; for recordings
 * the folder is listed first and each temporary is then examined under the lock of the file it was
 * meant to become. A recording that passes its checks is written under a free name before its
 * temporary is deleted, so the attempt exists in at least one place throughout. The report gathers
 * the number removed and the names kept.
 */
#include "game/StaleFiles.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/core/PathParts.h"
#include "framework/io/AtomicFile.h"
#include "framework/io/FileLock.h"
#include "game/GameFiles.h"
#include "game/GameTypes.h"
#include "game/format/PlaybackFormat.h"

namespace ZbGame {

namespace {

using Orbwright::AtomicFileWriter;
using Orbwright::FolderOf;
using Orbwright::NameOf;

// The length test guards the subtraction, which would wrap for a text shorter than the tail.
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsKey(uint8_t c)
{
    return c == KeyFire || (c >= KeyLeft && c <= KeyDown);
}

bool ReadSmallFile(const std::string& path, size_t limit, std::string& bytes)
{
    // O_NOFOLLOW refuses a symbolic link and O_NONBLOCK keeps the open from waiting on a pipe. The
    // type and size are then taken from the open descriptor, so they describe the very file that
    // is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool fits = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
                      uint64_t(info.st_size) <= limit;
    bool ok = fits;
    if (fits) {
        bytes.assign(size_t(info.st_size), '\0');
        size_t got = 0;
        // One read may return fewer bytes than asked for, so it is repeated until the size is
        // reached. An interrupted read is tried again; end of file before that size counts as a
        // failure.
        while (ok && got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            got += n > 0 ? size_t(n) : 0;
        }
    }
    ::close(fd);
    return ok;
}

// Writes bytes under the first free name of "<stem>.zpb", "<stem>-kept.zpb",
// "<stem>-kept-2.zpb", ...; link() never takes a name that exists.
std::string KeepUnderFreeName(const std::string& recordingPath, const std::string& bytes)
{
    // The last four characters are taken to be ".zpb"; the caller has checked that.
    const std::string stem = recordingPath.substr(0, recordingPath.size() - 4);
    for (int n = 0; n < 100; ++n) {
        const std::string name = n == 0   ? recordingPath
                                 : n == 1 ? stem + "-kept.zpb"
                                          : stem + "-kept-" + std::to_string(n) + ".zpb";
        struct stat info {};
        if (::lstat(name.c_str(), &info) == 0)
            continue;
        AtomicFileWriter writer;
        if (!writer.Prepare(name, bytes, nullptr))
            return {};
        const std::string temporary = writer.TemporaryPath();
        writer.Detach();
        // A name taken since the lstat above makes link fail, and the loop goes on to the next
        // one. The temporary is unlinked either way: after a success the bytes live on under the
        // new name.
        const bool kept = ::link(temporary.c_str(), name.c_str()) == 0;
        ::unlink(temporary.c_str());
        if (kept)
            return name;
    }
    return {};
}

}  // namespace

bool SalvageRecording(std::string& bytes)
{
    if (bytes.size() <= kPlaybackHeaderSize)
        return false;
    PlaybackHeader header;
    DecodePlaybackHeader(reinterpret_cast<const uint8_t*>(bytes.data()), header);
    if (header.level < 1 || header.keyCount == 0)
        return false;
    // The smaller of the promised and the present keys counts. A header with 500 keys over 320
    // bytes is cut to 320; one with 100 keys over 320 bytes drops the last 220. A single byte that
    // is no key code rejects the whole recording, before anything in bytes is changed.
    const size_t present = std::min<size_t>(header.keyCount, bytes.size() - kPlaybackHeaderSize);
    for (size_t i = 0; i < present; ++i)
        if (!IsKey(uint8_t(bytes[kPlaybackHeaderSize + i])))
            return false;
    header.keyCount = uint16_t(present);
    EncodePlaybackHeader(header, reinterpret_cast<uint8_t*>(bytes.data()));
    bytes.resize(kPlaybackHeaderSize + present);
    return true;
}

StaleFileReport CleanUpStaleTemporaries(const std::string& levelPath)
{
    StaleFileReport report;
    const std::string folder = FolderOf(levelPath);
    // A bare file name gets no prefix, so the paths built below match the way the level path was
    // given; "./" stays when it was written out.
    const std::string prefix =
        folder == "." && levelPath.find('/') == std::string::npos ? std::string() : folder + "/";
    // The files a game writes beside its level file.
    const std::string owned[] = {NameOf(levelPath), NameOf(DerivedFilePath(levelPath, ".hs")),
                                 NameOf(DerivedFilePath(levelPath, ".ghs"))};
    for (const std::string& name : owned) {
        const Orbwright::FileLock lock(prefix + name);
        report.removed += AtomicFileWriter::RemoveStaleTemporaries(
            prefix + name, AtomicFileWriter::kStaleAfterSeconds);
    }
    // Recordings: "<stem>_NNNN.zpb" and any other "*.zpb" of the folder.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return report;
    // The names are collected before any file is touched, because the pass below adds and removes
    // entries in this folder, and readdir need not report such changes consistently.
    std::vector<std::string> temporaries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const size_t mark = name.rfind(AtomicFileWriter::kTemporaryMark);
        if (mark == std::string::npos || mark < 4)
            continue;
        const std::string target = name.substr(0, mark);
        if (EndsWith(target, ".zpb") && AtomicFileWriter::IsTemporaryOf(name, target))
            temporaries.push_back(name);
    }
    ::closedir(dir);
    const time_t now = ::time(nullptr);
    for (const std::string& name : temporaries) {
        const std::string path = prefix + name;
        // Eleven is the length of ".tmp-" and its six characters, so "a_0001.zpb.tmp-Ab12Cd" gives
        // "a_0001.zpb".
        const std::string target = path.substr(0, path.size() - 11);
        const Orbwright::FileLock lock(target);
        struct stat info {};
        // Checked under the lock, since the temporary may have been renamed or removed after the
        // folder was listed. A young one is left alone, as its save may still be going on.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            now - info.st_mtime < AtomicFileWriter::kStaleAfterSeconds)
            continue;
        std::string bytes;
        if (ReadSmallFile(path, kPlaybackHeaderSize + kMaxPlaybackKeys + 1024, bytes) &&
            SalvageRecording(bytes)) {
            const std::string kept = KeepUnderFreeName(target, bytes);
            if (kept.empty())
                continue;  // left for the next start
            report.keptRecordings.push_back(kept);
        }
        if (::unlink(path.c_str()) == 0)
            ++report.removed;
    }
    return report;
}

}  // namespace ZbGame
