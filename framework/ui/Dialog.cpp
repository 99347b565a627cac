// Sections: registry of boxes, box operations, control operations, lists.
#include "framework/ui/Dialog.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>

namespace Orbwright {

using namespace Win32;

namespace {

// Registry of boxes ------------------------------------------------------------------
struct Registry {
    std::map<uintptr_t, std::unique_ptr<DialogState>> boxes;  // keys grow: creation order
    // Handles are these counter values, not addresses. Starting at 1 keeps a handle from being
    // null, and since values are not reused, a handle to a closed box finds nothing instead of a
    // newer box.
    uintptr_t next = 1;
};

Registry& Boxes()
{
    static Registry registry;
    return registry;
}

// Null both for an unknown box and for an unknown id, so callers need one test. The control
// belongs to the box, and the pointer dies with it in CloseDialog.
ControlState* FindControl(HDLG dialog, int id)
{
    DialogState* box = LookupDialog(dialog);
    return box ? box->Control(id) : nullptr;
}

bool IsList(const ControlState* c)
{
    return c && (c->tmpl.kind == ControlKind::ListBox || c->tmpl.kind == ControlKind::ComboBox);
}

ControlState* FindList(HDLG dialog, int id)
{
    ControlState* c = FindControl(dialog, id);
    return IsList(c) ? c : nullptr;
}

bool IsButtonLike(const ControlState* c)
{
    return c && (c->tmpl.kind == ControlKind::CheckBox || c->tmpl.kind == ControlKind::Radio ||
                 c->tmpl.kind == ControlKind::Button || c->tmpl.kind == ControlKind::DefButton);
}

char FoldAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Folding goes to upper case, which decides the order too: '_' (0x5F) sorts after 'Z' (0x5A) and
// so after the letters. Bytes compare as unsigned, which puts non-ASCII text after ASCII. When one
// text is a prefix of the other, the shorter comes first.
int CompareFolded(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(FoldAscii(a[i]));
        const unsigned char y = static_cast<unsigned char>(FoldAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithFolded(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           CompareFolded(text.substr(0, prefix.size()), prefix) == 0;
}

// Bytes of the longest prefix of a UTF-8 text that fits in maxUnits UTF-16 units.
size_t PrefixForUnits(std::string_view text, size_t maxUnits)
{
    size_t units = 0;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length: 110 means two bytes, 1110
        // three, 11110 four. A stray continuation byte falls to the last case and counts as one,
        // so the loop still moves on.
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 1;
        if (i + length > text.size())
            length = text.size() - i;
        // Four-byte sequences need a surrogate pair. For "a" followed by an emoji and maxUnits 2,
        // 'a' takes one unit, the emoji needs two more, 1 + 2 > 2 stops the loop, and the result
        // is 1 byte.
        const size_t needed = length == 4 ? 2 : 1;
        if (units + needed > maxUnits)
            break;
        units += needed;
        i += length;
    }
    return i;
}

}  // namespace

ControlState* DialogState::Control(int id)
{
    // When controls share an id, the first in template order wins and this lookup does not reach
    // the others.
    for (ControlState& c : controls)
        if (c.tmpl.id == id)
            return &c;
    return nullptr;
}

// Finds a box until CloseDialog erases it, so one that has merely ended still answers; IsWindow is
// the stricter test.
DialogState* LookupDialog(HDLG dialog)
{
    const auto it = Boxes().boxes.find(reinterpret_cast<uintptr_t>(dialog));
    return it == Boxes().boxes.end() ? nullptr : it->second.get();
}

bool TakesFocus(const ControlState& c)
{
    if (!c.enabled || !c.visible)
        return false;
    return c.tmpl.kind != ControlKind::GroupBox && c.tmpl.kind != ControlKind::Label;
}

// Returns as soon as WM_INITDIALOG has been handled, for modal boxes as well. The handle may
// already be dead by then if the procedure closed the box.
HDLG OpenDialog(const DialogTemplate& dialogTemplate, DialogProc proc, intptr_t param, bool modal)
{
    Registry& registry = Boxes();
    auto box = std::make_unique<DialogState>();
    box->handle = reinterpret_cast<HDLG>(registry.next++);
    box->tmpl = dialogTemplate;
    box->proc = proc;
    box->param = param;
    box->modal = modal;
    box->caption = dialogTemplate.caption;
    box->rect = {-1, -1, dialogTemplate.width, dialogTemplate.height};
    for (const ControlTemplate& t : dialogTemplate.controls) {
        ControlState c;
        c.tmpl = t;
        // tmpl must be set before this line because IsList reads its kind. Lists start with empty
        // text; a combo box takes its text from the chosen line in ListSetCurSel.
        c.text = IsList(&c) ? std::string() : t.text;
        c.enabled = !(t.style & ControlStyle::Disabled);
        c.visible = !(t.style & ControlStyle::Hidden);
        if (t.style & ControlStyle::Colored) {
            c.look =
                ListItemLook{Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 0, 0), 0,
                             Rgb(255, 255, 255)};
            c.emptyBack = Rgb(0, 0, 0);
            c.customLook = true;
        }
        box->controls.push_back(std::move(c));
    }
    const HDLG handle = box->handle;
    registry.boxes.emplace(reinterpret_cast<uintptr_t>(handle), std::move(box));

