#include "app/shell/EventHandler.h"

#include "app/shell/CommandHandler.h"
#include "app/shell/FileDialogs.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUi.h"
#include "framework/core/Utf.h"
#include "framework/ui/UiConstants.h"
#include "game/CZbox.h"
#include "game/Utf.h"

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
    case ShellEvent::LevelWon: ShowWinMoment(); break;
    case ShellEvent::TankDestroyed:
        FlashTankCell();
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

// The moment after a win: the level, the result, and how it compares with
// the player's best and the par, before the win flow's boxes.
void EventHandler::ShowWinMoment()
{
    CZbox& game = ctx_.game;
    const WinSummary w = game.SummariseWin();
    const ShellTexts& texts = ctx_.texts;
    Moment& m = ctx_.moment;
    m = {};
    m.kind = Moment::Kind::Win;
    m.lines.push_back(texts.Get(ShellText::LevelComplete));
    // As valid UTF-8 whatever the level file holds.
    m.lines.push_back(Orbwright::Utf16ToUtf8(
        Orbwright::Utf8ToUtf16(FieldText(game.level.name, sizeof game.level.name))));
    m.lines.push_back(FormatTwoNumbers(texts.Get(ShellText::MovesShots), w.moves, w.shots));
    if (w.newBest)
        m.lines.push_back(texts.Get(ShellText::NewBest));
    if (w.parReached)
        m.lines.push_back(texts.Get(ShellText::ParReached));
    else if (w.hasPar)
        m.lines.push_back(FormatTwoNumbers(texts.Get(ShellText::Par), w.parMoves, w.parShots));
    ctx_.ui.Linger(kWinMomentSeconds);
    m = {};
}

// The tank's cell flashes red before the death box, so the cause is seen.
// A fast replay dies silently and shows nothing.
void EventHandler::FlashTankCell()
{
    CZbox& game = ctx_.game;
    if (game.fastReplay)
        return;
    Moment& m = ctx_.moment;
    m = {};
    m.kind = Moment::Kind::Death;
    m.cellX = game.board.tankX;
    m.cellY = game.board.tankY;
    ctx_.ui.Linger(kDeathFlashSeconds);
    m = {};
}
