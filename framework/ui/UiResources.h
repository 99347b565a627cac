// UiResources: the menu bar and the dialog templates built into the program.
//
// The build embeds resources/menu/*.menu and resources/dialogs/*.dlg; these
// calls read them by name. LoadMenuFile reads a description from disk
// (tests, and tools working on a source tree).
#pragma once

#include "framework/ui/DialogTemplate.h"
#include "framework/ui/Menu.h"

#include <memory>
#include <string>
#include <string_view>

namespace Orbwright {

// The embedded menu description `name` ("MAIN"); null and a message when it
// is missing or does not parse.
std::unique_ptr<Menu> LoadMenuResource(std::string_view name, std::string* error);
// Every embedded dialog template; false and a message if one does not parse
// (the others are still added).
bool LoadDialogResources(TemplateLibrary& library, std::string* error);

std::unique_ptr<Menu> LoadMenuFile(const std::string& path, std::string* error);

// The embedded file by its path below resources/ ("menu/MAIN.menu"); empty
// when there is none.
std::string_view EmbeddedUiResource(std::string_view path);

}  // namespace Orbwright
