/*
 * Forwards the shell's requests for boxes, choosers and timed moments to the Orbwright
 * user-interface layer. Dialog boxes are looked up in the table given at construction, and a
 * modeless box that opens leaves its handle in openBoxes_. SendDialogCommand depends on that
 * handle, so it can reach a box only after OpenModelessDialog has opened it.
 */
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
        // toupper is defined only for unsigned char values and EOF, so a plain char that is
        // negative must be cast first.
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
    // The first entry with a matching name decides, even if its run function is null; then the
    // result is -1, the same as for an unknown name.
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
    if (!entry || !entry->open)
        return false;
    const Orbwright::HDLG opened = entry->open(game);
    // A null handle is not stored, so a failed opening leaves an earlier entry for the box as it
    // was.
    if (!opened)
        return false;
    openBoxes_[box.templateName] = opened;
    return true;
}

bool HostedShellUi::SendDialogCommand(DialogName box, int command)
{
    const auto found = openBoxes_.find(box.templateName);
    if (found == openBoxes_.end())
        return false;
    const Orbwright::HDLG open = found->second;
    // Nothing here removes an entry when its box closes, so the stored handle must be checked
    // before each use.
    if (!Orbwright::IsWindow(open))
        return false;
    // The box receives the same message as for a click on the button numbered `command`. The
    // message's result is dropped: true means that it was sent, not that the box acted on it.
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
    // The chooser's file field carries the proposed name in and the picked path out; after a
    // cancel the caller's path stays untouched.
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
