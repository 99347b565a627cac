#include "launcher/GameFolder.h"

#include "framework/io/AtomicFile.h"
#include "framework/io/FileGroup.h"
#include "framework/io/FileLock.h"
#include "launcher/InstallLayout.h"
#include "launcher/SetUpgrade.h"
#include "launcher/TellPlayer.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace Launcher {

namespace {

bool IsDirectory(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Recurses up to the nearest existing folder and creates on the way back: with only "/a" present,
// "/a/b/c" makes "/a/b" and then itself. The slash > 0 test ends the climb below the root.
bool MakeDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    if (IsDirectory(path))
        return true;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash)))
        return false;
    // EEXIST is success if a directory is there: another process may have made it first, or the
    // path ends in a slash and the recursion has just made it.
    return mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && IsDirectory(path));
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write() may accept less than it was given: after 4096 of 65536 bytes, the loop goes on
        // with the other 61440.
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool CopyContents(int from, int to)
{
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t got = read(from, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        if (!WriteAll(to, buffer.data(), static_cast<size_t>(got)))
            return false;
    }
}

constexpr const char* kCopyMark = ".part-";

// The copy is written under a temporary name and then linked to its real
// name: link() refuses an existing name, so a file the player made in the
// meantime survives, and an interrupted copy never leaves half a file.
// Returns 0, or the errno value of what failed.
int CopyIfMissing(const std::string& source, const std::string& target)
{
    struct stat existing;
    if (lstat(target.c_str(), &existing) == 0)
        return 0;
    const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return 0;  // nothing shipped to copy
    std::string temporary = target + kCopyMark + "XXXXXX";
    const int to = mkostemp(temporary.data(), O_CLOEXEC);
    if (to < 0) {
        const int code = errno;
        close(from);
        return code;
    }
    const bool copied = CopyContents(from, to);
    int code = copied ? 0 : errno;
    close(from);
    fchmod(to, 0644);
    // Delayed allocation reports a full disk only at the flush.
    if (fsync(to) != 0 && code == 0)
        code = errno;
    if (close(to) != 0 && code == 0)
        code = errno;
    // A name that exists by now is the player's file, which wins.
    if (code == 0 && link(temporary.c_str(), target.c_str()) != 0 && errno != EEXIST)
        code = errno;
    unlink(temporary.c_str());
    return code;
}

// The launcher's own temporaries ("<name>.part-XXXXXX") and the atomic
// writer's ("<name>.tmp-XXXXXX") in folder, left by a launcher, a game or
// an editor that was killed; only ones unchanged for a minute go, so a
// copy still writing is never touched.
void RemoveStaleTemporaries(const std::string& folder)
{
    const time_t now = time(nullptr);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // "<base><mark>XXXXXX" with one of the two marks and a base.
        size_t mark = std::string::npos;
        for (const std::string_view kind :
             {std::string_view(kCopyMark), Orbwright::AtomicFileWriter::kTemporaryMark}) {
            const size_t at = name.size() > kind.size() + 6 ? name.size() - kind.size() - 6 : 0;
            if (at > 0 && name.compare(at, kind.size(), kind) == 0)
                mark = at;
        }
        if (mark == std::string::npos)
            continue;
        bool random = true;
        for (size_t i = name.size() - 6; i < name.size(); ++i)
            random = random && std::isalnum(static_cast<unsigned char>(name[i]));
        struct stat info {};
        if (!random || fstatat(dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) ||
            now - info.st_mtime < Orbwright::AtomicFileWriter::kStaleAfterSeconds)
            continue;
        // The atomic writer's temporaries of the shipped set's files only
        // (levels, scores, backups, the commit journal). A recording's may
        // be the only copy of a recording: the game keeps it (it knows its
        // format).
        const std::string base = name.substr(0, mark);
        const bool copy = name.compare(mark, std::strlen(kCopyMark), kCopyMark) == 0;
        const bool ours =
            copy || base.rfind("Zentrobox.", 0) == 0 || base.rfind(".Zentrobox.", 0) == 0;
        if (!ours || (base.size() > 4 && base.compare(base.size() - 4, 4, ".zpb") == 0))
            continue;
        unlinkat(dirfd(dir), name.c_str(), 0);
    }
    closedir(dir);
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const std::string tail(suffix);
    // The strict comparison leaves out a file named just ".zbg".
    return text.size() > tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

template <typename Visit>
void ForEachEntry(const std::string& folder, Visit visit)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        visit(name);
    }
    closedir(dir);
}

struct Failures {
    std::vector<std::string> names;
    int code = 0;

    void Note(const std::string& name, int error)
    {
        if (error == 0)
            return;
        names.push_back(name);
        if (code == 0)
            code = error;
    }
};

// An unchanged earlier shipped copy of dataFolder/relative is brought up to
// date first; then a missing one is copied.
void UpdateOrCopy(const std::string& dataFolder, const std::string& gameFolder,
                  const std::string& relative, std::span<const EarlierDataFile> earlier,
                  Failures& failures, std::vector<std::string>* problems)
{
    std::vector<FileVersion> versions;
    for (const EarlierDataFile& file : earlier)
        if (relative == file.path)
            versions.push_back(file.version);
    if (!versions.empty())
        UpgradeFile(dataFolder, gameFolder, relative, versions, problems);
    failures.Note(gameFolder + "/" + relative,
                  CopyIfMissing(dataFolder + "/" + relative, gameFolder + "/" + relative));
}

