/*
 * Forwards the program's calls to the one installed host and decides what each answers when there
 * is none. `SetUiHost` stores the pointer without taking ownership, so the host must be replaced
 * or cleared before it is destroyed. Both message-box paths first build a `MessageBoxRequest`,
 * using the application name held here, and then have the host run it.
 */
#include "framework/ui/UiHost.h"

#include <string>

namespace Orbwright {

namespace {

UiHost* g_host = nullptr;

// A function-local static is built on first use, so the name is ready even for a caller that runs
// during static initialisation.
std::string& ApplicationName()
{
    static std::string name = "Zentrobox";
    return name;
}

}  // namespace

void SetUiHost(UiHost* host)
{
    g_host = host;
}
UiHost* GetUiHost()
{
    return g_host;
}

intptr_t DialogBoxParam(std::string_view templateName, DialogProc proc, intptr_t param)
{
    return g_host ? g_host->DialogBoxParam(templateName, proc, param) : -1;
}

HDLG CreateDialogParam(std::string_view templateName, DialogProc proc, intptr_t param)
{
    return g_host ? g_host->CreateDialogParam(templateName, proc, param) : nullptr;
}

int MessageBox(HDLG, std::string_view text, std::string_view caption, unsigned type)
{
    if (!g_host)
        return 0;
    return g_host->RunMessageBox(MessageBoxFromType(text, caption, type, ApplicationName()))
        .value_or(0);
}

bool GetOpenFileName(OpenFileName& request)
{
    return g_host && g_host->ChooseFile(request, false);
}
bool GetSaveFileName(OpenFileName& request)
{
    return g_host && g_host->ChooseFile(request, true);
}
bool RunMoment(double seconds)
{
    return g_host && g_host->RunMoment(seconds);
}

void EnableMainWindow(bool enable)
{
    if (g_host)
        g_host->EnableMainWindow(enable);
}

bool IsMainWindowEnabled()
{
    return g_host && g_host->IsMainWindowEnabled();
}

void SetUiApplicationName(std::string_view name)
{
    ApplicationName() = std::string(name);
}
const std::string& UiApplicationName()
{
    return ApplicationName();
}

int ShowMessageOnUi(int kind, int buttons, const char* text, const char* caption,
                    bool captionIsTitle)
{
    const MessageBoxRequest request =
        MessageBoxFromShowMessage(kind, buttons, text, caption, captionIsTitle, ApplicationName());
    // Picks the answer for a box that ends without a button: set 4 gives 2, set 3 gives 1. The
    // same value serves a missing host and an empty result.
    const bool closeSet = buttons == 2 || buttons == 4 || buttons == 6 || buttons == 8 ||
                          buttons == 10 || buttons == 11;
    const int dismissed = closeSet ? 2 : 1;
    if (!g_host)
        return dismissed;
    return g_host->RunMessageBox(request).value_or(dismissed);
}

}  // namespace Orbwright
