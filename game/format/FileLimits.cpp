/*
 * Decides from kind and size alone whether a level or score file may be read. Both CheckDataFile
 * forms look these up, one through a file system and one by native path, and leave the verdict to
 * RefusalWords.
 */
#include "game/format/FileLimits.h"

#include "framework/io/FileSystem.h"

namespace ZbGame {

uint64_t MaxBytesOf(DataFile file)
{
    return file == DataFile::Level ? kMaxLevelFileBytes : kMaxScoreFileBytes;
}

std::string RefusalWords(DataFile file, Orbwright::FileKind kind, uint64_t size)
{
    using Orbwright::FileKind;
    // An empty result also covers a missing file, so a caller that needs the file must check for
    // that itself.
    if (kind == FileKind::Missing)
        return {};
    if (kind != FileKind::Regular)
        return Orbwright::FileKindWords(kind);
    // The limit itself passes: 65535 records plus a partial one are accepted, while 65536 whole
    // ones are one byte over.
    if (size <= MaxBytesOf(file))
        return {};
    return Orbwright::ByteCountWords(size) +
           (file == DataFile::Level ? "; a level file holds at most "
                                    : "; a score file holds at most ") +
           std::to_string(kMaxLevels) + (file == DataFile::Level ? " levels" : " records");
}

std::string CheckDataFile(Orbwright::FileSystem& files, const std::string& path, DataFile file)
{
    uint64_t size = 0;
    const Orbwright::FileKind kind = files.Kind(path.c_str(), &size);
    return RefusalWords(file, kind, size);
}

std::string CheckDataFile(const std::string& nativePath, DataFile file)
{
    uint64_t size = 0;
    const Orbwright::FileKind kind = Orbwright::KindOfFile(nativePath.c_str(), &size);
    return RefusalWords(file, kind, size);
}

}  // namespace ZbGame
