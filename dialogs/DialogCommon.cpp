/*
 * Connects the box procedures to the game object, the message table and the UI host's list
 * controls. A procedure stores the game pointer with AdoptGame when its box opens, and later
 * messages fetch it through GameOf. FillColouredList leaves the last line index on the box as a
 * property, which ColouredListKey reads back for each key, so the keys treat a list as empty until
 * it has been filled.
 */
#include "dialogs/DialogCommon.h"

#include "dialogs/ColouredList.h"
#include "framework/core/Utf.h"
#include "framework/io/Stream.h"
#include "framework/ui/UiHost.h"
#include "game/CZbox.h"
#include "game/FileFailureText.h"

using namespace ZbGame;

namespace ZbDialogs {

using namespace Orbwright;
using namespace Orbwright::Win32;

namespace {
// The coloured list's last line, kept with its box.
constexpr const char* kLastLineProp = "ZbLastLine";

uint32_t ToColour(Rgb c)
{
    // The qualifier is needed: plain Rgb here names the ZbDialogs struct, not the Orbwright
    // function.
    return Orbwright::Rgb(c.red, c.green, c.blue);
}
}  // namespace

CZbox* GameOf(HDLG dialog)
{
    // The box holds a bare pointer and does not own the game, which must outlive it.
    return reinterpret_cast<CZbox*>(GetWindowLongPtr(dialog, Win32::GWLP_USERDATA));
}

CZbox* AdoptGame(HDLG dialog, intptr_t param)
{
    SetWindowLongPtr(dialog, Win32::GWLP_USERDATA, param);
    return reinterpret_cast<CZbox*>(param);
}

std::string MessageTextOr(const CZbox& game, int n, std::string_view fallback)
{
    std::string text = game.Messages().Utf8(n);
    return text.empty() ? std::string(fallback) : text;
}

void ReplaceBoxTexts(HDLG dialog, const CZbox& game, int captionEntry,
                     std::initializer_list<int> controls)
{
    if (captionEntry >= 0) {
        const std::string caption = game.Messages().Utf8(captionEntry);
        if (!caption.empty())
            SetWindowText(dialog, caption);
    }
    for (const int id : controls) {
        const std::string text = game.Messages().Utf8(id);
        if (!text.empty())
            SetDlgItemText(dialog, id, text);
    }
}

void ReplaceBoxTextRange(HDLG dialog, const CZbox& game, int captionEntry, int first, int last)
{
    // The empty list limits this call to the caption; the loop then passes -1 so that the caption
    // is left alone. Both ends of the range are included, and first > last changes no control.
    ReplaceBoxTexts(dialog, game, captionEntry, {});
    for (int id = first; id <= last; ++id)
        ReplaceBoxTexts(dialog, game, -1, {id});
}

Ref<Stream> OpenForReading(CZbox& game, const std::string& path)
{
    return Ref<Stream>(game.Files().Open(path.c_str(), false));
}

Ref<Stream> OpenDataFile(CZbox& game, const std::string& path, DataFile kind, HDLG tellOver)
{
    // An empty refusal means the file passed. The open that follows can still fail, and then the
    // result is empty without a message box, even when tellOver is set.
    const std::string refusal = CheckDataFile(game.Files(), path, kind);
    if (refusal.empty())
        return OpenForReading(game, path);
    if (tellOver) {
        const int entry = kind == DataFile::Level ? Msg::LevelFileRefused : Msg::ScoreFileRefused;
        MessageBox(tellOver, Utf16ToUtf8(FileRefusalText(game.Messages(), entry, path, refusal)),
                   game.Messages().Utf8(Msg::ErrorCaption), MB_OK | MB_ICONERROR);
    }
    return {};
}

void FillColouredList(HDLG dialog, int id, const ListLines& lines)
{
    ListItemLook plain;
    plain.back = ToColour(kListBackground);
    plain.selectedBack = ToColour(kListBackground);
    plain.selectedFrame = ToColour(kSelectionFrame);
    plain.text = plain.selectedText = ToColour(DigitColour('0'));
    // The digit stays in the stored string and is only hidden: SelectedLevelNumber reads the
    // string back and expects the number after it.
    plain.hiddenPrefix = 1;
    ListSetLook(dialog, id, plain, ToColour(kListBackground));
    ListInitStorage(dialog, id, lines.lines.size());
    for (const std::string& line : lines.lines) {
        ListItemLook look = plain;
        // A line starting with '3' gets DigitColour('3') whether selected or not; an empty line
        // has no digit and counts as '0'.
        look.text = look.selectedText = ToColour(DigitColour(line.empty() ? '0' : line[0]));
        ListAddString(dialog, id, line, look);
    }
    SetLastLineIndex(dialog, lines.lastLineIndex);
}

void SetLastLineIndex(HDLG dialog, int index)
{
    SetProp(dialog, kLastLineProp, index);
}

int LastLineIndex(HDLG dialog)
{
    return static_cast<int>(GetProp(dialog, kLastLineProp, -1));
}

void SelectLine(HDLG dialog, int id, int index)
{
    // With 5 lines, 0 to 4 select; 5 or -1 clears.
    if (index >= 0 && index < ListGetCount(dialog, id))
        ListSetCurSel(dialog, id, index);
    else
        ListSetCurSel(dialog, id, -1);
}

int SelectedLevelNumber(HDLG dialog, int id)
{
    const int selected = ListGetCurSel(dialog, id);
    if (selected < 0)
        return -1;
    // A selected line without a number gives 0, distinct from the -1 above.
    return LevelNumberOfLine(ListGetText(dialog, id, selected));
}

intptr_t ColouredListKey(HDLG dialog, int id, unsigned virtualKey)
{
    ListKey key = ListKey::Other;
    switch (virtualKey) {
    case Win32::VK_ESCAPE: key = ListKey::Escape; break;
    case Win32::VK_PRIOR: key = ListKey::PageUp; break;
    case Win32::VK_NEXT: key = ListKey::PageDown; break;
    case Win32::VK_END: key = ListKey::End; break;
    case Win32::VK_HOME: key = ListKey::Home; break;
    case Win32::VK_UP: key = ListKey::Up; break;
    case Win32::VK_DOWN: key = ListKey::Down; break;
    default: break;
    }
    const int current = ListGetCurSel(dialog, id);
    const ListKeyAction action =
        HandleListKey(key, current < 0 ? -1 : current, LastLineIndex(dialog));
    if (action.kind == ListKeyAction::Select)
        SelectLine(dialog, id, action.value);
    else if (action.kind == ListKeyAction::EndBox)
        EndDialog(dialog, action.value);
    return Win32::VKEY_HANDLED;
}

}  // namespace ZbDialogs
