/*
 * Tells what kind of thing a path or an open descriptor refers to, and puts kinds and byte counts
 * into words for messages. Both lookups clear the size first and share KindOf, so they classify
 * alike.
 */
#include "framework/io/FileKind.h"

#include <cstdio>
#include <sys/stat.h>

namespace Orbwright {

namespace {

FileKind KindOf(const struct stat& info, uint64_t* size)
{
    // Only a regular file reports a size. The test for a positive st_size keeps a negative value
    // from turning into a huge unsigned one.
    if (size)
        *size = S_ISREG(info.st_mode) && info.st_size > 0 ? uint64_t(info.st_size) : 0;
    if (S_ISREG(info.st_mode))
        return FileKind::Regular;
    if (S_ISDIR(info.st_mode))
        return FileKind::Directory;
    if (S_ISFIFO(info.st_mode))
        return FileKind::Fifo;
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return FileKind::Device;
    if (S_ISSOCK(info.st_mode))
        return FileKind::Socket;
    return FileKind::Other;
}

}  // namespace

// stat follows symbolic links, so a link to a folder is a Directory and a dangling link is
// Missing. Any other stat failure, such as a denied folder on the way, also reads as Missing.
FileKind KindOfFile(const char* path, uint64_t* size)
{
    struct stat info {};
    if (size)
        *size = 0;
    if (!path || ::stat(path, &info) != 0)
        return FileKind::Missing;
    return KindOf(info, size);
}

// Asks about the file already open, so a rename of its path in the meantime does not change the
// answer.
FileKind KindOfDescriptor(int fd, uint64_t* size)
{
    struct stat info {};
    if (size)
        *size = 0;
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return FileKind::Missing;
    return KindOf(info, size);
}

const char* FileKindWords(FileKind kind)
{
    switch (kind) {
    case FileKind::Missing: return "missing";
    case FileKind::Regular: return "a file";
    case FileKind::Directory: return "a folder";
    case FileKind::Fifo: return "a named pipe (FIFO)";
    case FileKind::Device: return "a device";
    case FileKind::Socket: return "a socket";
    case FileKind::Other: break;
    }
    return "not a regular file";
}

// Works in steps of 1024 with at most one decimal: 1 gives "1 byte", 1536 gives "1.5 KiB", 2048
// gives "2 KiB", and 1048575 gives "1023.9 KiB", not "1 MiB".
std::string ByteCountWords(uint64_t bytes)
{
    static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    if (bytes < 1024)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    double value = double(bytes) / 1024;
    int unit = 0;
    // The bound keeps unit inside the six names; the largest 64-bit count ends at "16 EiB".
    while (value >= 1024 && unit < 5) {
        value /= 1024;
        ++unit;
    }
    // Tenths, rounded down, so a file just past a limit never reads as the limit.
    const uint64_t tenths = uint64_t(value * 10);
    char text[48];
    if (tenths % 10 == 0)
        std::snprintf(text, sizeof text, "%llu %s", static_cast<unsigned long long>(tenths / 10),
                      kUnits[unit]);
    else
        std::snprintf(text, sizeof text, "%llu.%llu %s",
                      static_cast<unsigned long long>(tenths / 10),
                      static_cast<unsigned long long>(tenths % 10), kUnits[unit]);
    return text;
}

}  // namespace Orbwright
