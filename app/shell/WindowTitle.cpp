/*
 * Builds the title from the session's present state and keeps nothing, so it must be built again
 * after the file, the recording state or the suffix changes.
 */
#include "app/shell/WindowTitle.h"

#include "app/shell/FileDialogs.h"
#include "framework/core/Utf.h"
#include "game/CZbox.h"

using namespace ZbGame;

namespace ZbApp {

namespace {
}

std::string BuildWindowTitle(const CZbox& game, std::string_view renderSystem,
                             std::string_view editorSuffix, std::string_view editedFile)
{
    std::string title;
    // The edited file takes precedence; with neither path set, the separator is left out too.
    const std::string_view file = editedFile.empty() ? game.Session().levelFilePath : editedFile;
    if (!file.empty()) {
        title += FileDialogs::NamePart(file);
        title += " - ";
    }
    if (!game.Session().recording) {
        title += "Zentrobox";
    } else {
        std::string text = Orbwright::Utf16ToUtf8(game.Messages().Get(Msg::RecordingTitle));
        // Drops one leading space, which would double the one ending " - ".
        if (!text.empty() && text.front() == ' ')
            text.erase(0, 1);
        title += text;
    }
    title += editorSuffix;
    title += " <";
    title += renderSystem;
    title += ">";
    return title;
}

}  // namespace ZbApp
