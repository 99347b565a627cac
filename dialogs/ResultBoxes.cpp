// The win box (WINBOX), the death box (DEADBOX), the About box (ABOUTBOX)
// and the recorder's name box (RECBOX).
#include "dialogs/BoxPlacement.h"
#include "dialogs/DialogBoxes.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/EntryLimits.h"
#include "dialogs/LevelLines.h"
#include "dialogs/ResultBoxText.h"
#include "game/format/ScoreFormat.h"
#include "dialogs/Utf8Text.h"
#include "framework/core/ShippedFiles.h"
#include "framework/core/Utf.h"
#include "framework/io/Application.h"
#include "framework/io/Stream.h"
#include "framework/ui/UiHost.h"
#include "game/CZbox.h"
#include "game/LineOfFire.h"
#include "resources/EmbeddedResources.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace ZbGame;

namespace ZbDialogs {

using namespace Orbwright;
using namespace Orbwright::Win32;

namespace {

// Ids from 801 on are used again in the other boxes below with other meanings; each set goes only
// with its own dialog.
constexpr int kWinOk = 107, kWinFileName = 110, kWinCompleted = 801, kWinDifficulty = 802,
              kWinAbout = 803;
constexpr int kAboutOk = 58, kAboutTitle = 801, kAboutVersion = 802, kAboutText = 804;
constexpr int kRecName = 101, kRecOk = 136;
// The last of these is a message number for the caption, not a control id like the two before it.
constexpr int kRevisionsText = 801, kRevisionsOk = 58, kRevisionsCaption = Msg::RevisionsCaption;

// The About text built into the program (UTF-8, CR LF line breaks).
std::string EmbeddedAboutText()
{
    const auto bytes = Orbwright::FindEmbeddedResource("ABOUT");
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Collects messages 153 to 166 in order. AboutText looks at the first one to choose between them
// and the built-in text, so a translation that leaves 153 empty gets the built-in text even if
// later entries are filled.
std::string AboutTextOf(const CZbox& game)
{
    std::vector<std::string> entries;
    for (int n = 153; n <= 166; ++n)
        entries.push_back(game.Messages().Utf8(n));
    return AboutText(entries, BuiltInAboutText());
}

// Fills in the solved count and the difficulty line. Without a score file both controls keep the
// text they had.
void ShowCompletion(HDLG dialog, CZbox& game)
{
    const Ref<Stream> scores =
        OpenDataFile(game, game.Session().solvedFilePath, DataFile::Score, nullptr);
    if (!scores)
        return;
    int levels = 0;
    // The number of levels comes from the file size alone, so a partial last record does not
    // count. The limit is applied before the cast to keep a huge file from overflowing int, and a
    // level file that does not open counts as 0 levels.
    if (const Ref<Stream> levelFile =
            OpenDataFile(game, game.Session().levelFilePath, DataFile::Level, nullptr))
        levels = static_cast<int>(
            std::min<uint64_t>(levelFile->GetSize() / kLevelRecordSize, INT32_MAX));
    const int solved = CountSolvedRecords(*scores, levels);
    SetDlgItemText(dialog, kWinCompleted,
                   CompletedLine(game.Messages().Utf8(Msg::CompletedCount), solved, levels));
    const std::string difficulty = DifficultySetLine(game.Messages().Utf8(Msg::DifficultySetLabel),
                                                     game.Options().difficultyMask,
                                                     game.Messages().Utf8(Msg::DifficultyLetters));
    // The line is empty when all five difficulties are chosen; the control is then left alone.
    if (!difficulty.empty())
        SetDlgItemText(dialog, kWinDifficulty, difficulty);
}

}  // namespace

const std::string& BuiltInAboutText()
{
    // The resource is copied once, at the first call, and the string lives until the program ends,
    // so callers may keep the reference.
    static const std::string embedded = EmbeddedAboutText();
    return embedded;
}

intptr_t WinBoxProc(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_INITDIALOG) {
        CZbox* game = AdoptGame(dialog, lParam);
        ReplaceBoxTextRange(dialog, *game, -1, 107, 110);
        SetDialogColors(dialog, Rgb(255, 255, 0), Rgb(0, 0, 0));
        SetDlgItemText(dialog, kWinAbout, AboutTextOf(*game));
        SetDlgItemText(dialog, kWinFileName, FileNamePart(game->Session().levelFilePath));
        ShowCompletion(dialog, *game);
        // Returning 0 after setting the focus keeps the dialog manager from moving it to the first
        // control; with 1 this call would be undone.
        SetDlgItemFocus(dialog, kWinOk);
        return 0;
    }
    if (message == WM_COMMAND) {
        const int id = static_cast<int>(LowWord(wParam));
        if (id == kWinOk || id == IDOK) {
            EndDialog(dialog, 1);
            return 1;
        }
    }
    return 0;
}

// The death box goes where it hides neither the wreck nor the line of
// fire: first the tank's cell, then where the shot came from, then the
// run between them, then as little of the board as it can.
void PlaceDeadBox(HDLG dialog, const CZbox& game)
{
    UiHost* host = GetUiHost();
    DialogRect box;
    // Without a host or a known box size there is nothing to compute from, and the box stays where
    // it was created.
    if (!host || !GetWindowRect(dialog, &box))
        return;
    const DialogRect owner = host->GetMainWindowRect();
    const int bar = host->GetMenuBarHeight();
    const BoardLayout& l = game.Layout();
    const int dx = GetDpiX(), dy = GetDpiY();
    // Turns a block of cells, last row and column included, into an area in units of 96 per inch.
    // With 32-pixel tiles, boardLeft 0 and 192 dpi, column 2 runs from 64 * 96 / 192 = 32 to 48.
    // Both edges are scaled and then subtracted, so neighbouring cells share an edge despite
    // rounding. The menu bar height is added after scaling.
    const auto cells = [&](int left, int top, int right, int bottom) {
        const int x0 = (l.boardLeft + left * l.tileWidth) * 96 / dx;
        const int y0 = bar + (l.boardTop + top * l.tileHeight) * 96 / dy;
        const int x1 = (l.boardLeft + (right + 1) * l.tileWidth) * 96 / dx;
        const int y1 = bar + (l.boardTop + (bottom + 1) * l.tileHeight) * 96 / dy;
        return Area{x0, y0, x1 - x0, y1 - y0};
    };
    const CellSpan tank = TankCell(game);
    const CellSpan fire = DeathCauseCells(game);
    // The far end of the line of fire: the gun, mirror or block it left.
    const int farX = fire.left < tank.left ? fire.left : fire.right;
    const int farY = fire.top < tank.top ? fire.top : fire.bottom;
    // The room for the box starts below the menu bar, so the bar's height is added to the top and
    // taken off the height.
    const Area window{owner.x, owner.y + bar, owner.width, owner.height - bar};
    const Area at = PlaceClearOf(window, box.width, box.height,
                                 {cells(tank.left, tank.top, tank.right, tank.bottom),
                                  cells(farX, farY, farX, farY),
                                  cells(fire.left, fire.top, fire.right, fire.bottom),
                                  cells(0, 0, kBoardSize - 1, kBoardSize - 1)});
    SetWindowPos(dialog, at.x, at.y);
}

intptr_t DeadBoxProc(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_INITDIALOG) {
        CZbox* game = AdoptGame(dialog, lParam);
        ReplaceBoxTextRange(dialog, *game, -1, 61, 63);
        PlaceDeadBox(dialog, *game);
        return 1;
    }
    CZbox* game = GameOf(dialog);
    if (!game || message != WM_COMMAND)
        return 0;
    // No command is filtered out: Escape arrives as IDCANCEL and ends the box with 2 once more
    // than one key has been carried out, and with Restart before that.
    EndDialog(dialog, DeadBoxResult(static_cast<int>(LowWord(wParam)), game->board.replayPos));
    return 1;
}

