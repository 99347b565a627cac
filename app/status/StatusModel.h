// StatusModel: keeps the status lines up to date for the frame loop without
// touching the disk every frame.
//
// The best stored result of the level is read from the score file only when
// something that can change it changes: the level number, the score file's
// path (a new level file), the game's score record buffer (every won level
// passes through it), or an explicit ScoreFileChanged(). Every other frame
// only rebuilds the strings from memory.
#pragma once

#include "app/status/StatusLines.h"

#include <string>

namespace ZbGame {
class CZbox;
}  // namespace ZbGame

namespace ZbApp::Status {

class StatusModel {
public:
    // Once per frame, before drawing. True when the lines differ from the
    // previous call's (the drawer may cache its layout until then).
    bool Update(ZbGame::CZbox& game);

    // Forces the next Update to read the score file again (call it when
    // the file was written by something other than the won-level flow).
    void ScoreFileChanged() { stale_ = true; }

    const StatusLines& Lines() const { return lines_; }
    const ZbGame::ScoreRecord& Best() const { return best_; }
    // The par of the level in play (the global score file's record; moves
    // 0: none), and how many levels of the file are solved, of how many.
    const ZbGame::ScoreRecord& Par() const { return par_; }
    int SolvedLevels() const { return solved_; }
    int LevelCount() const { return levels_; }
    // How many times the score file was read (for tests and diagnostics).
    int ScoreReads() const { return scoreReads_; }

private:
    void ReadBest(ZbGame::CZbox& game);

    StatusLines lines_;
    ZbGame::ScoreRecord best_{};
    ZbGame::ScoreRecord par_{};
    int solved_ = 0, levels_ = 0;
    bool stale_ = true;
    int32_t keyLevel_ = 0;
    std::string keyPath_;
    ZbGame::ScoreRecord keyBuffer_{};
    int scoreReads_ = 0;
};

// The stored record of level n (1-based) in the score file at `path`,
// read through the game's file system; a missing file or record gives an
// empty (unsolved) record.
ZbGame::ScoreRecord ReadStoredResult(ZbGame::CZbox& game, const std::string& path, int level);

}  // namespace ZbApp::Status
