/*
 * Runs the dialogs around saving a recording: the recorder box if needed, then the file chooser,
 * then the write by the game. The question about a game in progress leads into the same Save.
 */
#include "app/shell/RecordingFlow.h"

#include "app/shell/CommandHandler.h"
#include "app/shell/FileDialogs.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUi.h"
#include "framework/core/Utf.h"
#include "framework/ui/UiConstants.h"
#include "game/CZbox.h"

using namespace ZbGame;

namespace ZbApp {

using namespace Orbwright::Win32;

RecordingFlow::RecordingFlow(ShellContext& context) : ctx_(context) {}

void RecordingFlow::Save()
{
    CZbox& game = ctx_.game;
    // The box's result is not looked at: the save goes on to the file chooser whether or not a
    // name was entered.
    if (game.Session().outgoingHeader.author[0] == '\0')
        ctx_.ui.RunDialog(Box::Recorder, game);
    game.PrepareRecordingSave();
    const FileRequest request = FileDialogs::PlaybackSaveRequest(
        game.Messages(), game.Messages().Utf8(Msg::SavePlaybackFile), game.Session().recordingPath,
        game.Session().levelFilePath, ctx_.rootFolder);
    std::string path;
    if (!FileDialogs::Choose(ctx_.ui, request, path))
        return;  // nothing saved; recording goes on and can be saved later
    game.SaveRecordingAs(path);
}

void RecordingFlow::AskToSaveGameInProgress()
{
    CZbox& game = ctx_.game;
    if (!game.GameInProgressQuestionApplies())
        return;
    const int answer = ctx_.ui.MessageBox(game.Messages().Utf8(Msg::GameInProgressText),
                                          game.Messages().Utf8(Msg::GameInProgressCaption),
                                          MB_YESNO | MB_ICONQUESTION);
    // The caller gets no answer back: No, and a chooser cancelled after Yes, both simply return
    // with nothing saved.
    if (answer == IDYES)
        Save();
}

}  // namespace ZbApp
