// HostedShellUi: ShellUi on the user-interface layer. Message boxes and file
// choosers go to the current UiHost (the ImGui host in the program, the
// scripted one in tests); dialog boxes are opened through a table of the
// dialog family's open functions, found by template name (case ignored, as
// resource names are).
//
// The table is filled by whoever links the dialog boxes (see
// ZbDialogsTable.h), so this library does not depend on them.
#pragma once

#include "app/shell/ShellUi.h"
#include "framework/ui/Dialog.h"

#include <map>
#include <string>
#include <vector>

namespace ZbApp {

struct ShellDialogTable {
    using RunModal = intptr_t (*)(ZbGame::CZbox&);
    using OpenModeless = Orbwright::HDLG (*)(ZbGame::CZbox&);

    struct Modal {
        ZbGame::DialogName name;
        RunModal run;
    };
    struct Modeless {
        ZbGame::DialogName name;
        OpenModeless open;
    };
    std::vector<Modal> modal;
    std::vector<Modeless> modeless;
};

class HostedShellUi : public ShellUi {
public:
    explicit HostedShellUi(ShellDialogTable table) : table_(std::move(table)) {}

    int MessageBox(std::string_view text, std::string_view caption, unsigned type) override;
    int ChooseButton(std::string_view text, std::string_view caption,
                     const std::vector<std::string>& labels) override;
    intptr_t RunDialog(ZbGame::DialogName box, ZbGame::CZbox& game) override;
    bool OpenModelessDialog(ZbGame::DialogName box, ZbGame::CZbox& game) override;
    bool SendDialogCommand(ZbGame::DialogName box, int command) override;
    bool ChooseFile(const FileRequest& request, std::string& path) override;
    bool Linger(double seconds) override;
    unsigned LingerEndKey() const override;

private:
    const ShellDialogTable::Modeless* FindModeless(ZbGame::DialogName box) const;

    ShellDialogTable table_;
    // The modeless boxes this UI opened, by template name, for the commands
    // sent to them (a closed box's handle is never given to another).
    std::map<std::string, Orbwright::HDLG> openBoxes_;
};

}  // namespace ZbApp
