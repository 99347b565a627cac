// The plain-text level format (levels/FORMAT.md): a level file written as
// text so that levels are authored and reviewed by eye, and turned back into
// the very same bytes.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tools/zentrobox-tool/LevelFile.h"

namespace ZbTool {

// Text form of a whole level file, levels numbered from 1.
std::string FormatLevelText(const ZbGame::LevelFile& file);

// The level of an earlier shipped set a level descends from, as its
// "was:" line says ("was: 5.1.0 12", or "was: new"); no level file holds it.
struct LevelDescent {
    bool given = false;
    std::string release;  // "5.1.0"; empty for a new level
    unsigned level = 0;   // 1-based; 0 for a new level
};

// Where levels read from text go: each finished level is handed to `emit`
// (false stops the reading); `records` counts them, across several texts,
// and `descents` holds each one's "was:" line in the same order.
struct LevelTextState {
    size_t records = 0;
    std::string tail;  // fewer than 576 bytes, after the last level
    std::function<bool(const ZbGame::LevelRecord&)> emit;
    std::vector<LevelDescent> descents;
};

// Reads one text line by line from `in`, handing on each level as soon as
// it is complete, so that a text of any size needs the memory of one line.
// Otherwise as ParseLevelText.
bool ParseLevelTextStream(std::istream& in, const std::string& sourceName, LevelTextState& state,
                          std::string& error);

// Appends the levels of one text to `file`. `sourceName` prefixes error
// messages ("levels.txt:12: ..."). A tail may only end the last input.
bool ParseLevelText(std::string_view text, const std::string& sourceName, ZbGame::LevelFile& file,
                    std::string& error);

}  // namespace ZbTool
