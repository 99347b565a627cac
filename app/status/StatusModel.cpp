/*
 * Holds a copy of the values the stored results depend on and compares it with the session on each
 * Update. A difference leads to ReadBest, which refills the cached records and counts; the lines
 * are then rebuilt from memory and compared with the previous ones.
 */
#include "app/status/StatusModel.h"

#include "game/format/LevelFormat.h"
#include "game/format/ScoreFormat.h"
#include "game/CZbox.h"
#include "game/GameFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace ZbGame;

namespace ZbApp::Status {

ScoreRecord ReadStoredResult(CZbox& game, const std::string& path, int level)
{
    ScoreRecord record{};
    if (path.empty() || level < 1)
        return record;
    StreamRef file(game.Files().Open(path.c_str(), false));
    // A failed read may have filled part of `record`, so a fresh one is returned.
    if (!file || !ReadScoreRecordAt(*file.get(), level, record))
        return ScoreRecord{};
    return record;
}

void StatusModel::ReadBest(CZbox& game)
{
    best_ = ReadStoredResult(game, game.Session().solvedFilePath, game.Session().levelNumber);
    par_ = ReadStoredResult(game, game.Session().globalScoresPath, game.Session().levelNumber);
    // Cleared first, so a file that does not open counts as 0.
    levels_ = 0;
    solved_ = 0;
    // Whole records count: a size of 2.5 records gives 2. This must precede the solved count,
    // which takes levels_.
    if (StreamRef levels{game.Files().Open(game.Session().levelFilePath.c_str(), false)})
        levels_ = static_cast<int>(
            std::min<uint64_t>(levels->GetSize() / kLevelRecordSize, uint64_t(INT32_MAX)));
    if (StreamRef scores{game.Files().Open(game.Session().solvedFilePath.c_str(), false)})
        solved_ = CountSolvedRecords(*scores.get(), levels_);
    ++scoreReads_;
}

bool StatusModel::Update(CZbox& game)
{
    // The score record buffer is what a won level reads and writes back, so
    // a change in it is the sign that the file may have changed.
    const bool bufferChanged =
        std::memcmp(&keyBuffer_, &game.Session().resultBuffer, sizeof keyBuffer_) != 0;
    if (stale_ || bufferChanged || keyLevel_ != game.Session().levelNumber ||
        keyPath_ != game.Session().solvedFilePath) {
        // Stored before reading, so a missing file is not tried again every frame.
        keyLevel_ = game.Session().levelNumber;
        keyPath_ = game.Session().solvedFilePath;
        std::memcpy(&keyBuffer_, &game.Session().resultBuffer, sizeof keyBuffer_);
        stale_ = false;
        if (game.Session().levelNumber > 0) {
            ReadBest(game);
        } else {
            best_ = par_ = ScoreRecord{};
            solved_ = levels_ = 0;
        }
    }
    // Built on every call, since moves, shots and replay position change without touching the
    // keys.
    StatusLines next = BuildStatus(game, best_);
    if (next == lines_)
        return false;
    lines_ = std::move(next);
    return true;
}

}  // namespace ZbApp::Status