intptr_t AboutBoxProc(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_INITDIALOG) {
        CZbox* game = AdoptGame(dialog, lParam);
        ReplaceBoxTextRange(dialog, *game, 57, 58, 60);
        SetDlgItemText(dialog, kAboutTitle, "Zentrobox");
        SetDlgItemText(dialog, kAboutVersion, ZB_VERSION);
        SetDlgItemText(dialog, kAboutText, AboutTextOf(*game));
        return 1;
    }
    if (message == WM_COMMAND && LowWord(wParam) == kAboutOk) {
        EndDialog(dialog, 1);
        return 1;
    }
    return 0;
}

// The shipped change log, or the "no data" text when it cannot be read.
std::string RevisionsText(const CZbox& game)
{
    std::string text;
    const std::string path = FindShippedDocument("NEWS");
    // A document that is not found and one that cannot be read are treated alike: the translated
    // message is shown, or the English text if that message is empty.
    if (path.empty() || !ReadSmallTextFile(path, text)) {
        const std::string none = Utf16ToUtf8(game.Messages().Get(Msg::NoData));
        return none.empty() ? "- No Data -" : none;
    }
    // As valid UTF-8 whatever the file holds. The box wraps the lines
    // itself: a line indented under an item goes on with the item.
    text = Utf16ToUtf8(Utf8ToUtf16(text));
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Dropping the CR makes files with CR LF and with plain LF give the same text; the breaks
        // are put back as CR LF below.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A continuation needs two leading spaces and something after them. A line of spaces alone
        // is kept as a line of its own.
        const bool continues =
            line.rfind("  ", 0) == 0 && line.find_first_not_of(' ') != std::string::npos;
        // "- Item" followed by "  more" becomes "- Item more": the indent shrinks to one space. An
        // indented line at the very start has nothing to join and is kept as it stands.
        if (continues && !out.empty())
            out.append(" ").append(line, line.find_first_not_of(' '));
        else
            out += (out.empty() ? "" : "\r\n") + line;
        start = end + 1;
    }
    return out;
}

