// The board as the level editor shows it, and test play of the edited level.
#include "game/CZbox.h"

#include <algorithm>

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
    solutionKeys_.clear();
    testPlayWon = false;
    drawing.crosshairCountdown = 0;
    board.replayPos = 0;
    board.tankWaiting = 0;
    keyLogLength = 0;
}

// ShowEditorBoard clears testPlay and running, so both are set after it; the other way round the
// test would not run.
void CZbox::StartTestPlay(const LevelRecord& record)
{
    ShowEditorBoard(record);
    testPlay = true;
    running = true;
    StartAttempt();
}

bool CZbox::TankShown() const
{
    // Test play counts the tank as shown in every case; while editing, the loaded level must hold
    // a tank start cell.
    if (!editing || testPlay)
        return true;
    return std::find(std::begin(level.board), std::end(level.board), uint8_t(ObjTankStart)) !=
           std::end(level.board);
}

void CZbox::StartSolutionWalk(const LevelRecord& record, std::string_view letters)
{
    StartTestPlay(record);
    solutionKeys_.clear();
    // KeyOfLetter gives 0 for an unknown letter, which is dropped: "UxR" becomes two keys, up and
    // right.
    for (char c : letters)
        if (const uint8_t key = KeyOfLetter(c))
            solutionKeys_.push_back(key);
}

bool CZbox::SolutionWalking() const
{
    // The walk holds while the keys played are a prefix of the solution: with solution U R, a log
    // of U passes and U L fails. The size checks come first because std::equal would otherwise
    // read past the end of either vector.
    if (!testPlay || solutionKeys_.empty() || keyLogLength < 0 ||
        size_t(keyLogLength) > solutionKeys_.size() || size_t(keyLogLength) > keyLog.size())
        return false;
    return std::equal(keyLog.begin(), keyLog.begin() + keyLogLength, solutionKeys_.begin());
}

bool CZbox::SolutionStep()
{
    if (!SolutionWalking() || size_t(keyLogLength) >= solutionKeys_.size())
        return false;
    const int32_t before = keyLogLength;
    AppendKey(solutionKeys_[size_t(keyLogLength)]);
    return keyLogLength > before;  // not when play has ended (the flag)
}

void CZbox::SolutionPlayRest()
{
    // This ends because each successful step lengthens the log, which SolutionStep bounds by the
    // solution's length; a refused key ends it too.
    while (SolutionStep()) {}
}

bool CZbox::SolutionBack()
{
    if (!SolutionWalking() || keyLogLength == 0)
        return false;
    // At the flag play has stopped; the line goes on from the step before.
    if (testPlayWon) {
        testPlayWon = false;
        running = true;
    }
    Undo();
    return true;
}

void CZbox::LeaveEditor()
{
    ClearClickQueue();
    StopAllMotion();
    running = false;
    editing = false;
    testPlay = false;
    testPlayWon = false;
    solutionKeys_.clear();
}

}  // namespace ZbGame