    // The box is registered before the procedure runs, so calls made with the handle, such as
    // ListAddString, find their controls. Without a procedure the answer counts as 1, which asks
    // for the default focus.
    const intptr_t answer = proc ? proc(handle, WM_INITDIALOG, 0, param) : 1;
    // The procedure may have closed the box, so it is looked up again. A nonzero answer puts the
    // focus on the first control that takes it, even after a SetDlgItemFocus in the procedure;
    // zero keeps the procedure's choice.
    if (DialogState* live = LookupDialog(handle); live && answer != 0) {
        for (const ControlState& c : live->controls)
            if (TakesFocus(c)) {
                live->focusId = c.tmpl.id;
                live->focusChanged = true;
                break;
            }
    }
    return handle;
}

void CloseDialog(HDLG dialog)
{
    DialogState* box = LookupDialog(dialog);
    if (!box)
        return;
    // WM_DESTROY goes out while the box is still registered, so the handler can read its controls,
    // user data and properties. The erase afterwards frees the state, and pointers from
    // LookupDialog or FindControl end with it.
    if (box->proc)
        box->proc(dialog, WM_DESTROY, 0, 0);
    Boxes().boxes.erase(reinterpret_cast<uintptr_t>(dialog));
}

std::vector<HDLG> OpenDialogs()
{
    std::vector<HDLG> out;
    for (const auto& entry : Boxes().boxes)
        out.push_back(entry.second->handle);
    return out;
}

bool ReapModelessDialogs()
{
    bool any = false;
    // Walks a copy of the handles, since CloseDialog erases from the map. A WM_DESTROY handler may
    // close another box, hence the fresh lookup for each handle. A box opened by such a handler is
    // not in the copy and waits for the next call.
    for (HDLG h : OpenDialogs()) {
        const DialogState* box = LookupDialog(h);
        if (box && !box->modal && (box->ended || box->destroyRequested)) {
            CloseDialog(h);
            any = true;
        }
    }
    return any;
}

// Box operations ---------------------------------------------------------------------

bool EndDialog(HDLG dialog, intptr_t result)
{
    DialogState* box = LookupDialog(dialog);
    if (!box)
        return false;
    // Only marks the box, so a procedure can end its own box and go on using it. The first result
    // stands: after a call with 1, a second call with 2 returns true but leaves 1.
    if (!box->ended) {
        box->ended = true;
        box->result = result;
    }
    return true;
}

bool DestroyWindow(HDLG dialog)
{
    DialogState* box = LookupDialog(dialog);
    if (!box)
        return false;
    // No result is set here, so the one the box holds stays, and a later EndDialog can no longer
    // change it. Modeless boxes are removed by ReapModelessDialogs.
    box->destroyRequested = true;
    box->ended = true;
    return true;
}

bool IsWindow(HDLG dialog)
{
    const DialogState* box = LookupDialog(dialog);
    return box && !box->ended;
}

bool SetWindowText(HDLG dialog, std::string_view caption)
{
    DialogState* box = LookupDialog(dialog);
    if (!box)
        return false;
    box->caption = std::string(caption);
    return true;
}

std::string GetWindowText(HDLG dialog)
{
    const DialogState* box = LookupDialog(dialog);
    return box ? box->caption : std::string();
}

bool SetWindowPos(HDLG dialog, int x, int y)
{
    DialogState* box = LookupDialog(dialog);
    if (!box)
        return false;
    box->rect.x = x;
    box->rect.y = y;
    return true;
}

bool SetWindowSize(HDLG dialog, int width, int height)
{
    DialogState* box = LookupDialog(dialog);
    if (!box || width <= 0 || height <= 0)
        return false;
    box->rect.width = width;
    box->rect.height = height;
    return true;
}

bool GetWindowRect(HDLG dialog, DialogRect* rect)
{
    const DialogState* box = LookupDialog(dialog);
    if (!box || !rect)
        return false;
    *rect = box->rect;
    return true;
}

bool SetDialogColors(HDLG dialog, uint32_t text, uint32_t background)
{
    DialogState* box = LookupDialog(dialog);
    if (!box)
        return false;
    box->customColors = true;
    box->textColor = text;
    box->backColor = background;
    return true;
}

intptr_t SetWindowLongPtr(HDLG dialog, int index, intptr_t value)
{
    DialogState* box = LookupDialog(dialog);
    if (!box)
        return 0;
    intptr_t* slot = index == GWLP_USERDATA ? &box->userData
                     : index == DWLP_USER   ? &box->dwlUser
                                            : nullptr;
    if (!slot)
        return 0;
    const intptr_t previous = *slot;
    *slot = value;
    return previous;
}

intptr_t GetWindowLongPtr(HDLG dialog, int index)
{
    const DialogState* box = LookupDialog(dialog);
    if (!box)
        return 0;
    return index == GWLP_USERDATA ? box->userData : index == DWLP_USER ? box->dwlUser : 0;
}

bool SetProp(HDLG dialog, std::string_view name, intptr_t value)
{
    DialogState* box = LookupDialog(dialog);
    if (!box)
        return false;
    box->props.insert_or_assign(std::string(name), value);
    return true;
}

// `absent` lets the caller tell a stored 0 from a missing property; it also comes back when the
// box is gone.
intptr_t GetProp(HDLG dialog, std::string_view name, intptr_t absent)
{
    const DialogState* box = LookupDialog(dialog);
    if (!box)
        return absent;
    const auto it = box->props.find(name);
    return it == box->props.end() ? absent : it->second;
}

// A direct call, so the handler has finished on return. Ended boxes still get messages until
// CloseDialog. A result of 0 may also mean a missing box or procedure.
intptr_t SendMessage(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    const DialogState* box = LookupDialog(dialog);
    if (!box || !box->proc)
        return 0;
    return box->proc(dialog, message, wParam, lParam);
}

std::string GetDialogTemplateName(HDLG dialog)
{
    const DialogState* box = LookupDialog(dialog);
    return box ? box->tmpl.name : std::string();
}

intptr_t GetDialogParam(HDLG dialog)
{
    const DialogState* box = LookupDialog(dialog);
    return box ? box->param : 0;
}

// Control operations -------------------------------------------------------------------

bool SetDlgItemText(HDLG dialog, int id, std::string_view text)
{
    ControlState* c = FindControl(dialog, id);
    // List boxes hold lines instead of a text and refuse. A combo box accepts: its text changes
    // while its selection stays.
    if (!c || c->tmpl.kind == ControlKind::ListBox)
        return false;
    c->text = std::string(text);
    // The count rises even when the new text equals the old, so a repeated set still shows as a
    // change.
    ++c->textRevision;
    return true;
}

std::string GetDlgItemText(HDLG dialog, int id)
{
    const ControlState* c = FindControl(dialog, id);
    return c ? c->text : std::string();
}

std::string GetDlgItemText(HDLG dialog, int id, size_t maxUnits)
{
    const std::string text = GetDlgItemText(dialog, id);
    return text.substr(0, PrefixForUnits(text, maxUnits));
}

bool SetDlgItemInt(HDLG dialog, int id, long value)
{
    return SetDlgItemText(dialog, id, std::to_string(value));
}

// Leading blanks are skipped and the rest must be a number in full: " 42" gives 42, but "42 ",
// "+42" and a value too large for long give 0 with *ok false. Pass `ok` to tell these from a real
// 0.
long GetDlgItemInt(HDLG dialog, int id, bool* ok, bool isSigned)
{
    if (ok)
        *ok = false;
    const ControlState* c = FindControl(dialog, id);
    if (!c)
        return 0;
    std::string_view text = c->text;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (text.empty() || (!isSigned && text.front() == '-'))
        return 0;
    long value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size())
        return 0;
    if (ok)
        *ok = true;
    return value;
}

