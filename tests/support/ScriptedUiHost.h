// ScriptedUiHost: the user interface without a screen, for tests.
//
// A test writes down, in order, what the user will do: answer the next
// message box, type a name into the next file chooser (or cancel it), and
// for each modal box the program opens, name the box (ExpectBox) and then
// press its controls, type into its edits, pick list lines. The host runs
// the program's real dialog procedures against that script and records
// everything it was asked. Modeless boxes are driven directly with the
// *Now actions once the program has made them.
//
// Anything that does not fit the script (a box the script did not expect,
// a message box with no answer left, an action on a disabled control) is
// written to Errors(); a modal box left waiting is ended with IDCANCEL and
// a message box without an answer counts as not shown.
#pragma once

#include "framework/ui/DialogInput.h"
#include "framework/ui/DialogKeys.h"
#include "framework/ui/MenuKeys.h"
#include "framework/ui/DialogTemplate.h"
#include "framework/ui/UiHost.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Orbwright {

class ScriptedUiHost : public UiHost {
public:
    struct MessageRecord {
        MessageBoxRequest request;
        std::optional<int> answer;
    };
    struct FileRecord {
        OpenFileName request;  // as the program asked
        bool save = false;
        bool accepted = false;
        std::string path;
    };
    struct BoxRecord {
        std::string name;
        intptr_t param = 0;
        bool modal = true;
        intptr_t result = 0;  // modal boxes; -1 when the template was missing
    };
    struct PostedMessage {
        unsigned message;
        uintptr_t wParam;
        intptr_t lParam;
    };

    explicit ScriptedUiHost(const TemplateLibrary* templates);
    ~ScriptedUiHost() override;

    // The script, in the order the program will need it -------------------------
    ScriptedUiHost& AnswerMessage(int result);
    ScriptedUiHost& AnswerFile(std::string typedName);
    ScriptedUiHost& CancelFile();
    ScriptedUiHost& ExpectBox(std::string templateName);
    // Actions on the innermost modal box.
    ScriptedUiHost& Click(int id);
    ScriptedUiHost& Type(int id, std::string text);
    ScriptedUiHost& Select(int id, int index);
    ScriptedUiHost& DoubleClick(int id, int index);
    ScriptedUiHost& ListKey(int id, unsigned virtualKey);
    // The keyboard, routed as in the game window (DialogKeys.h): a key press
    // (VK_TAB, 'A', ...) and typed text, which goes to the focused edit
    // only. The focused edit appends the text; Backspace removes its last
    // character.
    ScriptedUiHost& PressKey(unsigned virtualKey, bool shift = false, bool alt = false);
    ScriptedUiHost& TypeText(std::string text);
    ScriptedUiHost& PressEnter();
    ScriptedUiHost& PressEscape();
    ScriptedUiHost& CloseBox();
    // Looks at the box at this point of the script (no user action).
    ScriptedUiHost& Inspect(std::function<void(HDLG)> look);
    bool ScriptDone() const { return script_.empty(); }
    size_t StepsLeft() const { return script_.size(); }

    // Direct actions (modeless boxes); messages are delivered at once -------------
    InputResult ClickNow(HDLG dialog, int id);
    InputResult TypeNow(HDLG dialog, int id, std::string_view text);
    InputResult SelectNow(HDLG dialog, int id, int index);
    InputResult DoubleClickNow(HDLG dialog, int id, int index);
    InputResult ListKeyNow(HDLG dialog, int id, unsigned virtualKey);
    KeyRoute KeyNow(HDLG dialog, const DialogKey& key);
    KeyRoute TextNow(HDLG dialog, std::string_view text);
    InputResult EnterNow(HDLG dialog);
    InputResult EscapeNow(HDLG dialog);
    InputResult CloseBoxNow(HDLG dialog);
    // The newest live box made from this template, or null.
    HDLG FindBox(std::string_view templateName) const;

    // The menu bar: a click on an item that exists and is not grayed or
    // disabled, while no box is open and the main window is enabled, posts
    // WM_COMMAND to the window (recorded, and given to the sink when one is
    // set). False when the click is not possible.
    bool ClickMenu(unsigned id);
    // A key for the menu bar, routed as in the game window (MenuKeys.h):
    // F10, Alt+letter, arrows, Enter, letters, Escape. An item chosen posts
    // its command as a click does. False when the menu did not take the key
    // (it goes to the game then) or a box holds the input.
    bool PressMenuKey(unsigned virtualKey, bool shift = false, bool alt = false);
    const MenuKeys& MenuKeyboard() const { return menuKeys_; }
    void SetWindowSink(std::function<void(unsigned, uintptr_t, intptr_t)> sink)
    {
        sink_ = std::move(sink);
    }

    // What happened ---------------------------------------------------------------
    const std::vector<MessageRecord>& Messages() const { return messages_; }
    const std::vector<FileRecord>& Files() const { return files_; }
    const std::vector<BoxRecord>& Boxes() const { return boxes_; }
    const std::vector<PostedMessage>& Posted() const { return posted_; }
    const std::vector<std::string>& Errors() const { return errors_; }
    std::string ErrorText() const;  // all errors, one per line
    void ClearErrors() { errors_.clear(); }

    // UiHost -------------------------------------------------------------------------
    void SetMenu(Menu* menu) override { menu_ = menu; }
    Menu* GetMenu() const override { return menu_; }
    void EnableMainWindow(bool enable) override { mainEnabled_ = enable; }
    bool IsMainWindowEnabled() const override { return mainEnabled_; }
    DialogRect GetMainWindowRect() const override { return mainRect_; }
    void SetMainWindowRect(const DialogRect& rect) { mainRect_ = rect; }
    intptr_t DialogBoxParam(std::string_view templateName, DialogProc proc,
                            intptr_t param) override;
    HDLG CreateDialogParam(std::string_view templateName, DialogProc proc, intptr_t param) override;
    std::optional<int> RunMessageBox(const MessageBoxRequest& request) override;
    bool ChooseFile(OpenFileName& request, bool save) override;

private:
    struct Step {
        enum Kind {
            Message,
            File,
            FileCancel,
            Box,
            Click,
            Type,
            Select,
            DoubleClick,
            ListKey,
            Key,
            Text,
            Enter,
            Escape,
            Close,
            Inspect
        };
        Kind kind;
        int id = 0;
        int number = 0;  // result, index or key
        std::string text;
        std::function<void(HDLG)> look;
        bool shift = false;  // Key steps
        bool alt = false;
    };
    static bool IsBoxAction(Step::Kind kind);
    static std::string Describe(const Step& step);
    std::string NextStepText() const;
    ScriptedUiHost& Add(Step step);
    void Error(std::string text);
    void Settle();  // deliver queued messages, let ended modeless boxes go
    InputResult Checked(InputResult result, const char* action, HDLG dialog, int id);

    const TemplateLibrary* templates_;
    std::deque<Step> script_;
    Menu* menu_ = nullptr;
    bool mainEnabled_ = true;
    DialogRect mainRect_{0, 0, 609, 423};
    std::function<void(unsigned, uintptr_t, intptr_t)> sink_;
    MenuKeys menuKeys_;
    std::vector<MessageRecord> messages_;
    std::vector<FileRecord> files_;
    std::vector<BoxRecord> boxes_;
    std::vector<PostedMessage> posted_;
    std::vector<std::string> errors_;
};

}  // namespace Orbwright
