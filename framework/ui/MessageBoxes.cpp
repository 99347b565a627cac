/*
 * Describes message boxes as data and answers their keys, without drawing anything. One builder
 * takes classic MB_ type flags and the other ShowMessage's kind and button set; both fill a
 * MessageBoxRequest with texts, icon, buttons and the answer for Escape. The two use different
 * result numbers, ID constants in the first and 0 to 7 in the second, so a result has meaning only
 * to the caller of the matching builder. MessageBoxKey then works on either request, with the
 * caller holding the focus between keys, and returns a value once the box is answered.
 */
#include "framework/ui/MessageBoxes.h"

#include "framework/ui/Menu.h"
#include "framework/ui/UiConstants.h"
#include "framework/ui/UiStrings.h"

#include <cctype>

namespace Orbwright {

using namespace Win32;

namespace {

MessageBoxButton Button(const char* label, int result)
{
    return {label, result};
}

// ShowMessage results, as numbers so this layer's rules stand on their own.
enum : int {
    kOk = 0,
    kCancel = 1,
    kClose = 2,
    kYes = 3,
    kNo = 4,
    kAbort = 5,
    kRetry = 6,
    kIgnore = 7
};

const char* LabelOf(int showMessageResult)
{
    switch (showMessageResult) {
    case kOk: return UiString(UiText::Ok);
    case kCancel: return UiString(UiText::Cancel);
    case kClose: return UiString(UiText::Close);
    case kYes: return UiString(UiText::Yes);
    case kNo: return UiString(UiText::No);
    case kAbort: return UiString(UiText::Abort);
    case kRetry: return UiString(UiText::Retry);
    case kIgnore: return UiString(UiText::Ignore);
    }
    // Numbers outside the enum are labelled OK.
    return UiString(UiText::Ok);
}

char LowerAscii(char c)
{
    // The cast to unsigned char is required by std::tolower, for which other negative values are
    // undefined. Bytes from 0x80 up, such as parts of UTF-8 letters, pass through unchanged.
    return static_cast<unsigned char>(c) < 0x80
               ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
               : c;
}

}  // namespace

MessageBoxRequest MessageBoxFromType(std::string_view text, std::string_view caption, unsigned type,
                                     std::string_view defaultTitle)
{
    MessageBoxRequest r;
    r.title = caption.empty() ? std::string(defaultTitle) : std::string(caption);
    r.text = std::string(text);
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: r.icon = MessageIcon::Error; break;
    case MB_ICONQUESTION: r.icon = MessageIcon::Question; break;
    case MB_ICONWARNING: r.icon = MessageIcon::Warning; break;
    case MB_ICONINFORMATION: r.icon = MessageIcon::Information; break;
    default: r.icon = MessageIcon::None; break;
    }
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        r.buttons = {Button(UiString(UiText::Ok), IDOK),
                     Button(UiString(UiText::Cancel), IDCANCEL)};
        r.escapeResult = IDCANCEL;
        break;
    case MB_ABORTRETRYIGNORE:
        r.buttons = {Button(UiString(UiText::Abort), IDABORT),
                     Button(UiString(UiText::Retry), IDRETRY),
                     Button(UiString(UiText::Ignore), IDIGNORE)};
        // This set has no Cancel button, so escapeResult keeps the default of MessageBoxRequest;
        // the same holds for MB_YESNO.
        break;
    case MB_YESNOCANCEL:
        r.buttons = {Button(UiString(UiText::Yes), IDYES), Button(UiString(UiText::No), IDNO),
                     Button(UiString(UiText::Cancel), IDCANCEL)};
        r.escapeResult = IDCANCEL;
        break;
    case MB_YESNO:
        r.buttons = {Button(UiString(UiText::Yes), IDYES), Button(UiString(UiText::No), IDNO)};
        break;
    case MB_RETRYCANCEL:
        r.buttons = {Button(UiString(UiText::Retry), IDRETRY),
                     Button(UiString(UiText::Cancel), IDCANCEL)};
        r.escapeResult = IDCANCEL;
        break;
    case MB_CANCELTRYCONTINUE:
        r.buttons = {Button(UiString(UiText::Cancel), IDCANCEL),
                     Button(UiString(UiText::TryAgain), IDTRYAGAIN),
                     Button(UiString(UiText::Continue), IDCONTINUE)};
        r.escapeResult = IDCANCEL;
        break;
    default:
        // A lone OK box is also closed by Escape, answering OK.
        r.buttons = {Button(UiString(UiText::Ok), IDOK)};
        r.escapeResult = IDOK;
        break;
    }
    // The default-button field counts from 0 in steps of 0x100: MB_DEFBUTTON2 is 0x100 and gives
    // 1. A number beyond the set falls back to the first button, as MB_DEFBUTTON3 does with
    // MB_YESNO, where 2 is not below 2.
    const int wanted = static_cast<int>((type & MB_DEFMASK) >> 8);
    r.defaultButton = wanted < static_cast<int>(r.buttons.size()) ? wanted : 0;
    return r;
}

