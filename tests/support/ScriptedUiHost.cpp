// Sections: the script, direct actions, the menu bar, the UiHost operations.
#include "tests/support/ScriptedUiHost.h"

namespace Orbwright {

using namespace Win32;

// The library is kept by pointer and must outlive the host. With null, no box name is found, so
// box calls fail with -1 or a null handle.
ScriptedUiHost::ScriptedUiHost(const TemplateLibrary* templates) : templates_(templates) {}

ScriptedUiHost::~ScriptedUiHost()
{
    // Boxes the program left open go with the host.
    for (HDLG h : OpenDialogs())
        CloseDialog(h);
    DispatchDialogMessages();
    if (GetUiHost() == this)
        SetUiHost(nullptr);
}

// The script -------------------------------------------------------------------------

ScriptedUiHost& ScriptedUiHost::Add(Step step)
{
    // Steps are played strictly from the front, so the order of the chained calls is the order in
    // which the program must ask for them.
    script_.push_back(std::move(step));
    return *this;
}

ScriptedUiHost& ScriptedUiHost::AnswerMessage(int result)
{
    return Add({Step::Message, 0, result, {}, {}, false, false});
}
ScriptedUiHost& ScriptedUiHost::AnswerFile(std::string name)
{
    return Add({Step::File, 0, 0, std::move(name), {}, false, false});
}
ScriptedUiHost& ScriptedUiHost::CancelFile()
{
    return Add({Step::FileCancel, 0, 0, {}, {}, false, false});
}
ScriptedUiHost& ScriptedUiHost::ExpectBox(std::string name)
{
    return Add({Step::Box, 0, 0, std::move(name), {}, false, false});
}
ScriptedUiHost& ScriptedUiHost::Click(int id)
{
    return Add({Step::Click, id, 0, {}, {}, false, false});
}
ScriptedUiHost& ScriptedUiHost::Type(int id, std::string text)
{
    return Add({Step::Type, id, 0, std::move(text), {}, false, false});
}
ScriptedUiHost& ScriptedUiHost::Select(int id, int index)
{
    return Add({Step::Select, id, index, {}, {}, false, false});
}
ScriptedUiHost& ScriptedUiHost::DoubleClick(int id, int index)
{
    return Add({Step::DoubleClick, id, index, {}, {}, false, false});
}
ScriptedUiHost& ScriptedUiHost::ListKey(int id, unsigned key)
{
    return Add({Step::ListKey, id, static_cast<int>(key), {}, {}, false, false});
}
ScriptedUiHost& ScriptedUiHost::PressKey(unsigned key, bool shift, bool alt)
{
    return Add({Step::Key, 0, static_cast<int>(key), {}, {}, shift, alt});
}
ScriptedUiHost& ScriptedUiHost::TypeText(std::string text)
{
    return Add({Step::Text, 0, 0, std::move(text), {}, false, false});
}
ScriptedUiHost& ScriptedUiHost::PressEnter()
{
    return Add({Step::Enter, 0, 0, {}, {}, false, false});
}
ScriptedUiHost& ScriptedUiHost::PressEscape()
{
    return Add({Step::Escape, 0, 0, {}, {}, false, false});
}
ScriptedUiHost& ScriptedUiHost::CloseBox()
{
    return Add({Step::Close, 0, 0, {}, {}, false, false});
}
ScriptedUiHost& ScriptedUiHost::Inspect(std::function<void(HDLG)> look)
{
    return Add({Step::Inspect, 0, 0, {}, std::move(look), false, false});
}

bool ScriptedUiHost::IsBoxAction(Step::Kind kind)
{
    // The four kinds listed here are taken by the calls that open something: RunMessageBox,
    // ChooseFile and DialogBoxParam. A kind not listed is played by DialogBoxParam's loop, so a
    // new opening step must be added here.
    return kind != Step::Message && kind != Step::File && kind != Step::FileCancel &&
           kind != Step::Box;
}

std::string ScriptedUiHost::Describe(const Step& step)
{
    switch (step.kind) {
    case Step::Message: return "message answer " + std::to_string(step.number);
    case Step::File: return "file name \"" + step.text + "\"";
    case Step::FileCancel: return "file chooser cancel";
    case Step::Box: return "box " + step.text;
    case Step::Click: return "click " + std::to_string(step.id);
    case Step::Type: return "typing into " + std::to_string(step.id);
    case Step::Select: return "selecting in " + std::to_string(step.id);
    case Step::DoubleClick: return "double click in " + std::to_string(step.id);
    case Step::ListKey: return "key in list " + std::to_string(step.id);
    case Step::Key: return "key " + std::to_string(step.number);
    case Step::Text: return "typing \"" + step.text + "\"";
    case Step::Enter: return "Enter";
    case Step::Escape: return "Escape";
    case Step::Close: return "close box";
    case Step::Inspect: return "inspection";
    }
    return "?";
}

std::string ScriptedUiHost::NextStepText() const
{
    return script_.empty() ? std::string("nothing left") : Describe(script_.front());
}

void ScriptedUiHost::Error(std::string text)
{
    errors_.push_back(std::move(text));
}

std::string ScriptedUiHost::ErrorText() const
{
    std::string out;
    for (const std::string& e : errors_)
        out += e + "\n";
    return out;
}

void ScriptedUiHost::Settle()
{
    // Handling a message can close modeless boxes or post further messages, so both are repeated
    // until a pass leaves neither. When reaping did something, the loop goes round again without
    // looking at the queue.
    do {
        DispatchDialogMessages();
    } while (ReapModelessDialogs() || PendingDialogMessages() > 0);
}

InputResult ScriptedUiHost::Checked(InputResult result, const char* action, HDLG dialog, int id)
{
    // The input has already been given when this runs. A refused one is logged before Settle,
    // since the dialog's name may no longer be available afterwards. Both outcomes settle, and id
    // -1 stands for input to the box as a whole.
    if (result != InputResult::Done)
        Error(std::string(action) + " on " + GetDialogTemplateName(dialog) + " control " +
              std::to_string(id) + ": " + InputResultName(result));
    Settle();
    return result;
}

// Direct actions ---------------------------------------------------------------------------

InputResult ScriptedUiHost::ClickNow(HDLG d, int id)
{
    return Checked(UserClick(d, id), "click", d, id);
}
InputResult ScriptedUiHost::TypeNow(HDLG d, int id, std::string_view t)
{
    return Checked(UserType(d, id, t), "typing", d, id);
}
InputResult ScriptedUiHost::SelectNow(HDLG d, int id, int i)
{
    return Checked(UserSelect(d, id, i), "select", d, id);
}
InputResult ScriptedUiHost::DoubleClickNow(HDLG d, int id, int i)
{
    return Checked(UserDoubleClick(d, id, i), "double click", d, id);
}
InputResult ScriptedUiHost::ListKeyNow(HDLG d, int id, unsigned k)
{
    return Checked(UserListKey(d, id, k), "list key", d, id);
}
KeyRoute ScriptedUiHost::KeyNow(HDLG d, const DialogKey& key)
{
    const KeyRoute route = RouteDialogKey(d, key);
    if (route == KeyRoute::ToEdit && key.virtualKey == VK_BACK) {
        const int edit = FocusedEdit(d);
        std::string text = GetDlgItemText(d, edit);
        // Removes one UTF-8 character rather than one byte: continuation bytes have the form
        // 10xxxxxx. For the bytes 61 C3 A9 the loop drops A9 and the pop after it drops C3,
        // leaving "a".
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.pop_back();
        if (!text.empty())
            text.pop_back();
        UserType(d, edit, text);
    }
    Settle();
    return route;
}

KeyRoute ScriptedUiHost::TextNow(HDLG d, std::string_view typed)
{
    const KeyRoute route = RouteDialogText(d, typed);
    if (route == KeyRoute::ToEdit) {
        const int edit = FocusedEdit(d);
        // UserType takes the full new text, not an addition, so the old content is put in front;
        // typing thus goes at the end.
        UserType(d, edit, GetDlgItemText(d, edit) + std::string(typed));
    }
    Settle();
    return route;
}

InputResult ScriptedUiHost::EnterNow(HDLG d)
{
    return Checked(UserEnter(d), "Enter", d, -1);
}
InputResult ScriptedUiHost::EscapeNow(HDLG d)
{
    return Checked(UserEscape(d), "Escape", d, -1);
}
InputResult ScriptedUiHost::CloseBoxNow(HDLG d)
{
    return Checked(UserCloseBox(d), "close box", d, -1);
}

HDLG ScriptedUiHost::FindBox(std::string_view name) const
{
    // The name is resolved first so that the comparison uses the template's own name. Without a
    // library or a match the result is null; if several open boxes match, the last one in
    // OpenDialogs order wins.
    const DialogTemplate* wanted = templates_ ? templates_->Find(name) : nullptr;
    HDLG found = nullptr;
    for (HDLG h : OpenDialogs())
        if (wanted && IsWindow(h) && GetDialogTemplateName(h) == wanted->name)
            found = h;
    return found;
}

// The menu bar -----------------------------------------------------------------------------

bool ScriptedUiHost::ClickMenu(unsigned id)
{
    const unsigned state = GetMenuState(menu_, id, MF_BYCOMMAND);
    if (state == MENU_NO_ITEM || (state & (MF_GRAYED | MF_DISABLED | MF_POPUP)))
        return false;
    if (!mainEnabled_ || !OpenDialogs().empty())
        return false;  // a box holds the input
    // Recorded before the sink runs, so that posted_ keeps the order of the clicks even if the
    // sink leads to further commands. Without a sink the click still counts as done.
    posted_.push_back({WM_COMMAND, MakeWParam(id, 0), 0});
    if (sink_)
        sink_(WM_COMMAND, MakeWParam(id, 0), 0);
    return true;
}

bool ScriptedUiHost::PressMenuKey(unsigned virtualKey, bool shift, bool alt)
{
    if (!menu_ || !mainEnabled_ || !OpenDialogs().empty()) {
        // An open box takes the keyboard, so a half-finished menu walk is dropped instead of
        // resuming after the box closes.
        menuKeys_.Close();
        return false;
    }
    std::optional<unsigned> chosen;
    const bool used = menuKeys_.Key(*menu_, {virtualKey, shift, alt}, chosen);
    if (chosen) {
        posted_.push_back({WM_COMMAND, MakeWParam(*chosen, 0), 0});
        if (sink_)
            sink_(WM_COMMAND, MakeWParam(*chosen, 0), 0);
    }
    return used;
}

// UiHost ---------------------------------------------------------------------------------------

intptr_t ScriptedUiHost::DialogBoxParam(std::string_view name, DialogProc proc, intptr_t param)
{
    const DialogTemplate* t = templates_ ? templates_->Find(name) : nullptr;
    if (!t) {
        // An unknown template opens nothing and uses no script step; -1 is also what the Win32
        // call returns on failure.
        boxes_.push_back({std::string(name), param, true, -1});
        return -1;
    }
    // A missing or wrong expectation is reported, but the box opens all the same. A Box step with
    // the wrong name is used up; a step of another kind stays for the loop below.
    if (script_.empty() || script_.front().kind != Step::Box) {
        Error("box " + std::string(name) + " opened, but the script has " + NextStepText());
    } else {
        if (templates_->Find(script_.front().text) != t)
            Error("box " + std::string(name) + " opened, but the script expects " +
                  script_.front().text);
        script_.pop_front();
    }
    // An index, not a reference: a box opened from this one appends to boxes_, which can move the
    // elements.
    const size_t recordIndex = boxes_.size();
    boxes_.push_back({std::string(name), param, true, 0});

    const HDLG h = OpenDialog(*t, proc, param, true);
    Settle();
    // Looked up anew on each pass, since the last step may have destroyed the box or ended it.
    while (const DialogState* box = LookupDialog(h)) {
        if (box->ended)
            break;
        // With no usable step the box would wait forever, so it is reported and ended as
        // cancelled; a step that did not fit stays in the script for whatever the program asks
        // next.
        if (script_.empty() || !IsBoxAction(script_.front().kind)) {
            Error("box " + t->name + " waits for the user, but the script has " + NextStepText());
            EndDialog(h, IDCANCEL);
            break;
        }
        // Taken off before it is played, because a click can open another box or a message box,
        // and that call must find its own step at the front.
        Step step = std::move(script_.front());
        script_.pop_front();
        switch (step.kind) {
        case Step::Click: ClickNow(h, step.id); break;
        case Step::Type: TypeNow(h, step.id, step.text); break;
        case Step::Select: SelectNow(h, step.id, step.number); break;
        case Step::DoubleClick: DoubleClickNow(h, step.id, step.number); break;
        case Step::ListKey: ListKeyNow(h, step.id, static_cast<unsigned>(step.number)); break;
        case Step::Key:
            KeyNow(h, {static_cast<unsigned>(step.number), step.shift, step.alt});
            break;
        case Step::Text:
            // Character by character, as the keyboard sends it.
            for (size_t i = 0; i < step.text.size();) {
                // Takes the lead byte and its continuation bytes together, so a two-byte character
                // such as C3 A9 arrives as one input, not two.
                size_t n = 1;
                while (i + n < step.text.size() &&
                       (static_cast<unsigned char>(step.text[i + n]) & 0xC0) == 0x80)
                    ++n;
                TextNow(h, std::string_view(step.text).substr(i, n));
                i += n;
                if (!LookupDialog(h) || LookupDialog(h)->ended)
                    break;
            }
            break;
        case Step::Enter: EnterNow(h); break;
        case Step::Escape: EscapeNow(h); break;
        case Step::Close: CloseBoxNow(h); break;
        case Step::Inspect:
            if (step.look)
                step.look(h);
            Settle();
            break;
        default: break;
        }
    }
    // The result is read before CloseDialog, while the state can still be looked up; a box
    // destroyed meanwhile counts as cancelled.
    const DialogState* box = LookupDialog(h);
    const intptr_t result = box ? box->result : IDCANCEL;
    CloseDialog(h);
    Settle();
    boxes_[recordIndex].result = result;
    return result;
}

HDLG ScriptedUiHost::CreateDialogParam(std::string_view name, DialogProc proc, intptr_t param)
{
    const DialogTemplate* t = templates_ ? templates_->Find(name) : nullptr;
    // A modeless box needs no Box step and is not played from the script here; the record marks it
    // with false, and -1 stands for an unknown template.
    boxes_.push_back({std::string(name), param, false, t ? 0 : -1});
    if (!t)
        return nullptr;
    const HDLG h = OpenDialog(*t, proc, param, false);
    Settle();
    // Settling may have closed the box already, so the handle is returned just when it still names
    // a dialog.
    return LookupDialog(h) ? h : nullptr;
}

std::optional<int> ScriptedUiHost::RunMessageBox(const MessageBoxRequest& request)
{
    messages_.push_back({request, std::nullopt});
    const size_t index = messages_.size() - 1;
    if (script_.empty() || script_.front().kind != Step::Message) {
        Error("message box \"" + request.text + "\" shown, but the script has " + NextStepText());
        return std::nullopt;
    }
    const int answer = script_.front().number;
    script_.pop_front();
    bool offered = false;
    for (const MessageBoxButton& b : request.buttons)
        offered = offered || b.result == answer;
    // An answer no button gives is reported but still returned, so the program continues on the
    // scripted path.
    if (!offered)
        Error("message box \"" + request.text + "\" has no button answering " +
              std::to_string(answer));
    messages_[index].answer = answer;
    return answer;
}

bool ScriptedUiHost::ChooseFile(OpenFileName& request, bool save)
{
    FileRecord record{request, save, false, {}};
    FileChooserModel model(request, save);
    // Questions raised by the chooser take the next Message step; without one the model gets 0.
    auto ask = [this](const MessageBoxRequest& question) {
        return RunMessageBox(question).value_or(0);
    };
    for (;;) {
        if (script_.empty() ||
            (script_.front().kind != Step::File && script_.front().kind != Step::FileCancel)) {
            Error("file chooser \"" + model.Title() + "\" shown, but the script has " +
                  NextStepText());
            break;
        }
        // Copied and removed before submitting, as a question asked from inside needs its Message
        // step at the front.
        const Step step = script_.front();
        script_.pop_front();
        if (step.kind == Step::FileCancel)
            break;
        std::string path;
        // A name the model turns down keeps the chooser open, and the next file step is tried: a
        // script of two names with the first refused returns the second.
        if (FileChooserSubmit(model, step.text, ask, path)) {
            model.Finish(request, path);
            record.accepted = true;
            record.path = path;
            break;
        }
    }
    files_.push_back(record);
    return record.accepted;
}

}  // namespace Orbwright
