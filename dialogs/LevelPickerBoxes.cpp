// The level picker (LOADLEV), its filter box (SEARCH) and the difficulty
// box (DIFFBOX).
#include "dialogs/ColouredList.h"
#include "dialogs/DialogBoxes.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/EntryLimits.h"
#include "dialogs/ResultBoxText.h"
#include "dialogs/Utf8Text.h"
#include "framework/io/Stream.h"
#include "framework/ui/UiHost.h"
#include "game/CZbox.h"

using namespace ZbGame;

namespace ZbDialogs {

using namespace Orbwright;
using namespace Orbwright::Win32;

namespace {

// Control ids need to be unique only within one box: 801 is the list in the picker and the search
// text in the filter box, so an id must be used with the dialog it belongs to.
constexpr int kLevelList = 801, kDirectEntry = 802, kPickerCancel = 83, kPickerFilter = 84,
              kFileName = 86;
// Three runs here rely on consecutive ids: the radio pair 95 and 96, handed to CheckRadioButton as
// a range, and the five difficulty checks, reached as kFirstDifficulty + i, 101 to 105.
constexpr int kSearchText = 801, kByTitle = 95, kByAuthor = 96, kFilterCancel = 97, kFilterOk = 98,
              kUnsolvedOnly = 99, kByDifficulty = 100, kFirstDifficulty = 101;
// The five checks are kFirstDiffBox + i, 66 to 70, and fill the gap up to kDiffAll exactly.
constexpr int kDiffOk = 65, kFirstDiffBox = 66, kDiffAll = 71;

void FillPicker(HDLG dialog, CZbox& game)
{
    const Ref<Stream> levels =
        OpenDataFile(game, game.Session().levelFilePath, DataFile::Level, dialog);
    if (!levels) {
        SetLastLineIndex(dialog, -1);
        return;
    }
    SetDlgItemText(dialog, kFileName, FileNamePart(game.Session().levelFilePath));
    // The marks, bests and pars: a refused score file is told about and
    // left out; a missing one means nothing solved yet.
    const Ref<Stream> scores =
        OpenDataFile(game, game.Session().solvedFilePath, DataFile::Score, dialog);
    const Ref<Stream> pars =
        OpenDataFile(game, game.Session().globalScoresPath, DataFile::Score, dialog);
    FillColouredList(dialog, kLevelList, BuildPickerLines(*levels, scores.get(), pars.get()));
    SelectLine(dialog, kLevelList, game.Session().levelNumber - 1);
}

// Rebuilds the list from the files with the session's filter. The old lines go first, so a level
// file that no longer opens leaves an empty list and not lines from before.
void FilterPicker(HDLG dialog, CZbox& game)
{
    ListResetContent(dialog, kLevelList);
    SetLastLineIndex(dialog, -1);
    const Ref<Stream> levels =
        OpenDataFile(game, game.Session().levelFilePath, DataFile::Level, dialog);
    if (!levels)
        return;
    const LevelFilter& filter = game.Session().levelFilter;
    const Ref<Stream> scores =
        OpenDataFile(game, game.Session().solvedFilePath, DataFile::Score, dialog);
    const Ref<Stream> pars =
        OpenDataFile(game, game.Session().globalScoresPath, DataFile::Score, dialog);
    FillColouredList(dialog, kLevelList,
                     BuildFilteredLines(*levels, scores.get(), filter, pars.get()));
}

// Ends the picker with 100 plus the level number, so level 7 gives 107. The offset keeps a choice
// apart from Cancel, which ends with 0; with a negative number from the list the result is 100.
void ChooseSelectedLevel(HDLG dialog)
{
    const int number = SelectedLevelNumber(dialog, kLevelList);
    EndDialog(dialog, 100 + (number < 0 ? 0 : number));
}

}  // namespace

intptr_t LevelPickerProc(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_INITDIALOG) {
        CZbox* game = AdoptGame(dialog, lParam);
        ReplaceBoxTextRange(dialog, *game, 82, 83, 88);
        FillPicker(dialog, *game);
        return 1;
    }
    CZbox* game = GameOf(dialog);
    if (!game)
        return 0;
    // List keys arrive as their own message and must be handled before the WM_COMMAND test below,
    // which drops everything else. The low word of wParam is the virtual key, and the list's
    // answer goes back unchanged.
    if (message == WM_VKEYTOITEM && lParam == kLevelList)
        return ColouredListKey(dialog, kLevelList, LowWord(wParam));
    if (message != WM_COMMAND)
        return 0;
    const int id = static_cast<int>(LowWord(wParam));
    switch (id) {
    case kPickerCancel: EndDialog(dialog, 0); return 1;
    // Only result 1 means a new filter was stored in the game; Cancel ends the filter box with 2
    // and the list stays as it is. The filter itself travels through the session, not through the
    // dialog result.
    case kPickerFilter:
        if (DialogBoxParam(Box::Filter.templateName, FilterBoxProc,
                           reinterpret_cast<intptr_t>(game)) == 1)
            FilterPicker(dialog, *game);
        // The picker's keys (arrows, Escape) live in its list, which had the
        // focus before the Filter button took it: it goes back there.
        SetDlgItemFocus(dialog, kLevelList);
        return 1;
    // A typed number wins over the selected line. DirectLevelNumber gives 0 for an empty edit as
    // well as for a typed 0, and both fall back to the selection.
    case IDOK: {
        const int typed =
            DirectLevelNumber(GetDlgItemText(dialog, kDirectEntry, EntryLimit::kLevelNumberChars));
        if (typed != 0)
            EndDialog(dialog, 100 + typed);
        else
            ChooseSelectedLevel(dialog);
        return 1;
    }
    // A changed selection counts as the choice, so the box ends without OK. Other notifications
    // from the list are taken and ignored.
    case kLevelList:
        if (HighWord(wParam) == LBN_SELCHANGE)
            ChooseSelectedLevel(dialog);
        return 1;
    default: return 0;
    }
}

