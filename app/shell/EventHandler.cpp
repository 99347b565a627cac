#include "app/shell/EventHandler.h"

#include "app/shell/CommandHandler.h"
#include "app/shell/FileDialogs.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUi.h"
#include "framework/core/Utf.h"
#include "framework/ui/UiConstants.h"
#include "game/CZbox.h"

using namespace Orbwright::Win32;

namespace {
constexpr int kDieSound = 7;
}

EventHandler::EventHandler(ShellContext& context, CommandHandler& commands)
    : ctx_(context), commands_(commands)
{
}

void EventHandler::Handle(int code)
{
    switch (code) {
    case ShellEvent::Close: commands_.AskToSaveGameInProgress(); break;
    case ShellEvent::NoFurtherLevel: ctx_.ui.RunDialog("WinBox", ctx_.game); break;
    case ShellEvent::TankDestroyed: TankDestroyed(); break;
    case ShellEvent::NewBest: ctx_.ui.RunDialog("HighBox", ctx_.game); break;
    case ShellEvent::SaveRecording: SaveRecording(); break;
    default: break;
    }
}

void EventHandler::TankDestroyed()
{
    CZbox& game = ctx_.game;
    game.ClearClickQueue();
    game.running = false;
    if (game.fastReplay) {
        // Death while a loaded recording is carried out at once: the rest of
        // the recording is dropped, silently.
        game.keyLogLength = static_cast<int32_t>(game.board.replayPos);
        return;
    }
    game.PlayGameSound(kDieSound);
    const intptr_t result = ctx_.ui.RunDialog("DeadBox", game);
    if (result == DeadBox::UndoLastMove) {
        commands_.Run(Command::Undo);
        game.ClearClickQueue();
        game.running = true;
    } else if (result == DeadBox::Restart || result == IDCANCEL) {
        game.Undo();
        commands_.Run(Command::Restart);
    }
    // Any other result (a box that could not be made included): the game
    // stays stopped.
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
