#include "launcher/GameFolder.h"

#include "launcher/InstallLayout.h"
#include "launcher/SetUpgrade.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

bool MakeDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    if (IsDirectory(path))
        return true;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash)))
        return false;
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

// The copy is written under a temporary name and then linked to its real
// name: link() refuses an existing name, so a file the player made in the
// meantime survives, and an interrupted copy never leaves half a file.
void CopyIfMissing(const std::string& source, const std::string& target)
{
    struct stat existing;
    if (lstat(target.c_str(), &existing) == 0)
        return;
    const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return;
    std::string temporary = target + ".part-XXXXXX";
    const int to = mkostemp(temporary.data(), O_CLOEXEC);
    if (to < 0) {
        close(from);
        return;
    }
    const bool copied = CopyContents(from, to);
    close(from);
    fchmod(to, 0644);
    const bool closed = close(to) == 0;
    if (copied && closed && link(temporary.c_str(), target.c_str()) != 0) {
        // The name exists by now (the player's file wins) or cannot be
        // made: this file is skipped, as any other that cannot be copied.
    }
    unlink(temporary.c_str());
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const std::string tail(suffix);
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

// An unchanged earlier shipped copy of dataFolder/relative is brought up to
// date first; then a missing one is copied.
void UpdateOrCopy(const std::string& dataFolder, const std::string& gameFolder,
                  const std::string& relative, std::span<const EarlierDataFile> earlier)
{
    std::vector<FileVersion> versions;
    for (const EarlierDataFile& file : earlier)
        if (relative == file.path)
            versions.push_back(file.version);
    if (!versions.empty())
        UpgradeFile(dataFolder, gameFolder, relative, versions);
    CopyIfMissing(dataFolder + "/" + relative, gameFolder + "/" + relative);
}

void CopyTreeIfMissing(const std::string& dataFolder, const std::string& gameFolder,
                       const std::string& relative, std::span<const EarlierDataFile> earlier)
{
    if (!MakeDirectories(gameFolder + "/" + relative))
        return;
    ForEachEntry(dataFolder + "/" + relative, [&](const std::string& name) {
        const std::string path = relative + "/" + name;
        if (IsDirectory(dataFolder + "/" + path))
            CopyTreeIfMissing(dataFolder, gameFolder, path, earlier);
        else if (IsRegularFile(dataFolder + "/" + path))
            UpdateOrCopy(dataFolder, gameFolder, path, earlier);
    });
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

bool PrepareGameFolder(const std::string& dataFolder, const std::string& gameFolder)
{
    return PrepareGameFolder(dataFolder, gameFolder, kEarlierDataFiles);
}

bool PrepareGameFolder(const std::string& dataFolder, const std::string& gameFolder,
                       std::span<const EarlierDataFile> earlierData)
{
    if (!MakeDirectories(gameFolder))
        return false;
    if (IsRegularFile(dataFolder + "/Zentrobox.lvl")) {
        UpgradeLevelSet(dataFolder, gameFolder, kEarlierLevelFiles);
        CopyIfMissing(dataFolder + "/Zentrobox.lvl", gameFolder + "/Zentrobox.lvl");
    }
    if (IsRegularFile(dataFolder + "/Zentrobox.ghs")) {
        UpgradeFile(dataFolder, gameFolder, "Zentrobox.ghs", kEarlierGlobalScoreFiles);
        CopyIfMissing(dataFolder + "/Zentrobox.ghs", gameFolder + "/Zentrobox.ghs");
    }
    if (IsDirectory(dataFolder + "/Languages"))
        CopyTreeIfMissing(dataFolder, gameFolder, "Languages", earlierData);
    ForEachEntry(dataFolder, [&](const std::string& name) {
        if (EndsWith(name, ".zbg") && IsRegularFile(dataFolder + "/" + name))
            UpdateOrCopy(dataFolder, gameFolder, name, earlierData);
    });
    return true;
}

}  // namespace Launcher
