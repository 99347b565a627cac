/*
 * Decides whether a key or piece of text is acted on by the box, left to the focused edit, or
 * wanted by nobody. The order of the tests is the rule: Enter, Escape and Tab come first, then
 * Alt, list keys, the edit, and last Space. Presses and list moves go through the User functions
 * of DialogInput, which queue the notifications; only Tab writes the focus directly.
 */
#include "framework/ui/DialogKeys.h"

#include "framework/ui/DialogInput.h"
#include "framework/ui/Menu.h"

#include <algorithm>
#include <vector>

namespace Orbwright {

using namespace Win32;

namespace {

bool IsEditable(const ControlState& c)
{
    return c.tmpl.kind == ControlKind::Edit && !(c.tmpl.style & ControlStyle::ReadOnly);
}

// These must stay the kinds UserClick accepts, or a mnemonic would answer Used for a click that
// was refused.
bool IsPressable(const ControlState& c)
{
    return c.tmpl.kind == ControlKind::Button || c.tmpl.kind == ControlKind::DefButton ||
           c.tmpl.kind == ControlKind::CheckBox || c.tmpl.kind == ControlKind::Radio;
}

// `focusId` can still name a control that was since hidden or disabled; that counts as no focus.
ControlState* Focused(DialogState& box)
{
    ControlState* c = box.Control(box.focusId);
    return c && c->visible && c->enabled ? c : nullptr;
}

// The button, check box or radio button that `letter` marks with "&".
KeyRoute PressMnemonic(DialogState& box, char letter)
{
    if (letter >= 'A' && letter <= 'Z')
        letter = static_cast<char>(letter - 'A' + 'a');
    // The first match wins, and hidden or disabled controls are passed over, so a later control
    // with the same letter can answer.
    for (const ControlState& c : box.controls) {
        if (IsPressable(c) && c.enabled && c.visible && MenuMnemonic(c.text) == letter) {
            UserClick(box.handle, c.tmpl.id);
            return KeyRoute::Used;
        }
    }
    return KeyRoute::Unused;
}

bool IsListKey(unsigned key)
{
    return key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT || key == VK_HOME ||
           key == VK_END;
}

}  // namespace

int FocusedEdit(HDLG dialog)
{
    DialogState* box = LookupDialog(dialog);
    const ControlState* c = box ? Focused(*box) : nullptr;
    return c && IsEditable(*c) ? c->tmpl.id : -1;
}

void MoveDialogFocus(HDLG dialog, bool backwards)
{
    DialogState* box = LookupDialog(dialog);
    if (!box)
        return;
    std::vector<int> order;
    for (const ControlState& c : box->controls)
        if (TakesFocus(c))
            order.push_back(c.tmpl.id);
    if (order.empty())
        return;
    const auto it = std::find(order.begin(), order.end(), box->focusId);
    size_t index = 0;
    // When the focus is on none of these controls, Tab enters at the first and Shift+Tab at the
    // last.
    if (it == order.end())
        index = backwards ? order.size() - 1 : 0;
    else if (backwards)
        index = (static_cast<size_t>(it - order.begin()) + order.size() - 1) % order.size();
    else
        index = (static_cast<size_t>(it - order.begin()) + 1) % order.size();
    box->focusId = order[index];
    box->focusChanged = true;
}

KeyRoute RouteDialogKey(HDLG dialog, const DialogKey& key)
{
    DialogState* box = LookupDialog(dialog);
    if (!box || box->ended)
        return KeyRoute::Unused;
    ControlState* focused = Focused(*box);
    const bool inList = focused && focused->tmpl.kind == ControlKind::ListBox;
    const bool inEdit = focused && IsEditable(*focused);
    // These keys are settled before Alt is looked at, so holding Alt does not change them.
    switch (key.virtualKey) {
    case VK_RETURN:
        if (inEdit && (focused->tmpl.style & ControlStyle::MultiLine))
            return KeyRoute::ToEdit;
        // The result is ignored: Enter counts as used even when the default button is disabled.
        UserEnter(dialog);
        return KeyRoute::Used;
    case VK_ESCAPE:
        // Escape reaches the procedure as WM_VKEYTOITEM here, and the list's default handling
        // ignores it, so cancelling is up to the procedure.
        if (inList && (focused->tmpl.style & ControlStyle::WantKeys))
            UserListKey(dialog, focused->tmpl.id, VK_ESCAPE);
        else
            UserEscape(dialog);
        return KeyRoute::Used;
    case VK_TAB: MoveDialogFocus(dialog, key.shift); return KeyRoute::Used;
    default: break;
    }
    // Tested before lists and edits, so Alt+S presses a button even while an edit has the focus.
    // Letter and digit key codes equal their ASCII characters, hence the plain cast.
    if (key.alt) {
        const unsigned k = key.virtualKey;
        if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9'))
            return PressMnemonic(*box, static_cast<char>(k));
        return KeyRoute::Unused;
    }
    if (inList && IsListKey(key.virtualKey)) {
        UserListKey(dialog, focused->tmpl.id, key.virtualKey);
        return KeyRoute::Used;
    }
    // Must precede the Space test and follow Alt: in an edit, Space is text.
    if (inEdit)
        return KeyRoute::ToEdit;
    if (focused && key.virtualKey == VK_SPACE && IsPressable(*focused)) {
        UserClick(dialog, focused->tmpl.id);
        return KeyRoute::Used;
    }
    return KeyRoute::Unused;
}

KeyRoute RouteDialogText(HDLG dialog, std::string_view text)
{
    DialogState* box = LookupDialog(dialog);
    if (!box || box->ended || text.empty())
        return KeyRoute::Unused;
    // An edit takes the whole text, of any length or script; the limits below apply to mnemonics
    // only.
    if (FocusedEdit(dialog) >= 0)
        return KeyRoute::ToEdit;
    // Space is the focused control's own key (RouteDialogKey), not a mnemonic.
    const unsigned char first = static_cast<unsigned char>(text.front());
    // Only a single ASCII byte above Space can be a mnemonic. Reading it as unsigned keeps UTF-8
    // bytes from turning negative in the comparison.
    if (text.size() != 1 || first < 0x21 || first >= 0x80)
        return KeyRoute::Unused;
    return PressMnemonic(*box, static_cast<char>(first));
}

}  // namespace Orbwright
