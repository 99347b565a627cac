// The board as the level editor shows it, and test play of the edited level.
#include "game/CZbox.h"

namespace ZbGame {

void CZbox::ShowEditorBoard(const LevelRecord& record)
{
    level = record;
    LoadBoardFromLevel();
    ClearClickQueue();
    StopAllMotion();
    running = false;
    options.quickHelp = false;
    editing = true;
    testPlay = false;
    testPlayWon = false;
    drawing.crosshairCountdown = 0;
    board.replayPos = 0;
    board.tankWaiting = 0;
    keyLogLength = 0;
}

void CZbox::StartTestPlay(const LevelRecord& record)
{
    ShowEditorBoard(record);
    testPlay = true;
    running = true;
    StartAttempt();
}

void CZbox::LeaveEditor()
{
    ClearClickQueue();
    StopAllMotion();
    running = false;
    editing = false;
    testPlay = false;
    testPlayWon = false;
}

}  // namespace ZbGame
