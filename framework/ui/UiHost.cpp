/*
 * Passes the free user-interface calls to the one installed host and gives a fixed failure answer
 * when there is none. Calls that open a box or run a moment also fail while the session ends,
 * before the host is reached. Message boxes are first built as a MessageBoxRequest, with the
 * shared application name at hand for the title, and the host then runs that request.
 */
#include "framework/ui/UiHost.h"

#include "framework/core/Log.h"
#include "framework/core/SessionEndFiles.h"

#include <cstdio>
#include <string>

namespace Orbwright {

namespace {

// Not owned: the host must stay alive until another one, or null, is installed.
UiHost* g_host = nullptr;

// While the session ends no box opens (nobody is there to answer, and the
// program must end promptly): what the box would have said goes to the log,
// which writes standard error, and the box counts as not shown.
bool NoBoxNow(std::string_view text, std::string_view caption)
{
    if (!SessionEndInProgress())
        return false;
    std::string line(caption);
    if (!line.empty())
        line += ": ";
    // Line feeds become blanks so that the whole message stays one log line.
    for (const char c : text)
        line += c == '\n' ? ' ' : c;
    if (Log* log = GetLog())
        log->Write(LogWarning, line.c_str());
    else
        std::fprintf(stderr, "%s\n", line.c_str());
    return true;
}

std::string& ApplicationName()
{
    // Built on the first call, so the name can be set or read even during static initialisation.
    static std::string name;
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
    if (SessionEndInProgress())
        return -1;
    return g_host ? g_host->DialogBoxParam(templateName, proc, param) : -1;
}

HDLG CreateDialogParam(std::string_view templateName, DialogProc proc, intptr_t param)
{
    if (SessionEndInProgress())
        return nullptr;
    return g_host ? g_host->CreateDialogParam(templateName, proc, param) : nullptr;
}

int MessageBox(HDLG, std::string_view text, std::string_view caption, unsigned type)
{
    // The host is tested first, so without one nothing is logged either.
    if (!g_host || NoBoxNow(text, caption))
        return 0;
    return g_host->RunMessageBox(MessageBoxFromType(text, caption, type, ApplicationName()))
        .value_or(0);
}

int ChooseButton(std::string_view text, std::string_view caption,
                 const std::vector<std::string>& labels)
{
    if (!g_host || labels.empty() || NoBoxNow(text, caption))
        return -1;
    // Only the title, text and icon of this request are kept; the OK button gives way to the
    // caller's labels.
    MessageBoxRequest request =
        MessageBoxFromType(text, caption, Win32::MB_OK | Win32::MB_ICONQUESTION, ApplicationName());
    request.buttons.clear();
    // Each result is the label's index: with three labels the last button answers 2, and -1 stays
    // free for a closed box.
    for (size_t i = 0; i < labels.size(); ++i)
        request.buttons.push_back({labels[i], int(i)});
    request.defaultButton = 0;
    request.escapeResult = -1;
    return g_host->RunMessageBox(request).value_or(-1);
}

bool GetOpenFileName(OpenFileName& request)
{
    return g_host && !SessionEndInProgress() && g_host->ChooseFile(request, false);
}
bool GetSaveFileName(OpenFileName& request)
{
    return g_host && !SessionEndInProgress() && g_host->ChooseFile(request, true);
}
bool RunMoment(double seconds)
{
    return g_host && !SessionEndInProgress() && g_host->RunMoment(seconds);
}

unsigned MomentEndKey()
{
    return g_host ? g_host->MomentEndKey() : 0;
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
    // Set 4 answers 2 (Close) when dismissed, set 3 answers 1 (Cancel).
    const bool closeSet = buttons == 2 || buttons == 4 || buttons == 6 || buttons == 8 ||
                          buttons == 10 || buttons == 11;
    const int dismissed = closeSet ? 2 : 1;
    // A string_view must not be built from a null pointer, hence the empty strings.
    if (!g_host || NoBoxNow(text ? text : "", caption ? caption : ""))
        return dismissed;
    return g_host->RunMessageBox(request).value_or(dismissed);
}

}  // namespace Orbwright