bool CheckDlgButton(HDLG dialog, int id, unsigned check)
{
    ControlState* c = FindControl(dialog, id);
    if (!IsButtonLike(c))
        return false;
    c->checked = check == BST_CHECKED;
    return true;
}

unsigned IsDlgButtonChecked(HDLG dialog, int id)
{
    const ControlState* c = FindControl(dialog, id);
    return c && c->checked ? BST_CHECKED : BST_UNCHECKED;
}

bool CheckRadioButton(HDLG dialog, int first, int last, int check)
{
    DialogState* box = LookupDialog(dialog);
    if (!box)
        return false;
    // One pass sets the chosen button and clears the others in the id range. With first 10, last
    // 12 and check 11, buttons 10 and 12 are cleared and 11 is set; a check outside the range
    // clears them all.
    for (ControlState& c : box->controls)
        if (c.tmpl.id >= first && c.tmpl.id <= last && IsButtonLike(&c))
            c.checked = c.tmpl.id == check;
    return true;
}

bool EnableDlgItem(HDLG dialog, int id, bool enable)
{
    ControlState* c = FindControl(dialog, id);
    if (!c)
        return false;
    c->enabled = enable;
    return true;
}

bool IsDlgItemEnabled(HDLG dialog, int id)
{
    const ControlState* c = FindControl(dialog, id);
    return c && c->enabled;
}

