// The one limit every reader of level files and score files keeps to: the
// game, the level picker, the score lists, the editor, zentrobox-tool and
// the launcher. A level file holds at most kMaxLevels levels (a recording
// stores its level number in 16 bits, so no later level could be played
// back), and a score file at most as many records. A file past the limit,
// or one that is no regular file (a folder, a FIFO, a device), is refused
// with words that say what it is, and is never written to.
#pragma once

#include <cstdint>
#include <string>

#include "framework/io/FileKind.h"
#include "game/format/LevelFormat.h"
#include "game/format/ScoreFormat.h"

namespace Orbwright {
class FileSystem;
}

namespace ZbGame {

inline constexpr int kMaxLevels = 65535;
// Bytes after the last whole record are no record and are allowed.
inline constexpr uint64_t kMaxLevelFileBytes =
    uint64_t(kMaxLevels) * kLevelRecordSize + (kLevelRecordSize - 1);
inline constexpr uint64_t kMaxScoreFileBytes =
    uint64_t(kMaxLevels) * kScoreRecordSize + (kScoreRecordSize - 1);

enum class DataFile { Level, Score };

uint64_t MaxBytesOf(DataFile file);

// "" when a file of this kind and size may be read (a missing file too);
// otherwise what it is, to follow "<file> is ": "a named pipe (FIFO)",
// "2 GiB; a level file holds at most 65535 levels".
std::string RefusalWords(DataFile file, Orbwright::FileKind kind, uint64_t size);
// The same for the file a path names in a file system.
std::string CheckDataFile(Orbwright::FileSystem& files, const std::string& path, DataFile file);
// The same for a native path (the editor, the tool, the launcher).
std::string CheckDataFile(const std::string& nativePath, DataFile file);

}  // namespace ZbGame
