// The new-high-score box (HIGHBOX), the high-score list (HIGHLIST) and the
// global high-score list (GHIGHLIST).
#include "dialogs/DialogBoxes.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/EntryLimits.h"
#include "dialogs/HighScoreText.h"
#include "game/format/ScoreFormat.h"
#include "dialogs/Utf8Text.h"
#include "framework/io/Stream.h"
#include "framework/ui/UiHost.h"
#include "game/CZbox.h"

#include <string>

using namespace ZbGame;

namespace ZbDialogs {

using namespace Orbwright;
using namespace Orbwright::Win32;

namespace {

constexpr int kScoreList = 801;
// Control ids are local to one dialog, so 801 can be the score list in two boxes and the level
// number in this one.
constexpr int kHbLevelNumber = 801, kHbLevelName = 102, kHbMoves = 103, kHbShots = 104,
              kHbInitials = 105, kHbOldScore = 106, kHbOk = 115, kHbGlobal = 122;
constexpr int kHlOk = 124, kHlFileName = 125;
constexpr int kGlOk = 128, kGlFileName = 132, kGlBeat = 133;

ScoreLineTexts LineTexts(const CZbox& game)
{
    return {game.Messages().Utf8(Msg::OldHighScore), game.Messages().Utf8(Msg::ScoreMoves),
            game.Messages().Utf8(Msg::ScoreShots), game.Messages().Utf8(Msg::ScoreInitials),
            game.Messages().Utf8(Msg::BeatIt)};
}

// Compares the game on the board with the global record of the same level. Without a global file
// or a readable record the kHbGlobal control keeps the state it already has.
void ShowGlobalScore(HDLG dialog, CZbox& game)
{
    const Ref<Stream> global =
        OpenDataFile(game, game.Session().globalScoresPath, DataFile::Score, nullptr);
    if (!global)
        return;
    ScoreRecord record{};
    if (ReadScoreRecordAt(*global, game.Session().levelNumber, record)) {
        const GlobalScoreLine line =
            MakeGlobalScoreLine(game.board.moves, game.board.shots, record, LineTexts(game));
        SetDlgItemText(dialog, kHbGlobal, line.text);
        if (line.enabled)
            EnableDlgItem(dialog, kHbGlobal, true);
    }
}

// Loads the chosen level unless it is the current one.
void GoToLevel(CZbox& game, int number)
{
    if (number > 0 && number != game.Session().levelNumber)
        game.JumpToLevel(number);
}

// Whether the global list shows every level or only those the player beat
// the par of: the box's own state, kept in its DWLP_USER slot.
bool ShowsAll(HDLG dialog)
{
    return GetWindowLongPtr(dialog, DWLP_USER) == 0;
}

void SetShowsAll(HDLG dialog, bool all)
{
    // Stored inverted: 0 stands for all and 1 for beaten levels only, the same reading ShowsAll
    // uses.
    SetWindowLongPtr(dialog, DWLP_USER, all ? 0 : 1);
}

void FillGlobalList(HDLG dialog, CZbox& game)
{
    // Set before any file is opened: if the level or global file fails, the index stays 0 and the
    // test in GlobalScoreListProc ignores selections.
    SetLastLineIndex(dialog, 0);
    const Ref<Stream> levels =
        OpenDataFile(game, game.Session().levelFilePath, DataFile::Level, dialog);
    if (!levels)
        return;
    const Ref<Stream> local =
        OpenDataFile(game, game.Session().solvedFilePath, DataFile::Score, dialog);
    if (const Ref<Stream> global =
            OpenDataFile(game, game.Session().globalScoresPath, DataFile::Score, dialog))
        FillColouredList(dialog, kScoreList,
                         BuildGlobalLines(*levels, local.get(), *global, ShowsAll(dialog)));
}

}  // namespace

// Fills the box from the finished game, then on OK merges the typed initials into a copy of the
// result and hands it back through ConfirmResult. The result buffer still holds the old record
// when the box starts to fill, which is where the old score line comes from.
intptr_t NewHighScoreProc(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_INITDIALOG) {
        CZbox* game = AdoptGame(dialog, lParam);
        ReplaceBoxTextRange(dialog, *game, 114, 115, 122);
        SetDlgItemInt(dialog, kHbLevelNumber, game->Session().levelNumber);
        SetDlgItemText(dialog, kHbLevelName,
                       FieldText(game->Session().level.name, sizeof game->Session().level.name));
        SetDlgItemInt(dialog, kHbMoves, game->board.moves);
        SetDlgItemInt(dialog, kHbShots, game->board.shots);
        // Must come before SetResultInitials, or the old score would be shown with the player's
        // initials from the settings in place of those stored with it.
        const std::string oldLine = OldScoreLine(game->Session().resultBuffer, LineTexts(*game));
        if (!oldLine.empty())
            SetDlgItemText(dialog, kHbOldScore, oldLine);
        std::string player;
        // Without a host, or when the setting cannot be read, the initials start out empty; clear
        // also drops anything a failed read left behind.
        if (!game->Host() ||
            !game->Host()->ReadSetting(Setting::Player, player, kPlayerSettingBuffer))
            player.clear();
        game->SetResultInitials(player);
        SetDlgItemText(dialog, kHbInitials, InitialsText(game->Session().resultBuffer));
        ShowGlobalScore(dialog, *game);
        // The initials field takes the keys at once, so the player can type
        // them without reaching for the mouse; Enter still confirms.
        SetDlgItemFocus(dialog, kHbInitials);
        // Returning 0 from WM_INITDIALOG keeps the focus set above; 1 would let the dialog manager
        // move it to the default control.
        return 0;
    }
    CZbox* game = GameOf(dialog);
    if (!game || message != WM_COMMAND)
        return 0;
    const int id = static_cast<int>(LowWord(wParam));
    // Both the button and Enter confirm. Other commands, Escape's IDCANCEL among them, return 0
    // and leave the box open.
    if (id != kHbOk && id != IDOK)
        return 0;
    const std::string typed = GetDlgItemText(dialog, kHbInitials, EntryLimit::kInitialsChars);
    ScoreRecord result = game->Session().resultBuffer;
    const bool initialsChanged =
        ConfirmHighScore(result, game->board.moves, game->board.shots, typed);
    game->ConfirmResult(result);
    // ConfirmHighScore returns false when the initials differ only in ASCII case, so the setting
    // is then not rewritten. The text written comes from the record, after the length limits, not
    // from the raw input.
    if (initialsChanged && game->Host())
        game->Host()->WriteSetting(Setting::Player, InitialsText(result));
    EndDialog(dialog, 1);
    return 1;
}

