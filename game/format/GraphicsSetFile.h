// The graphics-set file (".zbg"): a 324-byte header — set name (40 bytes),
// author (30), description (250), each zero-terminated UTF-8, and at 320 the
// u32 offset of the mask image — then the sheet bitmap from 324 up to that
// offset and the mask bitmap from there to the end of the file.
//
// Sections:
//   1. Layout constants
//   2. Header reading
//   3. Building a file (the packer)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orbwright {
class Stream;
}

namespace ZbGame {

// 1. Layout constants ------------------------------------------------------------
inline constexpr size_t kZbgHeaderSize = 324;
inline constexpr size_t kZbgNameSize = 40;
inline constexpr size_t kZbgAuthorSize = 30;
inline constexpr size_t kZbgDescriptionSize = 250;
inline constexpr size_t kZbgAuthorOffset = 40;
inline constexpr size_t kZbgDescriptionOffset = 70;
inline constexpr size_t kZbgMaskOffsetField = 320;

inline constexpr int kSheetWidth = 320;
inline constexpr int kSheetHeight = 192;
inline constexpr int kCellSize = 32;
inline constexpr int kSheetColumns = 10;

// Cells (sprite number - 1) whose white mask pixels become transparent.
inline constexpr int kMaskedCells[] = {1,  2,  3,  4,  11, 13, 15, 16, 17, 19, 20, 21, 22,
                                       35, 36, 37, 38, 39, 40, 41, 42, 43, 51, 52, 53, 54};

// 2. Header reading ------------------------------------------------------------------
struct ZbgHeader {
    std::string name;  // never longer than its field, terminated or not
    std::string author;
    std::string description;
    uint32_t maskOffset = 0;
};

ZbgHeader ParseZbgHeader(const uint8_t bytes[kZbgHeaderSize]);
// Reads the header from the stream's start; false when the file is shorter.
bool ReadZbgHeader(Orbwright::Stream& file, ZbgHeader& out);

// 3. Building a file ------------------------------------------------------------------
// Texts are cut on a UTF-8 boundary so that each keeps its terminator.
std::vector<uint8_t> BuildZbg(const std::string& name, const std::string& author,
                              const std::string& description, const std::vector<uint8_t>& sheetBmp,
                              const std::vector<uint8_t>& maskBmp);

}  // namespace ZbGame
