// Anti-tanks and the end of a level: the line-of-fire check, the cell
// under the tank, the win sequence and the score-file update.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "framework/core/TestEvents.h"
#include "game/CZbox.h"
#include "game/FileFailureText.h"
#include "game/GameFiles.h"
#include "game/ObjectTables.h"
#include "game/format/FileLimits.h"
#include "game/format/ScoreFormat.h"

namespace ZbGame {

using namespace Orbwright::Win32;

void CZbox::CheckAntiTanks()
{
    // Only a live game fires, or a fast replay that still has keys to carry
    // out: a destroyed tank must not draw fire again.
    const bool live =
        running ||
        (fastReplay && board.replayPos < static_cast<uint32_t>(std::max(keyLogLength, 0)));
    if (!live || beam.active)
        return;
    const int tx = board.tankX, ty = board.tankY;
    if (!OnBoard(tx, ty))
        return;

    struct Look {
        int dx, dy;
        uint8_t gun;
        int fireDir;
    };
    static constexpr Look kLooks[4] = {
        {1, 0, ObjAntiLeft, DirLeft},
        {-1, 0, ObjAntiRight, DirRight},
        {0, 1, ObjAntiUp, DirUp},
        {0, -1, ObjAntiDown, DirDown},
    };
    for (const Look& look : kLooks) {
        int x = tx, y = ty;
        while (OnBoard(x, y) && IsEnterableCode(Object(x, y))) {
            x += look.dx;
            y += look.dy;
        }
        if (!OnBoard(x, y) || (x == tx && y == ty))
            continue;
        if (Object(x, y) == look.gun) {
            StartBeam(x, y, look.fireDir, false);
            return;
        }
    }
}

void CZbox::CheckTankCell()
{
    movedByForce = false;
    if (!OnBoard(board.tankX, board.tankY))
        return;
    const uint8_t c = Object(board.tankX, board.tankY);
    if (c == ObjFlag) {
        if (running)
            WinSequence();
    } else if (c == ObjWater) {
        TankDestroyed();
    } else if (c >= ObjMoverUp && c <= ObjMoverLeft) {
        ApplyTankMover();
    }
}

void CZbox::WinSequence()
{
    ClearClickQueue();
    running = false;
    if (Orbwright::TestEvents::Enabled())
        Orbwright::TestEvents::Write("level-won " + std::to_string(board.moves) + " " +
                                     std::to_string(board.shots));
    const bool replayedAtOnce = fastReplay;
    fastReplay = false;
    PlayGameSound(Snd::EndLevel);
    if (testPlay) {
        testPlayWon = true;
        return;
    }
    if (playback) {
        // The level ends here, as written for a playback: no result, no
        // next level. The playback has nothing left to play.
        playbackReachedFlag = true;
        H().SendPlaybackDialogCommand(Command::PlaybackProgress);
        return;
    }
    retryAfterWin = false;
    if (!replayedAtOnce)
        H().RaiseEvent(GameEvent::LevelWon);
    if (recording)
        H().RaiseEvent(GameEvent::SaveRecording);
    RecordResult();
    if (retryAfterWin) {
        retryAfterWin = false;
        if (JumpToLevel(levelNumber))
            return;
    }
    LoadNextLevel(false, false);
}

namespace {

// Moves 0 means no result is stored.
bool ReadScore(Orbwright::FileSystem& files, const std::string& path, int64_t level,
               ScoreRecord& out)
{
    out = {};
    if (level < 1)
        return false;
    StreamRef file(files.Open(path.c_str(), false));
    if (!file)
        return false;
    uint8_t bytes[kScoreRecordSize] = {};
    if (ReadAt(file.get(), (level - 1) * int64_t(sizeof bytes), bytes, sizeof bytes) < 4)
        return false;
    out = DecodeScoreRecord(bytes);  // missing bytes arrive as 0
    return out.moves != 0;
}

}  // namespace

void CZbox::RecordResult()
{
    const int64_t L = levelNumber;
    if (L < 1)
        return;
    constexpr size_t kSize = kScoreRecordSize;
    const size_t at = size_t(L - 1) * kSize;

    // A score file past the limit, or one that is no file, is left alone.
    const std::string refusal = CheckDataFile(Files(), solvedFilePath, DataFile::Score);
    if (!refusal.empty()) {
        if (!resultFailureTold) {
            resultFailureTold = true;
            H().ShowMessageBox(
                FileRefusalText(messages, Msg::ScoreFileRefused, solvedFilePath, refusal),
                messages.Get(Msg::ErrorCaption), MB_OK | MB_ICONERROR);
        }
        return;
    }

    // Only this level's record is read before the box.
    ScoreRecord stored{};
    ReadScore(Files(), solvedFilePath, L, stored);
    resultBuffer = stored;
    if (!BeatsRecord(board.moves, board.shots, resultBuffer))
        return;
    H().RaiseEvent(GameEvent::NewBest);

    // Another copy of the game may have stored results while the box was
    // open: the file is read again under its lock, only this level's record
    // changes, and the file is replaced whole, so a full disk or a killed
    // game never leaves a torn or emptied file.
    const ScoreRecord mine = resultBuffer;
    const int error = Files().Update(
        solvedFilePath.c_str(), kMaxScoreFileBytes, [&](std::vector<uint8_t>& bytes) {
            // Pad with empty records up to this level's; a partial record
            // at the end is overwritten.
            if (bytes.size() < at + kSize) {
                bytes.resize(std::min(bytes.size() / kSize * kSize, at));
                bytes.resize(at + kSize, 0);
            }
            // A better result stored meanwhile stays.
            if (!BeatsRecord(board.moves, board.shots, DecodeScoreRecord(bytes.data() + at)))
                return false;
            EncodeScoreRecord(mine, bytes.data() + at);
            return true;
        });
    if (error == 0 || resultFailureTold)
        return;
    resultFailureTold = true;
    H().ShowMessageBox(FileFailureText(messages, Msg::ResultNotStored, solvedFilePath, error),
                       messages.Get(Msg::ErrorCaption), MB_OK | MB_ICONERROR);
}

WinSummary CZbox::SummariseWin()
{
    WinSummary w;
    w.moves = board.moves;
    w.shots = board.shots;
    ScoreRecord own{}, global{};
    w.newBest = !ReadScore(Files(), solvedFilePath, levelNumber, own) ||
                BetterResult(w.moves, w.shots, own.moves, own.shots);
    w.hasPar = ReadScore(Files(), globalScoresPath, levelNumber, global);
    if (w.hasPar) {
        w.parMoves = global.moves;
        w.parShots = global.shots;
        w.parReached = !BetterResult(global.moves, global.shots, w.moves, w.shots);
    }
    return w;
}

DeathChoice DeathChoiceFromBox(intptr_t result)
{
    if (result == DeadBox::UndoLastMove)
        return DeathChoice::UndoLastMove;
    if (result == DeadBox::Restart || result == IDCANCEL)
        return DeathChoice::Restart;
    return DeathChoice::NoBox;
}

void CZbox::ResolveDeath(const std::function<DeathChoice()>& ask)
{
    ClearClickQueue();
    running = false;
    if (fastReplay) {
        // Death while a loaded recording is carried out at once: the rest of
        // the recording is dropped, silently.
        keyLogLength = static_cast<int32_t>(board.replayPos);
        return;
    }
    PlayGameSound(Snd::Die);
    const DeathChoice choice = ask ? ask() : DeathChoice::NoBox;
    switch (choice) {
    case DeathChoice::UndoLastMove:
        if (host_)
            host_->IssueCommand(Command::Undo);
        ClearClickQueue();
        running = true;
        break;
    case DeathChoice::Restart:
        Undo();
        if (host_)
            host_->IssueCommand(Command::Restart);
        break;
    case DeathChoice::NoBox: break;
    }
}

}  // namespace ZbGame
