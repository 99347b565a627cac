// The plain-text level format (levels/FORMAT.md): a level file written as
// text so that levels are authored and reviewed by eye, and turned back into
// the very same bytes.
#pragma once

#include <string>
#include <string_view>

#include "tools/zentrobox-tool/LevelFile.h"

namespace ZbTool {

// Text form of a whole level file, levels numbered from 1.
std::string FormatLevelText(const LevelFile& file);

// Appends the levels of one text to `file`. `sourceName` prefixes error
// messages ("levels.txt:12: ..."). A tail may only end the last input.
bool ParseLevelText(std::string_view text, const std::string& sourceName, LevelFile& file,
                    std::string& error);

}  // namespace ZbTool