void CopyTreeIfMissing(const std::string& dataFolder, const std::string& gameFolder,
                       const std::string& relative, std::span<const EarlierDataFile> earlier,
                       Failures& failures, std::vector<std::string>* problems)
{
    errno = 0;
    if (!MakeDirectories(gameFolder + "/" + relative)) {
        failures.Note(gameFolder + "/" + relative, errno != 0 ? errno : EIO);
        return;
    }
    RemoveStaleTemporaries(gameFolder + "/" + relative);
    ForEachEntry(dataFolder + "/" + relative, [&](const std::string& name) {
        const std::string path = relative + "/" + name;
        if (IsDirectory(dataFolder + "/" + path))
            CopyTreeIfMissing(dataFolder, gameFolder, path, earlier, failures, problems);
        else if (IsRegularFile(dataFolder + "/" + path))
            UpdateOrCopy(dataFolder, gameFolder, path, earlier, failures, problems);
    });
}

// True when the game folder's level file is the shipped one, byte for byte.
bool HoldsShippedLevels(const std::string& dataFolder, const std::string& gameFolder)
{
    std::string shipped, mine, why;
    return ReadDataFile(dataFolder + "/Zentrobox.lvl", ZbGame::DataFile::Level, shipped, why) ==
               ReadResult::Read &&
           ReadDataFile(gameFolder + "/Zentrobox.lvl", ZbGame::DataFile::Level, mine, why) ==
               ReadResult::Read &&
           mine == shipped;
}

bool HoldsLevelFile(const std::string& folder)
{
    bool found = false;
    ForEachEntry(folder, [&](const std::string& name) {
        found = found || (EndsWith(name, ".lvl") && IsRegularFile(folder + "/" + name));
    });
    return found;
}

}  // namespace

std::string PlayerFolderForDirectStart(const std::string& workingFolder,
                                       const std::string& programFolder)
{
    if (workingFolder.empty() || programFolder.empty() || HoldsLevelFile(workingFolder))
        return {};
    const InstallLayout layout = LayoutForBinFolder(programFolder);
    if (IsRegularFile(programFolder + "/Zentrobox.lvl") ||
        !IsRegularFile(layout.dataFolder + "/Zentrobox.lvl"))
        return {};
    const std::string gameFolder = PlayerGameFolder();
    if (gameFolder.empty() || !PrepareGameFolder(layout.dataFolder, gameFolder))
        return {};
    return gameFolder;
}

bool PrepareGameFolder(const std::string& dataFolder, const std::string& gameFolder,
                       std::vector<std::string>* problems)
{
    return PrepareGameFolder(dataFolder, gameFolder, kEarlierDataFiles, problems);
}

bool PrepareGameFolder(const std::string& dataFolder, const std::string& gameFolder,
                       std::span<const EarlierDataFile> earlierData,
                       std::vector<std::string>* problems)
{
    errno = 0;
    if (!MakeDirectories(gameFolder)) {
        if (problems)
            problems->push_back("The game folder " + gameFolder +
                                " cannot be made: " + FailureWords(errno != 0 ? errno : EIO) + ".");
        return false;
    }
    const std::string levelPath = gameFolder + "/Zentrobox.lvl";
    // An upgrade or an editor save that was cut short is completed first,
    // then what killed writers left behind goes.
    Orbwright::FinishInterruptedCommit(levelPath);
    {
        const Orbwright::FileLock lock(levelPath);
        RemoveStaleTemporaries(gameFolder);
    }
    Failures failures;
    if (IsRegularFile(dataFolder + "/Zentrobox.lvl")) {
        UpgradeLevelSet(dataFolder, gameFolder, kEarlierLevelFiles, problems,
                        kEarlierGlobalScoreFiles, kEarlierLevelSets, PlayerSettingsFile());
        failures.Note(levelPath, CopyIfMissing(dataFolder + "/Zentrobox.lvl", levelPath));
    }
    if (IsRegularFile(dataFolder + "/Zentrobox.ghs")) {
        // The global results follow the order of the levels: an earlier
        // copy is brought up to date only beside the shipped level set,
        // never beside a level file the player changed.
        if (HoldsShippedLevels(dataFolder, gameFolder))
            UpgradeFile(dataFolder, gameFolder, "Zentrobox.ghs", kEarlierGlobalScoreFiles,
                        problems);
        failures.Note(gameFolder + "/Zentrobox.ghs",
                      CopyIfMissing(dataFolder + "/Zentrobox.ghs", gameFolder + "/Zentrobox.ghs"));
    }
    if (IsDirectory(dataFolder + "/Languages"))
        CopyTreeIfMissing(dataFolder, gameFolder, "Languages", earlierData, failures, problems);
    ForEachEntry(dataFolder, [&](const std::string& name) {
        if (EndsWith(name, ".zbg") && IsRegularFile(dataFolder + "/" + name))
            UpdateOrCopy(dataFolder, gameFolder, name, earlierData, failures, problems);
    });
    if (!failures.names.empty() && problems) {
        std::string text = "Some of the game's files could not be copied into " + gameFolder +
                           ": " + FailureWords(failures.code) + ". Missing: ";
        constexpr size_t kNamed = 5;
        for (size_t i = 0; i < failures.names.size() && i < kNamed; ++i) {
            const std::string& path = failures.names[i];
            text += (i ? ", " : "") + path.substr(gameFolder.size() + 1);
        }
        if (failures.names.size() > kNamed)
            text += " and " + std::to_string(failures.names.size() - kNamed) + " more";
        problems->push_back(text + ".");
    }
    return true;
}

}  // namespace Launcher