bool ShowDlgItem(HDLG dialog, int id, bool show)
{
    ControlState* c = FindControl(dialog, id);
    if (!c)
        return false;
    c->visible = show;
    return true;
}

bool IsDlgItemVisible(HDLG dialog, int id)
{
    const ControlState* c = FindControl(dialog, id);
    return c && c->visible;
}

bool SetDlgItemFocus(HDLG dialog, int id)
{
    DialogState* box = LookupDialog(dialog);
    if (!box || !box->Control(id))
        return false;
    box->focusId = id;
    box->focusChanged = true;
    return true;
}

int GetDlgItemFocus(HDLG dialog)
{
    const DialogState* box = LookupDialog(dialog);
    return box ? box->focusId : -1;
}

bool HasDlgItem(HDLG dialog, int id)
{
    return FindControl(dialog, id) != nullptr;
}

// Lists ---------------------------------------------------------------------------------

int ListInsertString(HDLG dialog, int id, int index, std::string_view text)
{
    ControlState* c = FindList(dialog, id);
    if (!c || index < -1 || index > static_cast<int>(c->lines.size()))
        return LB_ERR;
    ControlState::Line line;
    line.text = std::string(text);
    line.look = c->look;
    const size_t at = index == -1 ? c->lines.size() : static_cast<size_t>(index);
    c->lines.insert(c->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    if (c->selection >= static_cast<int>(at))
        ++c->selection;
    return static_cast<int>(at);
}

int ListAddString(HDLG dialog, int id, std::string_view text)
{
    ControlState* c = FindList(dialog, id);
    if (!c)
        return LB_ERR;
    int at = -1;
    if (c->tmpl.style & ControlStyle::Sort) {
        const auto it =
            std::find_if(c->lines.begin(), c->lines.end(), [&](const ControlState::Line& l) {
                // Stopping at the first greater line puts equal texts after those already there:
                // "PEAR" added to "apple" and "Pear" goes to index 2. The place is right only
                // while the lines are in order, which ListInsertString does not check.
                return CompareFolded(l.text, text) > 0;
            });
        at = static_cast<int>(it - c->lines.begin());
    }
    return ListInsertString(dialog, id, at, text);
}

int ListAddString(HDLG dialog, int id, std::string_view text, const ListItemLook& look)
{
    const int index = ListAddString(dialog, id, text);
    if (index != LB_ERR)
        ListSetItemLook(dialog, id, index, look);
    return index;
}

bool ListDeleteString(HDLG dialog, int id, int index)
{
    ControlState* c = FindList(dialog, id);
    if (!c || index < 0 || index >= static_cast<int>(c->lines.size()))
        return false;
    c->lines.erase(c->lines.begin() + index);
    if (c->selection == index)
        c->selection = -1;
    else if (c->selection > index)
        --c->selection;
    return true;
}

bool ListResetContent(HDLG dialog, int id)
{
    ControlState* c = FindList(dialog, id);
    if (!c)
        return false;
    c->lines.clear();
    c->selection = -1;
    c->topIndex = 0;
    if (c->tmpl.kind == ControlKind::ComboBox)
        c->text.clear();
    return true;
}

bool ListInitStorage(HDLG dialog, int id, size_t lines)
{
    ControlState* c = FindList(dialog, id);
    if (!c)
        return false;
    // Sets aside capacity only; the line count stays. The cap of 1 << 20 (1,048,576 lines) limits
    // what a huge hint can reserve, and more lines can still be added.
    c->lines.reserve(std::min<size_t>(lines, size_t(1) << 20));
    return true;
}

int ListGetCount(HDLG dialog, int id)
{
    const ControlState* c = FindList(dialog, id);
    return c ? static_cast<int>(c->lines.size()) : LB_ERR;
}

int ListSetCurSel(HDLG dialog, int id, int index)
{
    ControlState* c = FindList(dialog, id);
    if (!c)
        return LB_ERR;
    // An index out of range, such as -1, clears the selection, so the LB_ERR returned here does
    // not mean that nothing changed.
    if (index < 0 || index >= static_cast<int>(c->lines.size())) {
        c->selection = -1;
        if (c->tmpl.kind == ControlKind::ComboBox)
            c->text.clear();
        return LB_ERR;
    }
    c->selection = index;
    c->scrollToSelection = true;
    if (c->tmpl.kind == ControlKind::ComboBox)
        c->text = c->lines[static_cast<size_t>(index)].text;
    return index;
}

int ListGetCurSel(HDLG dialog, int id)
{
    const ControlState* c = FindList(dialog, id);
    return c && c->selection >= 0 ? c->selection : LB_ERR;
}

// The result is the length in bytes, not in UTF-16 units. A null `text` asks for the length alone,
// and on LB_ERR the string is left as it was.
int ListGetText(HDLG dialog, int id, int index, std::string* text)
{
    const ControlState* c = FindList(dialog, id);
    if (!c || index < 0 || index >= static_cast<int>(c->lines.size()))
        return LB_ERR;
    const std::string& line = c->lines[static_cast<size_t>(index)].text;
    if (text)
        *text = line;
    return static_cast<int>(line.size());
}

std::string ListGetText(HDLG dialog, int id, int index)
{
    std::string text;
    ListGetText(dialog, id, index, &text);
    return text;
}

bool ListSetItemData(HDLG dialog, int id, int index, intptr_t data)
{
    ControlState* c = FindList(dialog, id);
    if (!c || index < 0 || index >= static_cast<int>(c->lines.size()))
        return false;
    c->lines[static_cast<size_t>(index)].data = data;
    return true;
}

intptr_t ListGetItemData(HDLG dialog, int id, int index)
{
    const ControlState* c = FindList(dialog, id);
    if (!c || index < 0 || index >= static_cast<int>(c->lines.size()))
        return LB_ERR;
    return c->lines[static_cast<size_t>(index)].data;
}

namespace {

int FindLine(HDLG dialog, int id, int start, std::string_view text, bool exact)
{
    const ControlState* c = FindList(dialog, id);
    if (!c || c->lines.empty())
        return LB_ERR;
    const int count = static_cast<int>(c->lines.size());
    // The search begins after `start` and wraps, so `start` itself is tried last: with 3 lines and
    // start 0 the order is 1, 2, 0. With start 2, first is 3 and the remainder below brings it to
    // 0. A start out of range searches from the top.
    const int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int n = 0; n < count; ++n) {
        const int i = (first + n) % count;
        const std::string& line = c->lines[static_cast<size_t>(i)].text;
        if (exact ? CompareFolded(line, text) == 0 : StartsWithFolded(line, text))
            return i;
    }
    return LB_ERR;
}

}  // namespace

