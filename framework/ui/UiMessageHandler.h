// Routes the framework's ShowMessage to the current UiHost (UiHost.h).
#pragma once

namespace Orbwright {

// Installs ShowMessageOnUi as ShowMessage's handler; Remove puts back the
// handler that was there before.
void InstallUiMessageHandler();
void RemoveUiMessageHandler();

}  // namespace Orbwright
