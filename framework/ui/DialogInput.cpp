/*
 * Turns each user gesture into a change of the box's stored state plus a queued message. An action
 * first checks that the box, and usually the control, can be reached, then writes focus, check,
 * text or selection, and posts the notification last. The procedure runs only when the queue is
 * dispatched, so it finds the new state already in place, and the control pointers held here stay
 * good until the action returns. List keys can take two steps: the procedure is asked first, and
 * the dispatcher applies the default move afterwards.
 */
#include "framework/ui/DialogInput.h"

#include <algorithm>

namespace Orbwright {

using namespace Win32;

namespace {

// `control` may be used only after Done: it is untouched when the box is missing or ended, and
// null when the id is unknown. Hidden controls also answer Disabled.
InputResult Reach(HDLG dialog, int id, ControlState*& control)
{
    DialogState* box = LookupDialog(dialog);
    if (!box || box->ended)
        return InputResult::NoSuchBox;
    control = box->Control(id);
    if (!control)
        return InputResult::NoSuchControl;
    if (!control->visible || !control->enabled)
        return InputResult::Disabled;
    return InputResult::Done;
}

void Notify(HDLG dialog, int id, unsigned code)
{
    // The control's id goes out twice, packed with the code in wParam and again as lParam.
    PostMessage(dialog, WM_COMMAND, MakeWParam(static_cast<unsigned>(id), code), id);
}

// The radio buttons of the group that holds `index`: from the nearest GROUP
// control at or before it up to the next GROUP control.
void UncheckGroup(DialogState& box, size_t index)
{
    // With radios at 0 to 2, GROUP on 0 and on 3, a click on 2 walks back to 0, clears 0 and 1,
    // and stops at 3. With no GROUP before it, the group starts at control 0.
    size_t first = index;
    while (first > 0 && !(box.controls[first].tmpl.style & ControlStyle::Group))
        --first;
    for (size_t i = first; i < box.controls.size(); ++i) {
        // `i > first` is needed because the first control normally carries GROUP itself and would
        // end the loop at once.
        if (i > first && (box.controls[i].tmpl.style & ControlStyle::Group))
            break;
        if (i != index && box.controls[i].tmpl.kind == ControlKind::Radio)
            box.controls[i].checked = false;
    }
}

// A click on a list reports even on the line already selected (it chooses
// that line, as a click on any other would); a key reports only a change.
// A combo box reports a change only.
enum class By { Click, Key };

void SelectLine(HDLG dialog, ControlState& list, int index, By by)
{
    // Only the upper bound is refused here; a negative index passes and clears the selection.
    if (index >= static_cast<int>(list.lines.size()))
        return;
    const int previous = list.selection;
    list.selection = index;
    list.scrollToSelection = true;
    if (list.tmpl.kind == ControlKind::ComboBox) {
        // A combo box shows its chosen line as its text, so the two must change together, before
        // the notification.
        list.text = index >= 0 ? list.lines[static_cast<size_t>(index)].text : std::string();
        if (index != previous)
            Notify(dialog, list.tmpl.id, CBN_SELCHANGE);
        return;
    }
    if ((index != previous || by == By::Click) && (list.tmpl.style & ControlStyle::Notify))
        Notify(dialog, list.tmpl.id, LBN_SELCHANGE);
}

int PageLines(const ControlState& list)
{
    // Height 100 gives 6 - 1 = 5 lines. Height 20 gives 0, raised to 1 so that a page key can
    // still move.
    return std::max(1, list.tmpl.rect.height / 16 - 1);
}

}  // namespace

const char* InputResultName(InputResult result)
{
    switch (result) {
    case InputResult::Done: return "done";
    case InputResult::NoSuchBox: return "no such box";
    case InputResult::NoSuchControl: return "no such control";
    case InputResult::Disabled: return "control disabled or hidden";
    case InputResult::NotApplicable: return "not possible on this control";
    }
    return "?";
}

InputResult UserClick(HDLG dialog, int id)
{
    ControlState* c = nullptr;
    const InputResult reach = Reach(dialog, id, c);
    if (reach != InputResult::Done)
        return reach;
    // Reach returns only the control. This second lookup cannot fail, as nothing has run since the
    // first.
    DialogState* box = LookupDialog(dialog);
    switch (c->tmpl.kind) {
    case ControlKind::Button:
    case ControlKind::DefButton: break;
    case ControlKind::CheckBox: c->checked = !c->checked; break;
    case ControlKind::Radio:
        c->checked = true;
        // The pointer difference gives the index because `c` points into the contiguous `controls`
        // vector. A radio button already checked stays checked and still reports the click.
        UncheckGroup(*box, static_cast<size_t>(c - box->controls.data()));
        break;
    // Leaves before the focus is touched, so a refused click changes nothing.
    default: return InputResult::NotApplicable;
    }
    box->focusId = id;
    Notify(dialog, id, BN_CLICKED);
    return InputResult::Done;
}

InputResult UserType(HDLG dialog, int id, std::string_view text)
{
    ControlState* c = nullptr;
    const InputResult reach = Reach(dialog, id, c);
    if (reach != InputResult::Done)
        return reach;
    if (c->tmpl.kind != ControlKind::Edit || (c->tmpl.style & ControlStyle::ReadOnly))
        return InputResult::NotApplicable;
    // Filters byte by byte: "12a-3" becomes "123" in a NUMBER edit, which also drops signs and
    // line breaks, even with MULTILINE.
    std::string accepted;
    for (char ch : text) {
        if ((c->tmpl.style & ControlStyle::Number) && (ch < '0' || ch > '9'))
            continue;
        if ((ch == '\n' || ch == '\r') && !(c->tmpl.style & ControlStyle::MultiLine))
            continue;
        accepted += ch;
    }
    LookupDialog(dialog)->focusId = id;
    // The comparison uses the filtered text: "1a" typed into a NUMBER edit holding "1" moves the
    // focus but sends no EN_CHANGE.
    if (accepted == c->text)
        return InputResult::Done;
    // `textRevision` is left alone, since it counts only changes the user did not type.
    c->text = std::move(accepted);
    Notify(dialog, id, EN_CHANGE);
    return InputResult::Done;
}

InputResult UserSelect(HDLG dialog, int id, int index)
{
    ControlState* c = nullptr;
    const InputResult reach = Reach(dialog, id, c);
    if (reach != InputResult::Done)
        return reach;
    if (c->tmpl.kind != ControlKind::ListBox && c->tmpl.kind != ControlKind::ComboBox)
        return InputResult::NotApplicable;
    if (index < -1 || index >= static_cast<int>(c->lines.size()))
        return InputResult::NotApplicable;
    LookupDialog(dialog)->focusId = id;
    // An index of -1 gives the list the focus but keeps its selection and posts nothing.
    if (index >= 0)
        SelectLine(dialog, *c, index, By::Click);
    return InputResult::Done;
}

InputResult UserDoubleClick(HDLG dialog, int id, int index)
{
    // Selecting first puts LBN_SELCHANGE in the queue ahead of LBN_DBLCLK. A combo box stops at
    // the selection.
    const InputResult selected = UserSelect(dialog, id, index);
    if (selected != InputResult::Done)
        return selected;
    const ControlState* c = LookupDialog(dialog)->Control(id);
    if (index >= 0 && c->tmpl.kind == ControlKind::ListBox &&
        (c->tmpl.style & ControlStyle::Notify))
        Notify(dialog, id, LBN_DBLCLK);
    return InputResult::Done;
}

InputResult UserListKey(HDLG dialog, int id, unsigned virtualKey)
{
    ControlState* c = nullptr;
    const InputResult reach = Reach(dialog, id, c);
    if (reach != InputResult::Done)
        return reach;
    if (c->tmpl.kind != ControlKind::ListBox)
        return InputResult::NotApplicable;
    LookupDialog(dialog)->focusId = id;
    // The selection does not move yet; the procedure gets the key and the current line, or 0xFFFF
    // for none, and its answer decides.
    if (c->tmpl.style & ControlStyle::WantKeys) {
        const unsigned caret = c->selection < 0 ? 0xFFFFu : static_cast<unsigned>(c->selection);
        PostMessage(dialog, WM_VKEYTOITEM, MakeWParam(virtualKey, caret), id);
    } else {
        ApplyListDefaultKey(dialog, id, virtualKey);
    }
    return InputResult::Done;
}

void ApplyListDefaultKey(HDLG dialog, int id, unsigned virtualKey)
{
    // Looks everything up afresh, because the procedure may have changed the list between the key
    // press and this call.
    DialogState* box = LookupDialog(dialog);
    ControlState* c = box ? box->Control(id) : nullptr;
    if (!c || c->lines.empty())
        return;
    const int last = static_cast<int>(c->lines.size()) - 1;
    const int current = c->selection;
    int next = current;
    switch (virtualKey) {
    case VK_UP: next = current < 0 ? 0 : std::max(0, current - 1); break;
    case VK_DOWN: next = current < 0 ? 0 : std::min(last, current + 1); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = last; break;
    case VK_PRIOR: next = std::max(0, current - PageLines(*c)); break;
    case VK_NEXT: next = std::min(last, std::max(0, current) + PageLines(*c)); break;
    default: return;
    }
    // A key pressed at either end yields the same index, which By::Key keeps from being reported.
    SelectLine(dialog, *c, next, By::Key);
}

InputResult UserEnter(HDLG dialog)
{
    DialogState* box = LookupDialog(dialog);
    if (!box || box->ended)
        return InputResult::NoSuchBox;
    if (const ControlState* focused = box->Control(box->focusId)) {
        // Enter is a line break in an editable multi-line edit; in a read-only one it goes on to
        // the default button.
        if (focused->tmpl.kind == ControlKind::Edit &&
            (focused->tmpl.style & ControlStyle::MultiLine) &&
            !(focused->tmpl.style & ControlStyle::ReadOnly))
            return InputResult::NotApplicable;
        // A focused check box or radio button is not pressed by Enter, and a disabled push button
        // gives way to the default one.
        if ((focused->tmpl.kind == ControlKind::Button ||
             focused->tmpl.kind == ControlKind::DefButton) &&
            focused->enabled && focused->visible) {
            Notify(dialog, focused->tmpl.id, BN_CLICKED);
            return InputResult::Done;
        }
    }
    for (const ControlState& c : box->controls) {
        if (c.tmpl.kind != ControlKind::DefButton)
            continue;
        // The first default button decides: when it cannot be pressed, Enter is refused instead of
        // falling back to IDOK.
        if (!c.enabled || !c.visible)
            return InputResult::Disabled;
        Notify(dialog, c.tmpl.id, BN_CLICKED);
        return InputResult::Done;
    }
    // Sent even when the box has no control with the id IDOK.
    Notify(dialog, IDOK, BN_CLICKED);
    return InputResult::Done;
}

InputResult UserEscape(HDLG dialog)
{
    DialogState* box = LookupDialog(dialog);
    if (!box || box->ended)
        return InputResult::NoSuchBox;
    // Only `enabled` counts: a box without this control, or with it hidden, can still be
    // cancelled.
    if (const ControlState* cancel = box->Control(IDCANCEL); cancel && !cancel->enabled)
        return InputResult::Disabled;
    Notify(dialog, IDCANCEL, BN_CLICKED);
    return InputResult::Done;
}

InputResult UserCloseBox(HDLG dialog)
{
    DialogState* box = LookupDialog(dialog);
    if (!box || box->ended)
        return InputResult::NoSuchBox;
    if (!(box->tmpl.style & DialogStyle::SysMenu))
        return InputResult::NotApplicable;
    // Posts WM_CLOSE and not IDCANCEL, so the procedure can handle closing apart from Cancel.
    PostMessage(dialog, WM_CLOSE, 0, 0);
    return InputResult::Done;
}

InputResult UserFocus(HDLG dialog, int id)
{
    ControlState* c = nullptr;
    const InputResult reach = Reach(dialog, id, c);
    if (reach != InputResult::Done)
        return reach;
    if (!TakesFocus(*c))
        return InputResult::NotApplicable;
    // `focusChanged` stays unset, as it marks moves made by the program.
    LookupDialog(dialog)->focusId = id;
    return InputResult::Done;
}

void ApplyDefaultClose(HDLG dialog)
{
    const DialogState* box = LookupDialog(dialog);
    if (!box)
        return;
    // The cast is needed because Control() is not const; nothing is written. A disabled Cancel
    // blocks closing just as it blocks Escape.
    const ControlState* cancel = const_cast<DialogState*>(box)->Control(IDCANCEL);
    if (!cancel || cancel->enabled)
        Notify(dialog, IDCANCEL, BN_CLICKED);
}

}  // namespace Orbwright
