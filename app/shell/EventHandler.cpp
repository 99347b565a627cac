#include "app/shell/EventHandler.h"

#include "app/shell/CommandHandler.h"
#include "app/shell/FileDialogs.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUi.h"
#include "framework/core/Utf.h"
#include "framework/ui/UiConstants.h"
#include "game/CZbox.h"

using namespace Orbwright::Win32;

EventHandler::EventHandler(ShellContext& context, CommandHandler& commands)
    : ctx_(context), commands_(commands)
{
}

void EventHandler::Handle(int code)
{
    switch (code) {
    case ShellEvent::Close: commands_.AskToSaveGameInProgress(); break;
    case ShellEvent::NoFurtherLevel: ctx_.ui.RunDialog("WinBox", ctx_.game); break;
    case ShellEvent::TankDestroyed:
        ctx_.game.ResolveDeath(
            [this] { return DeathChoiceFromBox(ctx_.ui.RunDialog("DeadBox", ctx_.game)); });
        break;
    case ShellEvent::NewBest: ctx_.ui.RunDialog("HighBox", ctx_.game); break;
    case ShellEvent::SaveRecording: SaveRecording(); break;
    default: break;
    }
}

void EventHandler::SaveRecording()
{
    CZbox& game = ctx_.game;
    if (game.outgoingHeader.author[0] == '\0')
        ctx_.ui.RunDialog("RecBox", game);
    game.PrepareRecordingSave();
    const FileRequest request = FileDialogs::PlaybackSaveRequest(
        Orbwright::Utf16ToUtf8(game.messages.Get(ShellMsg::SavePlaybackFile)), game.recordingPath,
        game.levelFilePath, ctx_.rootFolder);
    std::string path;
    if (!FileDialogs::Choose(ctx_.ui, request, path))
        return;  // nothing saved; recording goes on and can be saved later
    game.SaveRecordingAs(path);
}
