// The level file and the level sequence: derived file names, loading the
// next level (with the difficulty filter and skipping of solved levels),
// previous level, remembered level, jumps and the ring of levels played.
#include <climits>
#include <cstring>

#include "framework/core/TestEvents.h"
#include "framework/io/FileGroup.h"
#include "game/CZbox.h"
#include "game/FileFailureText.h"
#include "game/GameFiles.h"
#include "game/StaleFiles.h"
#include "game/format/FileLimits.h"
#include "game/format/LevelFormat.h"
#include "game/format/LittleEndian.h"
#include "game/format/ScoreFormat.h"

namespace ZbGame {

using namespace Orbwright::Win32;

namespace {

// The moves field of the score record at `index`; 0 when nothing is there.
uint16_t SolvedMoves(Orbwright::Stream* solved, int64_t index)
{
    uint8_t rec[kScoreRecordSize] = {};
    const size_t got = ReadAt(solved, index * int64_t(kScoreRecordSize), rec, sizeof rec);
    // The moves field takes two bytes. A shorter read, as past the end or without a score file,
    // counts as unsolved.
    if (got < 2)
        return 0;
    return ReadU16LE(rec);
}

// Callers subtract 1 in 64 bits first, since INT_MIN - 1 would overflow an int. The clamped
// negative number then fails as unreadable in LoadNextLevel.
int32_t ClampToLevelNumber(int64_t v)
{
    if (v < INT32_MIN)
        return INT32_MIN;
    if (v > INT32_MAX)
        return INT32_MAX;
    return static_cast<int32_t>(v);
}

// The score file when it may be read: one past the limit, or no regular
// file, counts as no score file here (a win tells the player about it).
StreamRef OpenScoresIfReadable(Orbwright::FileSystem& files, const std::string& path)
{
    if (!CheckDataFile(files, path, DataFile::Score).empty())
        return {};
    return StreamRef(files.Open(path.c_str(), false));
}

}  // namespace

StreamRef CZbox::OpenLevelFileOrTell()
{
    // An editor save or an upgrade of this level file that was cut short
    // is completed before anything reads it; what killed writers left
    // beside it goes, except recordings, which are kept.
    Orbwright::FinishInterruptedCommit(levelFilePath);
    if (staleFilesCleanedFor != levelFilePath) {
        staleFilesCleanedFor = levelFilePath;
        for (const std::string& kept : CleanUpStaleTemporaries(levelFilePath).keptRecordings)
            H().ShowMessageBox(FileFailureText(messages, Msg::RecordingKept, kept, 0),
                               messages.Get(Msg::ErrorCaption), MB_OK | MB_ICONINFORMATION);
    }
    const std::string refusal = CheckDataFile(Files(), levelFilePath, DataFile::Level);
    StreamRef file(refusal.empty() ? Files().Open(levelFilePath.c_str(), false) : nullptr);
    if (file)
        return file;
    H().ShowMessageBox(
        refusal.empty() ? messages.Get(Msg::LevelFileMissing)
                        : FileRefusalText(messages, Msg::LevelFileRefused, levelFilePath, refusal),
        messages.Get(Msg::ErrorCaption), MB_OK | MB_ICONERROR);
    return {};
}

// Has to follow a change of levelFilePath, or solved levels would be looked up in the previous
// file's scores.
void CZbox::DeriveFileNames()
{
    globalScoresPath = DerivedFilePath(levelFilePath, ".ghs");
    solvedFilePath = DerivedFilePath(levelFilePath, ".hs");
    recordingPath = DerivedFilePath(levelFilePath, "_0000.zpb");
}

bool CZbox::GameInProgressQuestionApplies()
{
    if (!running || board.replayPos == 0 || options.warningsOff)
        return false;
    if (!OnBoard(board.tankX, board.tankY))
        return true;
    // A tank on the flag has finished the level, so there is no game left to lose.
    return Object(board.tankX, board.tankY) != ObjFlag;
}

bool CZbox::ConfirmLeavingGame()
{
    if (!GameInProgressQuestionApplies())
        return true;
    const int answer = H().ShowMessageBox(messages.Get(Msg::GameInProgressText),
                                          messages.Get(Msg::GameInProgressCaption),
                                          MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES)
        H().RaiseEvent(GameEvent::SaveRecording);
    return true;
}

bool CZbox::LoadNextLevel(bool noSkip, bool quiet)
{
    if (!ConfirmLeavingGame())
        return false;

    ClearClickQueue();
    // No further level keeps the one being played as it was: playing on,
    // its record (the search below reads others into `level`), its recording.
    const bool wasRunning = running;
    const bool wasRecording = recording;
    const LevelRecord shownLevel = level;
    running = false;
    const int32_t oldLevel = levelNumber;
    if (options.difficultyMask == 0)
        options.difficultyMask = 31;
    if (recording)
        SetRecording(false);

    StreamRef levelFile = OpenLevelFileOrTell();
    if (!levelFile) {
        // The player may pick another file there, which loads its first
        // level: that level stands, and the caller must not put its old
        // number back over it.
        const uint32_t loadsBefore = levelLoads;
        H().IssueCommand(Command::OpenDataFile);
        return levelLoads != loadsBefore;
    }
    StreamRef solved = OpenScoresIfReadable(Files(), solvedFilePath);

    for (;;) {
        // A negative or huge level number reads nothing, like the end of file.
        const bool readable = levelNumber >= 0 && levelNumber < INT32_MAX;
        if (!readable || !ReadLevelRecord(levelFile.get(), levelNumber, level)) {
            levelNumber = oldLevel;
            level = shownLevel;
            if (wasRecording)
                SetRecording(true);
            if (!quiet)
                H().RaiseEvent(GameEvent::NoFurtherLevel);
            running = wasRunning;
            return false;
        }
        if (options.skipSolved && solved && !noSkip && SolvedMoves(solved.get(), levelNumber) != 0)
            level.difficulty = kDifficultySolvedMark;
        ++levelNumber;
        if (noSkip || level.difficulty == 0 || (level.difficulty & options.difficultyMask) != 0)
            break;
    }

    LoadBoardFromLevel();
    ++levelLoads;
    if (Orbwright::TestEvents::Enabled())
        Orbwright::TestEvents::Write("level-loaded " + std::to_string(levelNumber));
    ClearClickQueue();
    running = true;
    StartAttempt();

    if (options.rememberLastLevel) {
        H().WriteSetting(Setting::LastLevelFile, levelFilePath);
        H().WriteSetting(Setting::LastLevelNumber, levelNumber);
    }

    board.replayPos = 0;
    keyLogLength = 0;
    board.tankWaiting = 0;
    StopAllMotion();

    if (options.autoRecord && !playback)
        SetRecording(true);

    if (lastLevels[lastLevelIndex] != levelNumber) {
        if (lastLevels[lastLevelIndex] != 0)
            H().EnableMenuItem(Command::LastLevelPlayed, true);
        lastLevelIndex = (lastLevelIndex + 1) % 10;
        lastLevels[lastLevelIndex] = levelNumber;
    }
    return true;
}

void CZbox::PreviousLevel()
{
    if (levelNumber <= 1)
        return;
    if (!ConfirmLeavingGame())
        return;
    ClearClickQueue();
    running = false;

    {
        StreamRef levelFile = OpenLevelFileOrTell();
        if (!levelFile) {
            H().IssueCommand(Command::OpenDataFile);
            return;
        }
        StreamRef solved = OpenScoresIfReadable(Files(), solvedFilePath);

        --levelNumber;
        do {
            --levelNumber;
            if (!ReadLevelRecord(levelFile.get(), levelNumber, level)) {
                H().RaiseEvent(GameEvent::NoFurtherLevel);
                return;
            }
            if (options.skipSolved && solved && SolvedMoves(solved.get(), levelNumber) != 0)
                level.difficulty = kDifficultySolvedMark;
        } while (levelNumber > 0 && level.difficulty != 0 &&
                 (level.difficulty & options.difficultyMask) == 0);
    }
    LoadNextLevel(true, false);
}

bool CZbox::StartAtRememberedLevel()
{
    const int32_t old = levelNumber;
    if (options.rememberLastLevel) {
        // A missing setting leaves this at 1, which leads to the first level.
        int stored = 1;
        H().ReadSetting(Setting::LastLevelNumber, stored);
        levelNumber = ClampToLevelNumber(int64_t(stored) - 1);
    } else {
        levelNumber = 0;
    }
    const bool ok = LoadNextLevel(true, false);
    if (!ok)
        levelNumber = old;
    return ok;
}

// Jumping to 12 sets levelNumber to 11, and the load counts it up to 12. If the load fails, the
// old number is put back.
bool CZbox::JumpToLevel(int n, bool quiet)
{
    const int32_t old = levelNumber;
    levelNumber = ClampToLevelNumber(int64_t(n) - 1);
    const bool ok = LoadNextLevel(true, quiet);
    if (!ok)
        levelNumber = old;
    return ok;
}

bool CZbox::NewGame()
{
    const int32_t old = levelNumber;
    // The level after the remembered one; with none remembered (a fresh
    // installation) the first level, as a click on the title picture gives.
    levelNumber = 0;
    if (options.rememberLastLevel) {
        int stored = 0;
        H().ReadSetting(Setting::LastLevelNumber, stored);
        levelNumber = stored;
    }
    const bool ok = LoadNextLevel(true, false);
    if (!ok)
        levelNumber = old;
    return ok;
}

bool CZbox::OpenLevelFile(const std::string& path)
{
    if (!ConfirmLeavingGame()) {
        ClearClickQueue();
        return false;
    }
    // Answered: the load below must not ask again.
    running = false;
    levelFilePath = path;
    DeriveFileNames();
    levelNumber = 0;
    // Emptying the current slot cuts the ring: the new file's levels are stored after this gap,
    // and going back stops there instead of reaching numbers from the old file.
    lastLevels[lastLevelIndex] = 0;
    H().EnableMenuItem(Command::LastLevelPlayed, false);
    H().UpdateTitle();
    return LoadNextLevel(true, false);
}

// With 3 and then 8 in the ring, 8 is erased, the index steps back to 3 and level 3 is loaded.
// LoadNextLevel finds 3 already in the current slot, so it adds no new entry.
void CZbox::PreviousPlayedLevel()
{
    int i = lastLevelIndex;
    if (lastLevels[i] == 0)
        return;
    lastLevels[i] = 0;
    // Adding 9 modulo 10 steps back one slot without going negative: 0 becomes 9.
    i = (i + 9) % 10;
    lastLevelIndex = i;
    if (lastLevels[i] == 0)
        return;
    if (lastLevels[(i + 9) % 10] == 0)
        H().EnableMenuItem(Command::LastLevelPlayed, false);
    const int32_t old = levelNumber;
    levelNumber = lastLevels[i] - 1;
    if (!LoadNextLevel(true, false))
        levelNumber = old;
}

// Clears what belonged to the previous try: undo and the saved position. The board must be set up
// beforehand, as this does not load it. Until the countdown of 5 has run out, QueueClick ignores
// clicks.
void CZbox::StartAttempt()
{
    H().EnableMenuItem(Command::Undo, false);
    H().EnableMenuItem(Command::RestorePosition, false);
    savedPositionValid = false;
    drawing.crosshairCountdown = 5;
    ResetUndo();
}

}  // namespace ZbGame