intptr_t RevisionsBoxProc(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_INITDIALOG) {
        CZbox* game = AdoptGame(dialog, lParam);
        ReplaceBoxTexts(dialog, *game, kRevisionsCaption, {kRevisionsOk});
        SetDlgItemText(dialog, kRevisionsText, RevisionsText(*game));
        // As in the win box, the focus is set here and 0 is returned so that it stays on the
        // button.
        SetDlgItemFocus(dialog, kRevisionsOk);
        return 0;
    }
    if (message == WM_COMMAND && (LowWord(wParam) == kRevisionsOk || LowWord(wParam) == IDCANCEL)) {
        EndDialog(dialog, 1);
        return 1;
    }
    return 0;
}

// Offers the name kept in the settings and takes the edited one on OK. Other commands are left
// unhandled, so within this procedure OK is the one way to end the box.
intptr_t RecorderBoxProc(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    CZbox* game = nullptr;
    if (message == WM_INITDIALOG) {
        game = AdoptGame(dialog, lParam);
        ReplaceBoxTexts(dialog, *game, 134, {135, 136});
        std::string name;
        // No host or no stored setting means an empty name; clearing also drops anything a failed
        // read may have put into the string.
        if (!game->Host() ||
            !game->Host()->ReadSetting(Setting::RecordAuthor, name, EntryLimit::kRecorderBytes + 1))
            name.clear();
        // The read is given one more than the byte limit, so the name is cut to the limit before
        // it is used.
        name = CutUtf8(name, EntryLimit::kRecorderBytes);
        // The stored name becomes the recording's author as soon as the box opens, before OK is
        // pressed.
        game->SetRecordingAuthor(name);
        SetDlgItemText(dialog, kRecName, name);
        SetDlgItemFocus(dialog, kRecName);
        return 0;
    }
    game = GameOf(dialog);
    if (!game || message != WM_COMMAND)
        return 0;
    const int id = static_cast<int>(LowWord(wParam));
    if (id != kRecOk && id != IDOK)
        return 0;
    // The edit's limit counts characters, while RecorderName also applies the byte limit, so a
    // name with many accented letters may come out shorter than typed. An empty name is accepted.
    const std::string name =
        RecorderName(GetDlgItemText(dialog, kRecName, EntryLimit::kRecorderChars));
    // The game gets the name even without a host; the setting is then simply not written for the
    // next time.
    game->SetRecordingAuthor(name);
    if (game->Host())
        game->Host()->WriteSetting(Setting::RecordAuthor, name);
    EndDialog(dialog, 1);
    return 1;
}

intptr_t RunRecorderBox(CZbox& game)
{
    return DialogBoxParam(Box::Recorder.templateName, RecorderBoxProc,
                          reinterpret_cast<intptr_t>(&game));
}

// The game's address travels as the dialog parameter and the procedure picks it up in
// WM_INITDIALOG. The call returns only when the box has ended, so the reference stays valid
// throughout; the other Run functions work the same way.
intptr_t RunWinBox(CZbox& game)
{
    return DialogBoxParam(Box::Win.templateName, WinBoxProc, reinterpret_cast<intptr_t>(&game));
}

// The result is the chosen command's number, or DeadBox::Restart when at most one key had been
// carried out.
intptr_t RunDeadBox(CZbox& game)
{
    return DialogBoxParam(Box::Dead.templateName, DeadBoxProc, reinterpret_cast<intptr_t>(&game));
}

intptr_t RunRevisionsBox(CZbox& game)
{
    return DialogBoxParam(Box::Revisions.templateName, RevisionsBoxProc,
                          reinterpret_cast<intptr_t>(&game));
}

intptr_t RunAboutBox(CZbox& game)
{
    return DialogBoxParam(Box::About.templateName, AboutBoxProc, reinterpret_cast<intptr_t>(&game));
}

}  // namespace ZbDialogs
