// Whole files for the tool, and the level file's records as the game
// reads them (game/format/LevelFormat.h: SplitLevelFile, JoinLevelFile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameTypes.h"
#include "game/format/LevelFormat.h"

namespace ZbTool {

inline constexpr size_t kRecordSize = ZbGame::kLevelRecordSize;
// Larger inputs are refused rather than read into memory.
inline constexpr size_t kMaxInputFileSize = 256u * 1024 * 1024;

// Reads a whole file; false with a one-line reason when it cannot.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);
// Reads a whole level file, refusing one past the limit every reader of
// level files keeps to (game/format/FileLimits.h), with what it is.
bool ReadLevelFile(const std::string& path, std::string& bytes, std::string& error);
// Replaces the file whole (AtomicFile.h), removing first what killed runs
// left of earlier writes of it.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);
// Removes the temporaries of path that runs killed while writing it left
// (a minute old or more); returns how many went.
int RemoveStaleOutputTemporaries(const std::string& path);
// Opens a text to read line by line; false with a one-line reason (a
// folder, a FIFO or a device is no text file).
bool OpenTextFile(const std::string& path, std::ifstream& in, std::string& error);

// The rating word of a difficulty value ("Kids" .. "Deadly", "Unrated"),
// or the number for any other value.
std::string DifficultyWord(uint16_t difficulty);

}  // namespace ZbTool
