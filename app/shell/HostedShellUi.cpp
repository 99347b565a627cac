#include "app/shell/HostedShellUi.h"

#include "framework/ui/UiHost.h"

#include <cctype>

using namespace ZbGame;

namespace ZbApp {

using namespace Orbwright::Win32;

namespace {
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}
}  // namespace

int HostedShellUi::MessageBox(std::string_view text, std::string_view caption, unsigned type)
{
    return Orbwright::MessageBox(nullptr, text, caption, type);
}

int HostedShellUi::ChooseButton(std::string_view text, std::string_view caption,
                                const std::vector<std::string>& labels)
{
    return Orbwright::ChooseButton(text, caption, labels);
}

intptr_t HostedShellUi::RunDialog(DialogName box, CZbox& game)
{
    for (const auto& entry : table_.modal) {
        if (SameName(entry.name.templateName, box.templateName))
            return entry.run ? entry.run(game) : -1;
    }
    return -1;  // as for a template that does not exist
}

const ShellDialogTable::Modeless* HostedShellUi::FindModeless(DialogName box) const
{
    for (const auto& entry : table_.modeless) {
        if (SameName(entry.name.templateName, box.templateName))
            return &entry;
    }
    return nullptr;
}

bool HostedShellUi::OpenModelessDialog(DialogName box, CZbox& game)
{
    const auto* entry = FindModeless(box);
    return entry && entry->open && entry->open(game) != nullptr;
}

bool HostedShellUi::SendDialogCommand(DialogName box, int command)
{
    const auto* entry = FindModeless(box);
    if (!entry || !entry->find)
        return false;
    Orbwright::HDLG open = entry->find();
    if (!Orbwright::IsWindow(open))
        return false;
    Orbwright::SendMessage(open, WM_COMMAND, MakeWParam(static_cast<unsigned>(command), BN_CLICKED),
                           0);
    return true;
}

bool HostedShellUi::ChooseFile(const FileRequest& request, std::string& path)
{
    Orbwright::OpenFileName chooser;
    chooser.title = request.title;
    chooser.filters.push_back({request.filterDescription, request.filterPattern});
    chooser.file = request.proposedName;
    chooser.initialDir = request.initialFolder;
    chooser.defExt = request.defaultExtension;
    chooser.flags = request.flags;
    const bool picked =
        request.save ? Orbwright::GetSaveFileName(chooser) : Orbwright::GetOpenFileName(chooser);
    if (!picked)
        return false;
    path = chooser.file;
    return true;
}

bool HostedShellUi::Linger(double seconds)
{
    return Orbwright::RunMoment(seconds);
}

unsigned HostedShellUi::LingerEndKey() const
{
    return Orbwright::MomentEndKey();
}

}  // namespace ZbApp