MessageBoxRequest MessageBoxFromShowMessage(int kind, int buttons, const char* text,
                                            const char* caption, bool captionIsTitle,
                                            std::string_view applicationName)
{
    // The row is the `buttons` argument, the columns are the buttons in order, and -1 fills unused
    // places. Row 5, for example, is Yes, No, Cancel, with Escape answering kCancel.
    static const int kSets[12][3] = {
        {kOk, -1, -1},         {kOk, kCancel, -1},        {kOk, kClose, -1},
        {kYes, kNo, -1},       {kYes, kClose, -1},        {kYes, kNo, kCancel},
        {kYes, kNo, kClose},   {kIgnore, kAbort, kRetry}, {kIgnore, kRetry, kClose},
        {kRetry, kCancel, -1}, {kRetry, kClose, -1},      {kClose, -1, -1},
    };
    MessageBoxRequest r;
    // A null caption counts as empty. As a title it then gives way to the application name;
    // otherwise the heading is left empty.
    const std::string captionText = caption ? caption : "";
    if (captionIsTitle) {
        r.title = captionText.empty() ? std::string(applicationName) : captionText;
    } else {
        r.title = std::string(applicationName);
        r.heading = captionText;
    }
    r.text = text ? text : "";
    r.icon = kind == 0   ? MessageIcon::Error
             : kind == 1 ? MessageIcon::Warning
             : kind == 2 ? MessageIcon::Information
                         : MessageIcon::None;
    // Values outside the table select row 0, a lone OK, which keeps the index in range.
    const int set = (buttons >= 1 && buttons <= 11) ? buttons : 0;
    for (int result : kSets[set]) {
        // Tests for below 0 because kOk is 0 and is a real button.
        if (result < 0)
            continue;
        r.buttons.push_back(Button(LabelOf(result), result));
        // Escape answers Cancel or Close where the set has one.
        if (result == kCancel || result == kClose)
            r.escapeResult = result;
    }
    r.defaultButton = 0;
    return r;
}

std::optional<int> MessageBoxKey(const MessageBoxRequest& request, int& focus, BoxKey key,
                                 char character)
{
    const int count = static_cast<int>(request.buttons.size());
    // Without buttons whatever key comes gives the Escape answer, and the remainders by `count`
    // below never divide by zero.
    if (count == 0)
        return request.escapeResult;
    // A focus out of range, such as -1 before the first key, is set to the default button, or to 0
    // if that is out of range as well. This happens before the key is handled, so Enter at once
    // answers the default.
    if (focus < 0 || focus >= count)
        focus =
            request.defaultButton >= 0 && request.defaultButton < count ? request.defaultButton : 0;
    switch (key) {
    case BoxKey::Enter:
    case BoxKey::Space: return request.buttons[static_cast<size_t>(focus)].result;
    case BoxKey::Escape: return request.escapeResult;
    case BoxKey::Tab:
    case BoxKey::Right: focus = (focus + 1) % count; return std::nullopt;
    // Adding `count` first avoids a negative remainder: from button 0 of 3, (0 + 3 - 1) % 3 is 2,
    // the last one.
    case BoxKey::BackTab:
    case BoxKey::Left: focus = (focus + count - 1) % count; return std::nullopt;
    case BoxKey::Character: {
        const char wanted = LowerAscii(character);
        // MenuMnemonic returns 0 for a label without a mnemonic, so a zero character would
        // otherwise match such a button.
        if (wanted == 0)
            return std::nullopt;
        for (int i = 0; i < count; ++i) {
            // The first button with the letter wins and answers the box at once, with no Enter
            // needed; letters that match none leave the focus alone.
            if (MenuMnemonic(request.buttons[static_cast<size_t>(i)].label) == wanted) {
                focus = i;
                return request.buttons[static_cast<size_t>(i)].result;
            }
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

}  // namespace Orbwright
