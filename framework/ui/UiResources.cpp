/*
 * Finds interface descriptions in the embedded table or on disk and hands their text to the
 * parsers. Menus are looked up by a path built from their name, while dialogs are gathered by
 * scanning the table for their folder prefix. Callers own the returned menus.
 */
#include "framework/ui/UiResources.h"

#include "framework/ui/MenuDescription.h"
#include "framework/ui/UiEmbedded.h"

#include <fstream>
#include <sstream>

namespace Orbwright {

std::string_view EmbeddedUiResource(std::string_view path)
{
    // The comparison is exact, case included. The returned view points into the embedded table, so
    // nothing is copied.
    for (size_t i = 0; i < kUiEmbeddedCount; ++i)
        if (path == kUiEmbedded[i].path)
            return {reinterpret_cast<const char*>(kUiEmbedded[i].data), kUiEmbedded[i].size};
    return {};
}

std::unique_ptr<Menu> LoadMenuResource(std::string_view name, std::string* error)
{
    const std::string path = "menu/" + std::string(name) + ".menu";
    const std::string_view text = EmbeddedUiResource(path);
    // An embedded file of zero length also counts as missing.
    if (text.empty()) {
        if (error)
            *error = "no built-in menu " + std::string(name);
        return nullptr;
    }
    return ParseMenuDescription(text, error).menu;
}

bool LoadDialogResources(TemplateLibrary& library, std::string* error)
{
    bool ok = true;
    for (size_t i = 0; i < kUiEmbeddedCount; ++i) {
        const std::string_view path = kUiEmbedded[i].path;
        if (path.rfind("dialogs/", 0) != 0)
            continue;
        std::string fileError;
        const std::string_view text(reinterpret_cast<const char*>(kUiEmbedded[i].data),
                                    kUiEmbedded[i].size);
        if (!library.AddText(text, &fileError)) {
            // Just the first failure is reported; later ones still make the result false.
            if (ok && error)
                *error = std::string(path) + ": " + fileError;
            ok = false;
        }
    }
    return ok;
}

std::unique_ptr<Menu> LoadMenuFile(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot open " + path;
        return nullptr;
    }
    std::stringstream content;
    content << in.rdbuf();
    return ParseMenuDescription(content.str(), error).menu;
}

}  // namespace Orbwright
