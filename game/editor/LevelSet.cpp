/*
 * Loads, edits and saves a level list together with its two score lists. Insert, Delete and Move
 * change levels_ first and then pass the matching change to EditScores, which applies it to both
 * score lists and marks those that differ; they end by setting modified_ and raising revision_.
 * Save writes the level file and only the marked score files, then takes new disk stamps.
 * ChangedOnDisk compares the stamps with the files, and Save does not call it, so a caller that
 * wants to keep outside changes must ask first.
 */
#include "game/editor/LevelSet.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

#include "framework/io/FileGroup.h"
#include "framework/io/NativeFileSystem.h"
#include "framework/io/WholeFile.h"
#include "game/GameFiles.h"
#include "game/format/FileLimits.h"
#include "game/format/LevelFormat.h"
#include "game/format/ScoreFormat.h"

namespace ZbGame::Editor {

namespace {

// Missing leaves error unset, so each caller decides what absence means; Failed comes with error
// filled in.
enum class ReadOutcome { Read, Missing, Failed };

// Level and score files past the readers' limit, and whatever is no
// regular file, are refused with what they are (FileLimits.h).
ReadOutcome ReadFile(const std::string& path, DataFile kind, std::string& bytes, std::string& error)
{
    uint64_t size = 0;
    // The kind is looked up before the file is read, because opening a FIFO for reading can block
    // until a writer appears.
    const Orbwright::FileKind what = Orbwright::KindOfFile(path.c_str(), &size);
    if (what == Orbwright::FileKind::Missing)
        return ReadOutcome::Missing;
    const std::string refusal = RefusalWords(kind, what, size);
    if (!refusal.empty()) {
        error = "cannot read " + path + ": it is " + refusal;
        return ReadOutcome::Failed;
    }
    Orbwright::NativeFileSystem files;
    std::vector<uint8_t> data;
    // The limit is passed here again because the file may have grown since its size was taken.
    if (!Orbwright::ReadWholeFile(&files, path.c_str(), &data, MaxBytesOf(kind))) {
        error = "cannot read " + path;
        return ReadOutcome::Failed;
    }
    bytes.assign(data.begin(), data.end());
    return ReadOutcome::Read;
}

bool LoadScores(ScoreFile& scores, std::string& error)
{
    std::string bytes;
    scores.records.clear();
    scores.tail.clear();
    scores.changed = false;
    switch (ReadFile(scores.path, DataFile::Score, bytes, error)) {
    case ReadOutcome::Missing: scores.present = false; return true;
    case ReadOutcome::Failed: return false;
    case ReadOutcome::Read: break;
    }
    scores.present = true;
    SplitScoreFile(bytes, scores.records, scores.tail);
    return true;
}

}  // namespace

LevelSet::DiskStamp LevelSet::StampOf(const std::string& path)
{
    DiskStamp stamp;
    struct stat st {};
    // A failed stat leaves the default stamp with present false. Two absent files compare equal,
    // so a new set matches its path until a file appears there.
    if (::stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.present = true;
    stamp.device = uint64_t(st.st_dev);
    stamp.inode = uint64_t(st.st_ino);
    stamp.size = uint64_t(st.st_size);
    stamp.seconds = int64_t(st.st_mtim.tv_sec);
    stamp.nanoseconds = int64_t(st.st_mtim.tv_nsec);
    return stamp;
}

bool LevelSet::ChangedOnDisk() const
{
    if (!(StampOf(path_) == stamp_))
        return true;
    const ScoreFile* files[2] = {&scores_, &globalScores_};
    for (int i = 0; i < 2; ++i)
        if (files[i]->changed && !(StampOf(files[i]->path) == scoreStamps_[i]))
            return true;
    return false;
}

std::string LevelSet::ScorePath(const std::string& levelPath, const char* extension)
{
    return DerivedFilePath(levelPath, extension);
}

bool LevelSet::Load(const std::string& levelPath, std::string& error)
{
    // A save of this set cut short by a kill is completed first.
    Orbwright::FinishInterruptedCommit(levelPath);
    // Taken before the read: a write in between counts as a change.
    const DiskStamp stamp = StampOf(levelPath);
    std::string bytes;
    switch (ReadFile(levelPath, DataFile::Level, bytes, error)) {
    case ReadOutcome::Missing: error = "cannot find " + levelPath; return false;
    case ReadOutcome::Failed: return false;
    case ReadOutcome::Read: break;
    }
    // Everything is read into a separate set that is moved over at the end, so a failed read
    // leaves this set as it was.
    LevelSet loaded;
    loaded.path_ = levelPath;
    loaded.stamp_ = stamp;
    SplitLevelFile(bytes, loaded.levels_, loaded.tail_);
    loaded.scores_.path = ScorePath(levelPath, ".hs");
    loaded.globalScores_.path = ScorePath(levelPath, ".ghs");
    // As with the level file, these stamps come before the reads, so a result stored in between
    // shows up as a difference.
    loaded.scoreStamps_[0] = StampOf(loaded.scores_.path);
    loaded.scoreStamps_[1] = StampOf(loaded.globalScores_.path);
    if (!LoadScores(loaded.scores_, error) || !LoadScores(loaded.globalScores_, error))
        return false;
    *this = std::move(loaded);
    return true;
}

void LevelSet::StartNew(const std::string& levelPath)
{
    *this = LevelSet();
    path_ = levelPath;
    scores_.path = ScorePath(levelPath, ".hs");
    globalScores_.path = ScorePath(levelPath, ".ghs");
    modified_ = true;
    ++revision_;
}

bool LevelSet::Replace(int index, const LevelRecord& record)
{
    if (index < 0 || index >= Count())
        return false;
    // The bytes are compared so that storing an identical record neither marks the set modified
    // nor raises the revision. Score records stay untouched either way.
    if (std::memcmp(&levels_[size_t(index)], &record, sizeof record) != 0) {
        levels_[size_t(index)] = record;
        modified_ = true;
        ++revision_;
    }
    return true;
}

// Runs edit on the player's list and then on the global one, comparing each with a copy taken
// before. The changed flag is raised here but not cleared, since an earlier edit may still wait to
// be saved. It decides whether Save writes the file and whether ChangedOnDisk looks at it.
void LevelSet::EditScores(const std::function<void(std::vector<ScoreRecord>&)>& edit)
{
    for (ScoreFile* scores : {&scores_, &globalScores_}) {
        const std::vector<ScoreRecord> before = scores->records;
        edit(scores->records);
        // Two empty lists may hold no storage at all: memcmp gets no null.
        if (scores->records.size() != before.size() ||
            (!before.empty() && std::memcmp(scores->records.data(), before.data(),
                                            before.size() * sizeof(ScoreRecord)) != 0))
            scores->changed = true;
    }
}

bool LevelSet::Insert(int index, const LevelRecord& record)
{
    // No reader would take a file with one level more.
    if (index < 0 || index > Count() || Count() >= kMaxLevels)
        return false;
    levels_.insert(levels_.begin() + index, record);
    // With 3 records, an insert at 1 gives 4 with a blank at 1; an insert at 3 or later changes
    // nothing, because no record has to shift.
    EditScores([index](std::vector<ScoreRecord>& r) {
        if (size_t(index) < r.size())
            r.insert(r.begin() + index, ScoreRecord{});
    });
    modified_ = true;
    ++revision_;
    return true;
}

bool LevelSet::Delete(int index)
{
    if (index < 0 || index >= Count())
        return false;
    levels_.erase(levels_.begin() + index);
    // A level past the end of a score list has no record to remove, and erasing at such an index
    // would be out of range.
    EditScores([index](std::vector<ScoreRecord>& r) {
        if (size_t(index) < r.size())
            r.erase(r.begin() + index);
    });
    modified_ = true;
    ++revision_;
    return true;
}

void LevelSet::TakeLevelsOf(const LevelSet& earlier)
{
    levels_ = earlier.levels_;
    tail_ = earlier.tail_;
    const LevelSet* from = &earlier;
    // EditScores hands over one list at a time without saying which, so the address of r tells the
    // two apart. Only the score records are taken; the score files' paths, tails and stamps stay
    // this set's own.
    EditScores([from, this](std::vector<ScoreRecord>& r) {
        r = &r == &scores_.records ? from->scores_.records : from->globalScores_.records;
    });
    modified_ = true;
    ++revision_;
}

bool LevelSet::Move(int from, int to)
{
    if (from < 0 || from >= Count() || to < 0 || to >= Count())
        return false;
    if (from == to)
        return true;
    // Only the span between the two positions turns by one. For A B C D, from 0 to 2 gives B C A
    // D, and from 2 to 0 gives C A B D.
    auto rotate = [from, to](auto& v) {
        if (from < to)
            std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
        else
            std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
    };
    rotate(levels_);
    EditScores([&](std::vector<ScoreRecord>& r) {
        // The rotation reaches up to the higher of the two positions, so a shorter score list must
        // first be lengthened to cover it.
        const size_t needed = size_t(std::max(from, to)) + 1;
        const bool anyRecord =
            std::any_of(r.begin() + std::min(r.size(), size_t(std::min(from, to))), r.end(),
                        [](const ScoreRecord& s) { return s.moves != 0; });
        if (!anyRecord)
            return;  // nothing recorded in the moved range
        // With records a b, a move from 4 to 1 pads the list to a b 0 0 0, turns it into a 0 b 0 0
        // and trims it to a 0 b. Trimming stops at the original size, so the list never ends up
        // shorter than it was.
        const size_t original = r.size();
        if (r.size() < needed)
            r.resize(needed, ScoreRecord{});
        rotate(r);
        // Empty records added for the move are not kept at the end.
        while (r.size() > original && r.back().moves == 0)
            r.pop_back();
    });
    modified_ = true;
    ++revision_;
    return true;
}

// Works on a copy, so the set itself is unchanged. An index outside 0..Count() gives the file
// without the record.
std::string LevelSet::BytesWith(int index, const LevelRecord& record) const
{
    std::vector<LevelRecord> levels = levels_;
    if (index >= 0 && index < Count())
        levels[size_t(index)] = record;
    else if (index == Count())
        levels.push_back(record);
    return JoinLevelFile(levels, tail_);
}

bool LevelSet::Save(std::string& error)
{
    // The level file and the changed score files are one commit: a kill
    // between two renames is completed by the next start (FileGroup.h).
    Orbwright::FileGroupCommit group(path_);
    // No flag or stamp is touched until Commit succeeds, so after a failure the same changes are
    // still marked for the next save.
    if (!group.Add(path_, JoinLevelFile(levels_, tail_), &error))
        return false;
    for (ScoreFile* file : {&scores_, &globalScores_})
        if (file->changed &&
            !group.Add(file->path, JoinScoreFile(file->records, file->tail), &error))
            return false;  // every prepared temporary goes with the group
    if (!group.Commit(&error))
        return false;
    stamp_ = StampOf(path_);
    // A score file this save did not write keeps the stamp it was read
    // with: what is held of it is still that.
    ScoreFile* files[2] = {&scores_, &globalScores_};
    for (int i = 0; i < 2; ++i) {
        if (files[i]->changed) {
            files[i]->present = true;
            scoreStamps_[i] = StampOf(files[i]->path);
        }
        files[i]->changed = false;
    }
    modified_ = false;
    return true;
}

bool LevelSet::SaveAs(const std::string& levelPath, std::string& error)
{
    // Saving through a copy means that a failure leaves this set with its old path, flags and
    // stamps.
    LevelSet copy = *this;
    copy.path_ = levelPath;
    for (ScoreFile* s : {&copy.scores_, &copy.globalScores_}) {
        const bool global = s == &copy.globalScores_;
        s->path = ScorePath(levelPath, global ? ".ghs" : ".hs");
        // Marked by content and not by past edits: records that were loaded and never edited must
        // be written at the new path too.
        s->changed = !s->records.empty() || !s->tail.empty();
    }
    if (!copy.Save(error))
        return false;
    *this = std::move(copy);
    return true;
}

}  // namespace ZbGame::Editor
