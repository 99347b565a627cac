// Files that come with the program rather than with the player: the manual
// and the change log. They lie beside the program, in "doc/" of the
// ready-to-run folder, or in "doc/" of the installed data folder
// (ZB_DATA_FROM_PROGRAMS, "../share/zentrobox" from the programs' folder).
// Nothing is looked for in share/doc, which a system may leave out.
#pragma once

#include <cstddef>
#include <string>

namespace Orbwright {

// The folder the running program lies in ("" when unknown).
std::string ProgramFolder();
// The full path of a shipped document, or "" when none is found.
std::string FindShippedDocument(const std::string& name);
// The start of a regular file, at most `limit` bytes; false when it cannot
// be read (a folder, a pipe or a device is not read).
bool ReadSmallTextFile(const std::string& path, std::string& text, size_t limit = 1 << 20);

}  // namespace Orbwright
