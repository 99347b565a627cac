// WindowTitle: "<level file name> - Zentrobox <GL>", with the recording text
// (message 52) in place of "Zentrobox" while a recording runs.
#pragma once

#include <string>
#include <string_view>

namespace ZbGame {
class CZbox;
}  // namespace ZbGame

namespace ZbApp {

// `editorSuffix` (" - [Editor]" while the editor runs) follows "Zentrobox".
std::string BuildWindowTitle(const ZbGame::CZbox& game, std::string_view renderSystem,
                             std::string_view editorSuffix = {}, std::string_view editedFile = {});

}  // namespace ZbApp