int ListFindString(HDLG dialog, int id, int start, std::string_view prefix)
{
    return FindLine(dialog, id, start, prefix, false);
}

int ListFindStringExact(HDLG dialog, int id, int start, std::string_view text)
{
    return FindLine(dialog, id, start, text, true);
}

int ListGetTopIndex(HDLG dialog, int id)
{
    const ControlState* c = FindList(dialog, id);
    return c ? c->topIndex : LB_ERR;
}

bool ListSetLook(HDLG dialog, int id, const ListItemLook& look, uint32_t emptyBack)
{
    ControlState* c = FindList(dialog, id);
    if (!c)
        return false;
    c->look = look;
    c->emptyBack = emptyBack;
    c->customLook = true;
    // Lines hold copies of the look, so each is updated here, except those that ListSetItemLook
    // gave their own. Lines added later take c->look when inserted.
    for (ControlState::Line& line : c->lines)
        if (!line.ownLook)
            line.look = look;
    return true;
}

bool ListSetItemLook(HDLG dialog, int id, int index, const ListItemLook& look)
{
    ControlState* c = FindList(dialog, id);
    if (!c || index < 0 || index >= static_cast<int>(c->lines.size()))
        return false;
    ControlState::Line& line = c->lines[static_cast<size_t>(index)];
    line.look = look;
    // The mark makes a later ListSetLook pass this line over.
    line.ownLook = true;
    c->customLook = true;
    return true;
}

}  // namespace Orbwright
