// The graphics-set box (GRAPHBOX), modeless: lists the ".zbg" sets of the
// graphics folder, shows the chosen set's author and description, loads it
// into the sheet slot and stores the choice when it closes.
#include "dialogs/DialogBoxes.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/GraphicsSet.h"
#include "framework/io/Stream.h"
#include "framework/render/image/Image.h"
#include "framework/ui/UiHost.h"
#include "game/CZbox.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

using namespace ZbGame;

namespace ZbDialogs {

using namespace Orbwright;
using namespace Orbwright::Win32;

namespace {

constexpr int kInternal = 75, kUser = 76, kClose = 77, kOpeningScreen = 80, kChangeFolder = 81,
              kAuthor = 801, kSetList = 802, kDescription = 803;
// Box heights in dialog units (collapsed: the choice only) and the
// vertical dialog base unit they are measured in.
constexpr int kCollapsedUnits = 100, kExpandedUnits = 160, kBaseUnitY = 14;

std::function<void(Image&&)> g_installSheet;

std::string SetPath(const CZbox& game, const std::string& fileName)
{
    const std::string& folder = game.Layout().graphicsFolder;
    return folder == "." ? fileName : folder + "/" + fileName;
}

// The ".zbg" files of the graphics folder, by name.
std::vector<std::string> SetFiles(const CZbox& game)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(game.Layout().graphicsFolder, error), end;
         !error && it != end; it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() == ".zbg" && it->is_regular_file(error))
            names.push_back(path.filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<ZbgHeader> HeaderOf(CZbox& game, const std::string& fileName)
{
    const Ref<Stream> file = OpenForReading(game, SetPath(game, fileName));
    if (!file)
        return std::nullopt;
    ZbgHeader header;
    if (!ReadZbgHeader(*file, header))
        return std::nullopt;
    return header;
}

void SetBoxHeight(HDLG dialog, int units)
{
    DialogRect rect;
    if (GetWindowRect(dialog, &rect))
        SetWindowSize(dialog, rect.width, (units + 5) * kBaseUnitY / 8);
}

void ShowSet(HDLG dialog, const ZbgHeader& header)
{
    SetDlgItemText(dialog, kAuthor, header.author);
    SetDlgItemText(dialog, kDescription, header.description);
}

void UseMode(CZbox& game, uint32_t mode)
{
    game.SetSheetMode(mode);
}

// Loads the chosen set into the sheet slot. A set that cannot be read is
// refused with a message and the previous choice and sheet stay.
bool LoadChosenSet(HDLG dialog, CZbox& game)
{
    const BoardLayout& choice = game.Layout();
    GraphicsSetResult result = GraphicsSetResult::ShortHeader;
    Image sheet;
    if (const Ref<Stream> file = OpenForReading(game, SetPath(game, choice.graphicsSet))) {
        result = LoadGraphicsSet(*file, sheet);
    } else {
        return false;  // the set file went away: nothing changes
    }
    if (result != GraphicsSetResult::Loaded) {
        MessageBox(dialog, game.Messages().Utf8(Msg::NotAGraphicsSet),
                   game.Messages().Utf8(Msg::ErrorCaption), MB_OK | MB_ICONERROR);
        return false;
    }
    if (g_installSheet)
        g_installSheet(std::move(sheet));
    game.MarkGraphicsSetLoaded();
    return true;
}

// Selects the list line of the set in use (mode 2), or none.
void SelectSetInUse(HDLG dialog, CZbox& game)
{
    const BoardLayout& choice = game.Layout();
    const std::optional<ZbgHeader> header =
        choice.sheetMode == 2 ? HeaderOf(game, choice.graphicsSet) : std::nullopt;
    const int line = header ? ListFindString(dialog, kSetList, -1, header->name) : -1;
    ListSetCurSel(dialog, kSetList, line);
    if (header)
        ShowSet(dialog, *header);
}

void Collapse(HDLG dialog)
{
    SetBoxHeight(dialog, kCollapsedUnits);
}
void Expand(HDLG dialog)
{
    SetBoxHeight(dialog, kExpandedUnits);
}

void ChooseInternal(HDLG dialog, CZbox& game)
{
    ListSetCurSel(dialog, kSetList, -1);
    UseMode(game, 0);
    CheckDlgButton(dialog, kInternal, BST_CHECKED);
    CheckDlgButton(dialog, kUser, BST_UNCHECKED);
    Collapse(dialog);
}

void ChooseSetFromList(HDLG dialog, CZbox& game)
{
    const int selected = ListGetCurSel(dialog, kSetList);
    if (selected < 0)
        return;
    const std::string wanted = ListGetText(dialog, kSetList, selected);
    for (const std::string& fileName : SetFiles(game)) {
        const std::optional<ZbgHeader> header = HeaderOf(game, fileName);
        if (!header || header->name != wanted)
            continue;
        const BoardLayout before = game.Layout();
        game.ChooseGraphicsSet(fileName);
        if (!LoadChosenSet(dialog, game)) {
            // Keep what was in use, and show it: the list's selection goes
            // back to the set still drawn. A refused first choice leaves the
            // internal graphics.
            game.ChooseGraphicsSet(before.graphicsSet);
            if (before.sheetMode == 2 && before.graphicsSetLoaded) {
                SelectSetInUse(dialog, game);
                return;
            }
            if (before.sheetMode == 1) {
                ListSetCurSel(dialog, kSetList, -1);
                return;
            }
            ChooseInternal(dialog, game);
            return;
        }
        ShowSet(dialog, *header);
        UseMode(game, 2);
        CheckDlgButton(dialog, kInternal, BST_UNCHECKED);
        Expand(dialog);
        return;
    }
    MessageBox(nullptr, game.Messages().Utf8(Msg::GraphicsFileMissing),
               game.Messages().Utf8(Msg::ErrorCaption), MB_OK);
}

void StartBox(HDLG dialog, CZbox& game)
{
    EnableDlgItem(dialog, kOpeningScreen, game.Session().levelNumber != 0);
    EnableDlgItem(dialog, kChangeFolder, false);
    const BoardLayout& choice = game.Layout();
    std::optional<ZbgHeader> kept;
    for (const std::string& fileName : SetFiles(game)) {
        const std::optional<ZbgHeader> header = HeaderOf(game, fileName);
        if (!header)
            continue;
        ListAddString(dialog, kSetList, header->name);
        if (choice.sheetMode == 2 && fileName == choice.graphicsSet && !kept)
            kept = header;
    }
    if (choice.sheetMode == 1) {
        CheckDlgButton(dialog, kInternal, BST_UNCHECKED);
        Collapse(dialog);
    } else if (choice.sheetMode == 2) {
        CheckDlgButton(dialog, kInternal, BST_UNCHECKED);
        Expand(dialog);
        if (!LoadChosenSet(dialog, game) && !choice.graphicsSetLoaded) {
            ChooseInternal(dialog, game);
            return;
        }
        if (kept) {
            const int line = ListFindString(dialog, kSetList, -1, kept->name);
            if (line >= 0)
                ListSetCurSel(dialog, kSetList, line);
            ShowSet(dialog, *kept);
        }
    } else {
        CheckDlgButton(dialog, kInternal, BST_CHECKED);
        Collapse(dialog);
    }
}

}  // namespace

void SetSheetInstaller(std::function<void(Image&&)> installer)
{
    g_installSheet = std::move(installer);
}

intptr_t GraphicsBoxProc(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_INITDIALOG) {
        CZbox* game = AdoptGame(dialog, lParam);
        // 76 is a language text too: without it the French box showed its
        // one English line. An empty entry keeps the template's text.
        ReplaceBoxTexts(dialog, *game, 73, {74, 75, 76, 77, 78, 79, 80, 81});
        StartBox(dialog, *game);
        return 1;
    }
    if (message == WM_DESTROY) {
        EnableMainWindow(true);
        return 0;
    }
    CZbox* game = GameOf(dialog);
    if (!game || message != WM_COMMAND)
        return 0;
    const BoardLayout& choice = game->Layout();
    switch (static_cast<int>(LowWord(wParam))) {
    case kClose:
    case IDCANCEL:
        if (GameHost* host = game->Host()) {
            host->WriteSetting(Setting::GraphicsMode, static_cast<int>(choice.sheetMode));
            if (choice.sheetMode == 2)
                host->WriteSetting(Setting::GraphicsFile, choice.graphicsSet);
        }
        game->SetQuickHelp(false);
        EndDialog(dialog, 1);
        return 1;
    case kInternal:
        if (choice.sheetMode == 2)
            ListSetCurSel(dialog, kSetList, -1);
        UseMode(*game, 0);
        CheckDlgButton(dialog, kInternal, BST_CHECKED);
        Collapse(dialog);
        return 1;
    case kUser:
        // User graphics would come from a folder's game.bmp and mask.bmp,
        // and there is no loader for them: the choice fails as a failed load
        // does, with its message, and the internal graphics stay in use (an
        // empty sheet slot would blank the board while the game goes on).
        if (choice.sheetMode == 2)
            ListSetCurSel(dialog, kSetList, -1);
        UseMode(*game, 0);
        Collapse(dialog);
        MessageBox(dialog, game->Messages().Utf8(Msg::GraphicsBitmapsMissing),
                   game->Messages().Utf8(Msg::ErrorCaption), MB_OK | MB_ICONERROR);
        CheckDlgButton(dialog, kInternal, BST_CHECKED);
        CheckDlgButton(dialog, kUser, BST_UNCHECKED);
        return 1;
    case kOpeningScreen:
        game->SetQuickHelp(IsDlgButtonChecked(dialog, kOpeningScreen) == BST_CHECKED);
        return 1;
    case kSetList:
        if (ListGetCurSel(dialog, kSetList) >= 0)
            ChooseSetFromList(dialog, *game);
        return 1;
    default: return 0;
    }
}

HDLG OpenGraphicsBox(CZbox& game)
{
    HDLG box = CreateDialogParam(Box::Graphics.templateName, GraphicsBoxProc,
                                 reinterpret_cast<intptr_t>(&game));
    if (box && IsWindow(box))
        EnableMainWindow(false);
    return box;
}

}  // namespace ZbDialogs