intptr_t HighScoreListProc(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_INITDIALOG) {
        CZbox* game = AdoptGame(dialog, lParam);
        ReplaceBoxTextRange(dialog, *game, 123, 124, 126);
        const Ref<Stream> levels =
            OpenDataFile(*game, game->Session().levelFilePath, DataFile::Level, dialog);
        const Ref<Stream> scores =
            levels ? OpenDataFile(*game, game->Session().solvedFilePath, DataFile::Score, dialog)
                   : Ref<Stream>();
        // No score file yet only means that no level was solved: the list
        // is empty but nothing failed, so the label names the level file.
        // A score file that is there but cannot be read keeps the error.
        const bool nothingSolvedYet =
            levels && !scores &&
            !game->Files().Exists(game->Session().solvedFilePath.c_str(), true, true);
        if (levels && (scores || nothingSolvedYet))
            SetDlgItemText(dialog, kHlFileName, FileNamePart(game->Session().levelFilePath));
        if (levels && scores) {
            FillColouredList(dialog, kScoreList, BuildHighScoreLines(*levels, *scores));
            // Rows count from 0 and levels from 1, and each level up to the end of the shorter
            // file has a row, so level 5 is row 4.
            SelectLine(dialog, kScoreList, game->Session().levelNumber - 1);
        } else {
            SetLastLineIndex(dialog, -1);
        }
        return 1;
    }
    CZbox* game = GameOf(dialog);
    if (!game)
        return 0;
    if (message == WM_VKEYTOITEM && lParam == kScoreList)
        return ColouredListKey(dialog, kScoreList, LowWord(wParam));
    if (message != WM_COMMAND)
        return 0;
    const int id = static_cast<int>(LowWord(wParam));
    if (id == kHlOk || id == IDCANCEL) {
        EndDialog(dialog, 0);
        return 1;
    }
    // Enter and a changed selection both act at once: the box goes to the selected level and
    // closes with 1, while the OK button and Escape close it with 0 and leave the level alone.
    if (id == IDOK || (id == kScoreList && HighWord(wParam) == LBN_SELCHANGE)) {
        GoToLevel(*game, SelectedLevelNumber(dialog, kScoreList));
        EndDialog(dialog, 1);
        return 1;
    }
    return 0;
}

