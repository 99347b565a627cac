/*
 * Swaps `ShowMessageOnUi` in as the message handler and keeps the replaced one for removal.
 */
#include "framework/ui/UiMessageHandler.h"

#include "framework/core/MessageBox.h"
#include "framework/ui/UiHost.h"

namespace Orbwright {

namespace {
MessageHandler g_previous = nullptr;
bool g_installed = false;
}  // namespace

void InstallUiMessageHandler()
{
    // A second install would save `ShowMessageOnUi` as its own predecessor.
    if (g_installed)
        return;
    g_previous = SetMessageHandler(&ShowMessageOnUi);
    g_installed = true;
}

void RemoveUiMessageHandler()
{
    if (!g_installed)
        return;
    SetMessageHandler(g_previous);
    g_installed = false;
}

}  // namespace Orbwright