intptr_t FilterBoxProc(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_INITDIALOG) {
        CZbox* game = AdoptGame(dialog, lParam);
        ReplaceBoxTextRange(dialog, *game, 92, 93, 105);
        // The search starts on the title each time the box opens; the filter last used is not read
        // back into the controls.
        CheckRadioButton(dialog, kByTitle, kByAuthor, kByTitle);
        return 1;
    }
    CZbox* game = GameOf(dialog);
    if (!game || message != WM_COMMAND)
        return 0;
    switch (static_cast<int>(LowWord(wParam))) {
    // The five checks can be used only while the difficulty check is on. OK tests that same check
    // again, so marks left in disabled boxes have no effect.
    case kByDifficulty: {
        const bool on = IsDlgButtonChecked(dialog, kByDifficulty) == BST_CHECKED;
        for (int i = 0; i < 5; ++i)
            EnableDlgItem(dialog, kFirstDifficulty + i, on);
        return 1;
    }
    case kFilterOk:
    case IDOK: {
        LevelFilter filter;
        filter.pattern =
            FilterPattern(GetDlgItemText(dialog, kSearchText, EntryLimit::kFilterChars));
        filter.field = IsDlgButtonChecked(dialog, kByTitle) == BST_CHECKED ? 1 : 2;
        if (IsDlgButtonChecked(dialog, kByDifficulty) == BST_CHECKED) {
            bool checked[5];
            for (int i = 0; i < 5; ++i)
                checked[i] = IsDlgButtonChecked(dialog, kFirstDifficulty + i) == BST_CHECKED;
            filter.difficultyMask = static_cast<uint16_t>(DifficultySetFromChecks(checked));
        } else {
            // With the difficulty check off the low eight bits are all set. Zero would not do as
            // "no restriction", since it is what five unchecked boxes give.
            filter.difficultyMask = 255;
        }
        filter.unsolvedOnly = IsDlgButtonChecked(dialog, kUnsolvedOnly) == BST_CHECKED;
        // The filter must be stored before the box ends with 1, because the picker rebuilds its
        // list from it as soon as it sees that result.
        game->SetLevelFilter(filter);
        EndDialog(dialog, 1);
        return 1;
    }
    case kFilterCancel:
    case IDCANCEL: EndDialog(dialog, 2); return 1;
    default: return 0;
    }
}

intptr_t DifficultyBoxProc(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_INITDIALOG) {
        CZbox* game = AdoptGame(dialog, lParam);
        ReplaceBoxTextRange(dialog, *game, 64, 65, 72);
        for (int i = 0; i < 5; ++i)
            if (game->Options().difficultyMask & Difficulty::Bits[i])
                CheckDlgButton(dialog, kFirstDiffBox + i, BST_CHECKED);
        return 1;
    }
    CZbox* game = GameOf(dialog);
    if (!game || message != WM_COMMAND)
        return 0;
    switch (static_cast<int>(LowWord(wParam))) {
    // This only marks the boxes; the game's set changes when OK is pressed.
    case kDiffAll:
        for (int i = 0; i < 5; ++i)
            CheckDlgButton(dialog, kFirstDiffBox + i, BST_CHECKED);
        return 1;
    case kDiffOk:
    case IDOK: {
        bool checked[5];
        for (int i = 0; i < 5; ++i)
            checked[i] = IsDlgButtonChecked(dialog, kFirstDiffBox + i) == BST_CHECKED;
        game->SetDifficultyMask(DifficultySetFromChecks(checked));
        // The setting is written from the game's options and not from the local checks, so what is
        // saved is what the game holds. Without a host the choice lives only in the game.
        if (GameHost* host = game->Host())
            host->WriteSetting(Setting::DifficultySet,
                               static_cast<int>(game->Options().difficultyMask));
        // An empty set keeps the box open, so the player has to mark at least one difficulty to
        // leave through OK.
        if (game->Options().difficultyMask != 0)
            EndDialog(dialog, 0);
        return 1;
    }
    default: return 0;
    }
}

// Gives 0 after Cancel, otherwise 100 plus the level number; the caller has to take the 100 off.
intptr_t RunLevelPicker(CZbox& game)
{
    return DialogBoxParam(Box::LevelPicker.templateName, LevelPickerProc,
                          reinterpret_cast<intptr_t>(&game));
}

intptr_t RunDifficultyBox(CZbox& game)
{
    return DialogBoxParam(Box::Difficulty.templateName, DifficultyBoxProc,
                          reinterpret_cast<intptr_t>(&game));
}

}  // namespace ZbDialogs