intptr_t GlobalScoreListProc(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_INITDIALOG) {
        CZbox* game = AdoptGame(dialog, lParam);
        ReplaceBoxTextRange(dialog, *game, 127, 128, 133);
        SetDlgItemText(dialog, kGlFileName, FileNamePart(game->Session().globalScoresPath));
        // Has to precede FillGlobalList, which reads this state to choose the lines.
        SetShowsAll(dialog, true);
        FillGlobalList(dialog, *game);
        SelectLine(dialog, kScoreList, game->Session().levelNumber - 1);
        return 1;
    }
    CZbox* game = GameOf(dialog);
    if (!game)
        return 0;
    if (message == WM_VKEYTOITEM && lParam == kScoreList)
        return ColouredListKey(dialog, kScoreList, LowWord(wParam));
    if (message != WM_COMMAND)
        return 0;
    const int id = static_cast<int>(LowWord(wParam));
    switch (id) {
    case kGlOk:
    case IDCANCEL: EndDialog(dialog, 0); return 1;
    case kGlBeat:
        ListResetContent(dialog, kScoreList);
        // Flipped before the refill, because FillGlobalList reads the new state. The button then
        // names the mode the next press would bring: Beat while all are shown, All while only
        // beaten levels are.
        SetShowsAll(dialog, !ShowsAll(dialog));
        FillGlobalList(dialog, *game);
        if (ShowsAll(dialog)) {
            SetDlgItemText(dialog, kGlBeat, MessageTextOr(*game, Msg::BeatButton, "Beat"));
            SelectLine(dialog, kScoreList, game->Session().levelNumber - 1);
        } else {
            SetDlgItemText(dialog, kGlBeat, MessageTextOr(*game, Msg::AllButton, "All"));
            // In the filtered list row and level number no longer match: if only levels 3 and 9
            // are beaten, level 9 is row 1. So no row is preselected.
            ListSetCurSel(dialog, kScoreList, -1);
        }
        return 1;
    case kScoreList:
        if (HighWord(wParam) == LBN_SELCHANGE && LastLineIndex(dialog) > 0) {
            GoToLevel(*game, SelectedLevelNumber(dialog, kScoreList));
            EndDialog(dialog, 1);
        }
        return 1;
    default: return 0;
    }
}

// The game's address travels as the dialog parameter and AdoptGame takes it up in WM_INITDIALOG,
// so the game must outlive the modal box.
intptr_t RunNewHighScoreBox(CZbox& game)
{
    return DialogBoxParam(Box::NewHighScore.templateName, NewHighScoreProc,
                          reinterpret_cast<intptr_t>(&game));
}

intptr_t RunHighScoreList(CZbox& game)
{
    return DialogBoxParam(Box::HighScores.templateName, HighScoreListProc,
                          reinterpret_cast<intptr_t>(&game));
}

intptr_t RunGlobalScoreList(CZbox& game)
{
    return DialogBoxParam(Box::GlobalScores.templateName, GlobalScoreListProc,
                          reinterpret_cast<intptr_t>(&game));
}

}  // namespace ZbDialogs
