// Small helpers for the game's file access through the framework streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/core/Ref.h"
#include "framework/io/Stream.h"

namespace ZbGame {

// Holds one stream reference and releases it when it goes out of scope.
using StreamRef = Orbwright::Ref<Orbwright::Stream>;

// Reads up to n bytes at byte offset `offset`; returns the count that
// arrived (0 when the offset is negative or the seek fails).
size_t ReadAt(Orbwright::Stream* s, int64_t offset, void* buffer, size_t n);
// Writes n bytes at `offset`; true when all were written.
bool WriteAt(Orbwright::Stream* s, int64_t offset, const void* buffer, size_t n);

// A file beside the level file: the level file's path with everything from
// its last "." replaced by `suffix` (appended when there is no "."), as the
// score files (".hs", ".ghs") and recordings ("_0000.zpb") are named.
std::string DerivedFilePath(const std::string& levelPath, const char* suffix);

}  // namespace ZbGame
