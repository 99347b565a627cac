// LevelSet: a whole level file held for editing, with the per-level score
// files beside it (the player's ".hs" and the global ".ghs").
//
// Reordering keeps the score files aligned: a score record belongs to its
// level and travels with it when a level is inserted, deleted or moved, so
// a player's best results keep pointing at the same boards. An inserted
// level gets an empty record (unsolved); a deleted level's records go with
// it. A score file shorter than the level file (the usual case: records are
// written only up to the last level won) is only lengthened with empty
// records where a move needs it.
//
// Saving writes every file whole and as one commit (see FileGroup.h): the
// level file and the score files are all written to temporaries first and
// renamed only when every one was written, so a failure changes nothing,
// and a kill between two renames is completed when the set is next loaded
// (by the editor, the game or the launcher).
// Bytes after the last whole record (no level) are kept at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/GameTypes.h"

namespace ZbGame::Editor {

struct ScoreFile {
    std::string path;
    bool present = false;              // the file existed when loaded
    std::vector<ScoreRecord> records;  // records[i] belongs to level i + 1
    std::string tail;                  // bytes after the last whole record
    bool changed = false;              // must be written on the next save
};

class LevelSet {
public:
    // Reads the level file and the score files beside it. A missing level
    // file is an error; missing score files are empty ones.
    bool Load(const std::string& levelPath, std::string& error);
    // A new, empty set to be saved at `levelPath` (nothing is written yet).
    void StartNew(const std::string& levelPath);

    const std::string& Path() const { return path_; }
    int Count() const { return int(levels_.size()); }
    const LevelRecord& Level(int index) const { return levels_[size_t(index)]; }
    const ScoreFile& Scores() const { return scores_; }
    const ScoreFile& GlobalScores() const { return globalScores_; }
    // Bytes after the last whole level (a file cut short): kept at the end.
    size_t TailBytes() const { return tail_.size(); }

    // Replaces level `index` (0-based); false when out of range.
    bool Replace(int index, const LevelRecord& record);
    // Inserts at `index` (0..Count()): the levels from there on move down.
    bool Insert(int index, const LevelRecord& record);
    bool Delete(int index);
    // Moves level `from` to position `to`, the levels between shift by one.
    bool Move(int from, int to);

    // The levels (and their scores) of `earlier`, a copy of this set taken
    // before levels were inserted, deleted or moved (undo of those steps).
    // The file stays where it is, with what is known of it on disk.
    void TakeLevelsOf(const LevelSet& earlier);

    // Changed since loading or the last save.
    bool Modified() const { return modified_; }
    // True when the level file on disk is no longer the one this set was
    // read from or last saved to: another editor or program wrote it (or
    // made it, for a new set), and saving would lose what it wrote. The
    // same for a score file this save would write (a running game stored a
    // result in it).
    bool ChangedOnDisk() const;
    // Counts the changes, so that a copy of the bytes is made only anew.
    uint64_t Revision() const { return revision_; }
    // The level file as Save would write it with `record` as level `index`
    // (index == Count(): one level more at the end).
    std::string BytesWith(int index, const LevelRecord& record) const;

    // Writes the set where it came from.
    bool Save(std::string& error);
    // Writes the set to another level file; the score files go beside it
    // (the player's results travel with the levels). The set then lives there.
    bool SaveAs(const std::string& levelPath, std::string& error);

    // The score file paths of a level file (".hs", ".ghs"), as the game
    // derives them.
    static std::string ScorePath(const std::string& levelPath, const char* extension);

private:
    void EditScores(const std::function<void(std::vector<ScoreRecord>&)>& edit);

    std::string path_;
    std::vector<LevelRecord> levels_;
    std::string tail_;
    ScoreFile scores_;
    ScoreFile globalScores_;
    bool modified_ = false;

    // What the level file was when read or saved: every save replaces the
    // file (a new inode), and an edit in place changes its size or time.
    struct DiskStamp {
        bool present = false;
        uint64_t device = 0, inode = 0, size = 0;
        int64_t seconds = 0, nanoseconds = 0;
        bool operator==(const DiskStamp&) const = default;
    };
    static DiskStamp StampOf(const std::string& path);
    DiskStamp stamp_;
    // The score files' (".hs", ".ghs"): a game that stored a result since
    // the set was read counts only when this save would write that file.
    DiskStamp scoreStamps_[2];
    uint64_t revision_ = 0;
};

}  // namespace ZbGame::Editor
