// Opening the player's manual (doc/index.html, see ShippedFiles.h) with the
// desktop's own viewer, xdg-open.
#pragma once

#include <string>

namespace ZbApp {

namespace HelpDocuments {

enum class OpenResult { Opened, NoViewer, ViewerFailed };
// Runs `xdg-open path` (found on PATH) and waits up to three seconds for
// its answer; a viewer still starting after that counts as opened.
OpenResult OpenWithDesktop(const std::string& path);

}  // namespace HelpDocuments

}  // namespace ZbApp
