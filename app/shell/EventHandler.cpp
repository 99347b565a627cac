#include "app/shell/EventHandler.h"

#include "app/shell/RecordingFlow.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUi.h"
#include "game/CZbox.h"
#include "game/Utf.h"

using namespace ZbGame;

namespace ZbApp {

EventHandler::EventHandler(ShellContext& context, RecordingFlow& recording)
    : ctx_(context), recording_(recording)
{
}

void EventHandler::Handle(int code)
{
    switch (code) {
    case GameEvent::Close: recording_.AskToSaveGameInProgress(); break;
    case GameEvent::NoFurtherLevel: ctx_.ui.RunDialog(Box::Win, ctx_.game); break;
    case GameEvent::LevelWon: ShowWinMoment(); break;
    case GameEvent::TankDestroyed:
        FlashTankCell();
        ctx_.game.ResolveDeath(
            [this] { return DeathChoiceFromBox(ctx_.ui.RunDialog(Box::Dead, ctx_.game)); });
        break;
    case GameEvent::NewBest: ctx_.ui.RunDialog(Box::NewHighScore, ctx_.game); break;
    case GameEvent::SaveRecording: recording_.Save(); break;
    default: break;
    }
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
    m.lines.push_back(ShownFieldText(game.Session().level.name, sizeof game.Session().level.name));
    m.lines.push_back(FormatTwoNumbers(texts.Get(ShellText::MovesShots), w.moves, w.shots));
    if (w.newBest)
        m.lines.push_back(texts.Get(ShellText::NewBest));
    const bool abovePar = w.hasPar && !w.parReached;
    if (w.parReached)
        m.lines.push_back(texts.Get(ShellText::ParReached));
    else if (abovePar)
        m.lines.push_back(FormatTwoNumbers(texts.Get(ShellText::Par), w.parMoves, w.parShots));
    if (abovePar)
        m.lines.push_back(texts.Get(ShellText::AbovePar));
    ctx_.ui.Linger(abovePar ? kTryAgainMomentSeconds : kWinMomentSeconds);
    // R ends the moment of a win above par by trying the level again.
    if (abovePar && ctx_.ui.LingerEndKey() == 'R')
        game.RetryAfterWin();
    m = {};
}

// The tank's cell flashes red before the death box, so the cause is seen.
// A fast replay dies silently and shows nothing.
void EventHandler::FlashTankCell()
{
    CZbox& game = ctx_.game;
    if (game.Session().fastReplay)
        return;
    Moment& m = ctx_.moment;
    m = {};
    m.kind = Moment::Kind::Death;
    m.cellX = game.board.tankX;
    m.cellY = game.board.tankY;
    ctx_.ui.Linger(kDeathFlashSeconds);
    m = {};
}

}  // namespace ZbApp
