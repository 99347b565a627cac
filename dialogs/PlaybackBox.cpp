// The playback control box (PLAYBOX), modeless while a playback runs.
#include "dialogs/DialogBoxes.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/Utf8Text.h"
#include "framework/io/Application.h"
#include "framework/ui/UiHost.h"
#include "game/CZbox.h"

#include <algorithm>
#include <string>

using namespace ZbGame;

namespace ZbDialogs {

using namespace Orbwright;
using namespace Orbwright::Win32;

namespace {

// The three speed buttons are 141, 142 and 143. The middle one has no name and is written as kFast
// + 1.
constexpr int kClose = 138, kPlay = 139, kReset = 140, kFast = 141, kStep = 143, kSpeedGroup = 146,
              kStepCount = 103, kStepTotal = 104;

std::string HeaderText(const char* field, size_t size)
{
    return FieldText(field, size);
}

// The step counter follows the keys carried out, the button its state.
void ShowPlaybackState(HDLG dialog, const CZbox& game)
{
    SetDlgItemInt(dialog, kStepCount, static_cast<long>(game.board.replayPos));
    SetDlgItemText(dialog, kPlay,
                   game.Session().playing && game.PlaybackKeysLeft()
                       ? MessageTextOr(game, Msg::PauseButton, "&Pause")
                       : MessageTextOr(game, Msg::PlayButton, "&Play"));
}

void ClosePlayback(HDLG dialog, CZbox& game)
{
    if (game.PlaybackOffersTakeOver()) {
        const int answer = MessageBox(dialog, game.Messages().Utf8(Msg::ContinueRecording),
                                      "Zentrobox", MB_YESNO | MB_ICONQUESTION);
        if (answer == IDYES)
            game.TakeOverRecording();
    }
    game.StopPlayback();
    EndDialog(dialog, 1);
}

}  // namespace

intptr_t PlaybackBoxProc(HDLG dialog, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WM_INITDIALOG) {
        CZbox* game = AdoptGame(dialog, lParam);
        ReplaceBoxTextRange(dialog, *game, 137, 138, 146);
        const std::string levelName =
            HeaderText(game->Session().level.name, sizeof game->Session().level.name);
        const std::string recordedName = HeaderText(game->Session().loadedHeader.levelName,
                                                    sizeof game->Session().loadedHeader.levelName);
        // The player was asked before the recorded level was loaded
        // (ReadPlaybackQuestion). A box opened over another level plays
        // nothing: playback mode ends with it, so the game takes keys again.
        if (levelName != recordedName) {
            game->StopPlayback();
            EndDialog(dialog, 1);
            return 1;
        }
        SetDlgItemInt(dialog, kStepTotal, game->Session().loadedHeader.keyCount);
        ShowPlaybackState(dialog, *game);
        if (game->Session().speed >= 1 && game->Session().speed <= 3)
            CheckRadioButton(dialog, kFast, kStep, kFast + game->Session().speed - 1);
        if (UiHost* host = GetUiHost()) {
            // Over the control panel, at the window's right edge: the status
            // lines below the panel (the playback step among them) stay in
            // view at every size, and the box covers no more of the board
            // than its width beyond the panel's column (the outer wall).
            const DialogRect owner = host->GetMainWindowRect();
            DialogRect box;
            if (GetWindowRect(dialog, &box))
                SetWindowPos(dialog, owner.x + std::max(0, owner.width - box.width),
                             owner.y + game->Layout().boardTop * 96 / GetDpiY());
        }
        return 1;
    }
    if (message == WM_DESTROY) {
        EnableMainWindow(true);
        return 0;
    }
    CZbox* game = GameOf(dialog);
    if (!game || message != WM_COMMAND)
        return 0;
    const int id = static_cast<int>(LowWord(wParam));
    switch (id) {
    case kPlay:
        game->TogglePlaying();
        ShowPlaybackState(dialog, *game);
        return 1;
    case Command::PlaybackProgress: ShowPlaybackState(dialog, *game); return 1;
    case kReset:
        SetDlgItemText(dialog, kPlay, MessageTextOr(*game, Msg::PlayButton, "&Play"));
        SetDlgItemText(dialog, kStepCount, "0");
        game->RewindPlayback();
        return 1;
    case kFast:
    case kFast + 1:
    case kStep: game->SetPlaybackSpeed(id - kFast + 1); return 1;
    case kClose:
    case IDOK:
    case IDCANCEL:  // Escape and the box's own close button close it too
    case kSpeedGroup: ClosePlayback(dialog, *game); return 1;
    default: return 0;
    }
}

HDLG OpenPlaybackBox(CZbox& game)
{
    HDLG box = CreateDialogParam(Box::Playback.templateName, PlaybackBoxProc,
                                 reinterpret_cast<intptr_t>(&game));
    if (!box)
        return nullptr;
    // A box that ended while opening (another level, or the question
    // cancelled) leaves the main window as it was.
    if (!IsWindow(box))
        return box;
    EnableMainWindow(false);
    return box;
}

}  // namespace ZbDialogs
