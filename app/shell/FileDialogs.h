// FileDialogs: the open and save requests of the level file, playback and
// recording commands, and the rules shared by all of them.
#pragma once

#include "app/shell/ShellUi.h"
#include "game/MessageTable.h"

#include <string>
#include <string_view>

namespace ZbApp {

namespace FileDialogs {

// Picked paths longer than this (in UTF-8 bytes) count as a cancelled choice.
inline constexpr size_t kMaxPathBytes = 259;

inline constexpr unsigned kOpenFlags =
    0x2081004;  // don't add to recent, explorer, must exist, hide read-only
inline constexpr unsigned kSaveFlags =
    0x2080006;  // don't add to recent, explorer, hide read-only, overwrite prompt

// Everything after the last '/' or '\'.
std::string_view NamePart(std::string_view path);
// Everything before the last '/' or '\'; empty when there is none.
std::string_view FolderPart(std::string_view path);
// The folder part of the level file path or, when it has none, the working
// folder `rootFolder` with a trailing separator (empty: no initial folder).
std::string InitialFolder(std::string_view levelFilePath, std::string_view rootFolder);

// The requests' texts (the title, the file type's description) are in the
// language in use: the callers take them from the game's messages.
FileRequest LevelFileRequest(const ZbGame::MessageTable& messages, std::string_view title,
                             std::string_view levelFilePath, std::string_view rootFolder);
FileRequest PlaybackOpenRequest(const ZbGame::MessageTable& messages, std::string_view title,
                                std::string_view levelFilePath, std::string_view rootFolder);
FileRequest PlaybackSaveRequest(const ZbGame::MessageTable& messages, std::string_view title,
                                std::string_view recordingPath, std::string_view levelFilePath,
                                std::string_view rootFolder);

// Runs the chooser; false for a cancel and for a path that does not fit.
bool Choose(ShellUi& ui, const FileRequest& request, std::string& path);

}  // namespace FileDialogs

}  // namespace ZbApp
