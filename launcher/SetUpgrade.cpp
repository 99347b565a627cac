/*
 * Replaces an outdated but unedited shipped file in the player's folder with the current one. An
 * upgrade reads both copies whole, recognises the player's by size and hash, and checks for links
 * leading out of the folder before it writes. The level set needs more: under the score lock, and
 * the settings lock when a settings path is given, the results and the remembered level are worked
 * out anew, the old results are backed up, and the changed files are committed as one group. A
 * missing, current or edited copy ends quietly with false, while a refused copy or a failed write
 * also adds a message.
 */
#include "launcher/SetUpgrade.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "framework/io/AtomicFile.h"
#include "framework/io/ConfigFileStore.h"
#include "framework/io/FileGroup.h"
#include "framework/io/FileKind.h"
#include "framework/io/FileLock.h"
#include "framework/io/SettingsTree.h"
#include "game/GameTypes.h"
#include "game/SettingKeys.h"
#include "game/format/FileLimits.h"
#include "game/format/LevelFormat.h"
#include "game/format/ScoreFormat.h"
#include "launcher/TellPlayer.h"

using namespace ZbGame;
namespace Setting = ZbGame::Setting;

namespace Launcher {

namespace {

// The list may be null, when the caller wants no messages.
void Tell(std::vector<std::string>* problems, std::string text)
{
    if (problems)
        problems->push_back(std::move(text));
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A FIFO is opened without waiting for a writer; only a regular file within
// the readers' limit is read.
// Languages/ files and graphics sets are not levels or scores; no file the
// game ships comes near this.
constexpr uint64_t kMaxOtherFileBytes = uint64_t(256) << 20;

ReadResult ReadBounded(const std::string& path, std::optional<DataFile> kind, std::string& bytes,
                       std::string& why)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Missing is kept apart because callers treat it as an ordinary case; any other failure to
        // open, such as a lack of permission, is a refusal with its reason in why.
        if (errno == ENOENT)
            return ReadResult::Missing;
        why = FailureWords(errno);
        return ReadResult::Refused;
    }
    uint64_t size = 0;
    // Kind and size come from the open descriptor, not the path, so the file that was judged is
    // the one that is read even if the path is replaced meanwhile.
    const Orbwright::FileKind what = Orbwright::KindOfDescriptor(fd, &size);
    // Without a kind, why is assigned only when something is wrong, so it must arrive empty: text
    // left from an earlier call would refuse a good file.
    if (kind) {
        why = RefusalWords(*kind, what, size);
    } else if (what != Orbwright::FileKind::Regular) {
        why = Orbwright::FileKindWords(what);
    } else if (size > kMaxOtherFileBytes) {
        why = Orbwright::ByteCountWords(size) + ", larger than any file the game ships";
    }
    if (!why.empty()) {
        ::close(fd);
        return ReadResult::Refused;
    }
    bytes.assign(size_t(size), '\0');
    size_t got = 0;
    // read may deliver less than asked, so the loop goes on until the measured size is reached.
    // Bytes appended later are not read; an early end is refused, as the rest of the buffer would
    // still be zeros.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            why = n < 0 ? FailureWords(errno) : "it ended while it was read";
            ::close(fd);
            return ReadResult::Refused;
        }
        got += size_t(n);
    }
    ::close(fd);
    return ReadResult::Read;
}

bool SameBoard(const LevelRecord& a, const LevelRecord& b)
{
    // Only the board is compared, so a level whose other fields were edited still matches its
    // earlier self.
    return std::memcmp(a.board, b.board, sizeof a.board) == 0;
}

}  // namespace

ReadResult ReadDataFile(const std::string& path, DataFile kind, std::string& bytes,
                        std::string& why)
{
    return ReadBounded(path, kind, bytes, why);
}

bool StaysInFolder(const std::string& path, const std::string& folder)
{
    struct stat info {};
    // lstat looks at the link itself, not its target. An ordinary file passes, and so does a path
    // that does not exist yet, such as the score file of a player without results.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return true;
    char target[PATH_MAX], base[PATH_MAX];
    if (!::realpath(path.c_str(), target) || !::realpath(folder.c_str(), base))
        return false;  // a link to nothing: where a write would land is unknown
    // The slash keeps a sibling with a longer name out: for folder /a/game, the target
    // /a/game-old/x begins with /a/game but not with /a/game/.
    const std::string inside = std::string(base) + "/";
    return std::string(target).compare(0, inside.size(), inside) == 0;
}

std::string FreeBackupName(const std::string& path)
{
    const std::string first = path + ".before-update";
    struct stat info {};
    // With lstat a dangling link also counts as a taken name. The name is free only at this
    // moment; WriteBackup settles the case where another program takes it first.
    if (::lstat(first.c_str(), &info) != 0)
        return first;
    // The numbers end at 999; when all names are taken the result is empty, which WriteBackup
    // reports as too many backups.
    for (int n = 2; n < 1000; ++n) {
        const std::string next = first + "." + std::to_string(n);
        if (::lstat(next.c_str(), &info) != 0)
            return next;
    }
    return {};
}

bool WriteBackup(const std::string& path, std::string_view bytes, std::string& why)
{
    // Written under a temporary name and linked to a free name: link()
    // never replaces, so no earlier backup is ever overwritten.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The name is looked up anew on each attempt, since the previous one was taken between the
        // lookup and the link.
        const std::string name = FreeBackupName(path);
        if (name.empty()) {
            why = "there are too many backups already";
            return false;
        }
        Orbwright::AtomicFileWriter writer;
        std::string error;
        if (!writer.Prepare(name, bytes, &error)) {
            why = FailureWords(writer.ErrorCode());
            return false;
        }
        const std::string temporary = writer.TemporaryPath();
        writer.Detach();
        const bool linked = ::link(temporary.c_str(), name.c_str()) == 0;
        // errno is saved before unlink, which may overwrite it. The temporary name goes in either
        // case: after a successful link the backup's own name keeps the bytes.
        const int code = errno;
        ::unlink(temporary.c_str());
        if (linked)
            return true;
        // Only a name that was taken meanwhile is worth another attempt; any other error would
        // most likely come back.
        if (code != EEXIST) {
            why = FailureWords(code);
            return false;
        }
    }
    why = "another program keeps making backups";
    return false;
}

uint64_t Fnv1a64(std::string_view bytes)
{
    uint64_t h = 0xcbf29ce484222325ull;
    // The byte is mixed in before the multiplication, which wraps modulo 2^64. Taking bytes as
    // unsigned char keeps values above 127 from being sign-extended; a change to any of this would
    // make the hashes in ShippedVersions.h match nothing.
    for (unsigned char c : bytes)
        h = (h ^ c) * 0x100000001b3ull;
    return h;
}

bool IsOneOf(std::string_view bytes, std::span<const FileVersion> versions)
{
    // Size and hash must both agree. An empty list matches nothing, so a file without earlier
    // versions is not replaced.
    const uint64_t hash = Fnv1a64(bytes);
    for (const FileVersion& v : versions)
        if (v.size == bytes.size() && v.fnv1a == hash)
            return true;
    return false;
}

std::string MoveScoreRecords(std::string_view oldLevels, std::string_view oldScores,
                             std::string_view newLevels, std::span<const LevelMove> moves)
{
    std::vector<LevelRecord> before, after;
    std::vector<ScoreRecord> results;
    std::string tail;
    SplitLevelFile(oldLevels, before, tail);
    SplitLevelFile(newLevels, after, tail);
    SplitScoreFile(oldScores, results, tail);
    // Slots start as empty records, and taken allows each new level one result. used is the
    // highest filled position: results landing on new levels 2 and 5 give used = 5, so five
    // records are written, with 1, 3 and 4 empty.
    std::vector<ScoreRecord> moved(after.size());
    std::vector<bool> taken(after.size(), false);
    size_t used = 0;
    // The score file may hold fewer records than there are levels; the levels past its end have no
    // result to move.
    for (size_t i = 0; i < before.size() && i < results.size(); ++i) {
        if (!IsSolved(results[i]))
            continue;
        if (!moves.empty()) {
            // A result on a cut level, or on one whose best score changed,
            // stays in the backup only.
            if (i >= moves.size() || moves[i].fate != LevelFate::Kept)
                continue;
            // Table numbers are 1-based. A 0 wraps to the largest size_t and fails the bounds test
            // below, so that result is not moved.
            const size_t j = size_t(moves[i].level) - 1;
            if (j < after.size() && !taken[j]) {
                taken[j] = true;
                moved[j] = results[i];
                used = std::max(used, j + 1);
            }
            continue;
        }
        // The first free level with the same board gets the result; if boards repeat, a later
        // result goes on to the next free copy instead of overwriting.
        for (size_t j = 0; j < after.size(); ++j) {
            if (taken[j] || !SameBoard(after[j], before[i]))
                continue;
            taken[j] = true;
            moved[j] = results[i];
            used = std::max(used, j + 1);
            break;
        }
    }
    moved.resize(used);
    return JoinScoreFile(moved, {});
}

int MovedLevelNumber(std::string_view oldLevels, std::string_view newLevels, int level,
                     std::span<const LevelMove> moves)
{
    if (level < 1)
        return 0;
    // The fate is not consulted here, unlike in MoveScoreRecords: a cut level loses its result,
    // yet the remembered level still follows the number in its table entry. A level past the
    // table's end gives 0.
    if (!moves.empty())
        return size_t(level) <= moves.size() ? moves[size_t(level) - 1].level : 0;
    std::vector<LevelRecord> before, after;
    std::string tail;
    SplitLevelFile(oldLevels, before, tail);
    SplitLevelFile(newLevels, after, tail);
    if (size_t(level) > before.size())
        return 0;
    for (size_t j = 0; j < after.size(); ++j)
        if (SameBoard(after[j], before[size_t(level) - 1]))
            return int(j + 1);
    return 0;
}

namespace {

// The settings' text with the remembered level moved from the earlier set
// to the new one; empty when nothing changes (no remembered level of
// Zentrobox.lvl, or it stays). A damaged file is left to the game, which
// keeps a copy of it and tells the player.
std::string SettingsWithLevelMoved(const std::string& text, const std::string& levelPath,
                                   std::string_view oldLevels, std::string_view newLevels,
                                   std::span<const LevelMove> moves)
{
    Orbwright::SettingsTree tree;
    if (!tree.ParseText(text))
        return {};
    using Orbwright::SettingsKind;
    using Orbwright::SettingsNode;
    SettingsNode* data = tree.Root().FindChildOfKind(
        SettingsNode::KeyOf(Setting::LastLevelNumber.section), SettingsKind::Section);
    if (!data)
        return {};
    // A missing file entry passes the test below, so the remembered number is then taken as a
    // level of the shipped set.
    const SettingsNode* file = data->FindChild(Setting::LastLevelFile.name);
    // The game names the shipped file "Zentrobox.lvl", or by its whole
    // path when it was opened by hand; any other is the player's own.
    if (file && (file->Kind() != SettingsKind::String ||
                 (file->StringValue() != Setting::LastLevelFile.defaultText &&
                  file->StringValue() != levelPath)))
        return {};
    SettingsNode* level = data->FindChild(Setting::LastLevelNumber.name);
    if (!level || level->Kind() != SettingsKind::Int)
        return {};
    const int moved = MovedLevelNumber(oldLevels, newLevels, level->IntValue(), moves);
    // 0 means the level has no place in the new set; the number is then left as it is.
    if (moved == 0 || moved == level->IntValue())
        return {};
    level->SetInt(moved);
    return tree.FormatText();
}

}  // namespace

bool UpgradeLevelSet(const std::string& dataFolder, const std::string& gameFolder,
                     std::span<const FileVersion> earlier, std::vector<std::string>* problems,
                     std::span<const FileVersion> earlierGlobal,
                     std::span<const EarlierLevelSet> tables, const std::string& settingsPath)
{
    const std::string levelPath = gameFolder + "/Zentrobox.lvl";
    const std::string scorePath = gameFolder + "/Zentrobox.hs";
    std::string shipped, mine, why;
    // Without a readable shipped file there is nothing to upgrade to, so the player's copy stays
    // and no message is added.
    if (ReadBounded(dataFolder + "/Zentrobox.lvl", DataFile::Level, shipped, why) !=
        ReadResult::Read)
        return false;
    switch (ReadBounded(levelPath, DataFile::Level, mine, why)) {
    case ReadResult::Read: break;
    case ReadResult::Missing: return false;
    case ReadResult::Refused:
        Tell(problems, levelPath + " is " + why + "; it is left as it is.");
        return false;
    }
    // A copy that is already current, or that the player has edited, is the normal case and ends
    // here before a lock is taken.
    if (mine == shipped || !IsOneOf(mine, earlier))
        return false;

    const std::string notUpgraded = "The levels in " + levelPath + " were not brought up to date: ";
    for (const std::string& path : {levelPath, scorePath}) {
        if (!StaysInFolder(path, gameFolder)) {
            Tell(problems, notUpgraded + NameOf(path) +
                               " is a link that leads out of the game folder, and nothing is "
                               "written through it.");
            return false;
        }
    }
    // No game records a result while the results move.
    const Orbwright::FileLock scoreLock(scorePath);
    std::string scores;
    bool hasScores = false;
    switch (ReadBounded(scorePath, DataFile::Score, scores, why)) {
    case ReadResult::Read: hasScores = true; break;
    case ReadResult::Missing: break;
    case ReadResult::Refused:
        Tell(problems, notUpgraded + NameOf(scorePath) + " cannot be read (it is " + why +
                           "), so your results stay as they are.");
        return false;
    }
    std::vector<LevelRecord> earlierLevels;
    std::string tail;
    SplitLevelFile(mine, earlierLevels, tail);
    std::span<const LevelMove> moves;
    // A table is used only if it has one entry per earlier level, since it is indexed by level
    // number: a file of 23040 bytes holds 40 records of 576, so its table needs 40 entries.
    // Otherwise moves stays empty and the levels are matched by board.
    for (const EarlierLevelSet& set : tables)
        if (IsOneOf(mine, {&set.file, 1}) && set.moves.size() == earlierLevels.size())
            moves = set.moves;

    // The remembered level moves with its level, under the settings' lock
    // from reading it to the commit, so no copy of the game changes a
    // setting in between.
    std::optional<Orbwright::FileLock> settingsLock;
    std::string settings;
    if (!settingsPath.empty()) {
        // The wait is limited, so a program that holds the settings cannot hang the launcher.
        // Nothing has been written at this point, so giving up leaves the files as they were.
        settingsLock.emplace(settingsPath, Orbwright::ConfigFileStore::kLockWaitMilliseconds);
        if (settingsLock->TimedOut()) {
            Tell(problems, notUpgraded + "another program keeps the settings file " + settingsPath +
                               " locked. They are brought up to date at a "
                               "later start.");
            return false;
        }
        std::string text;
        // Settings that are missing, refused or too large do not stop the upgrade; the text stays
        // empty and the file is left out of the commit.
        if (ReadBounded(settingsPath, std::nullopt, text, why) == ReadResult::Read &&
            text.size() <= Orbwright::SettingsTree::kMaxFileSize)
            settings = SettingsWithLevelMoved(text, levelPath, mine, shipped, moves);
    }

    // The backup comes before any replacement because MoveScoreRecords drops results that have no
    // new place, and this copy is then their only record. It remains even if the commit fails.
    if (hasScores && !WriteBackup(scorePath, scores, why)) {
        Tell(problems, notUpgraded + "no backup of your results could be made (" + why + ").");
        return false;
    }

    // An unchanged earlier global score file goes with them; any other is
    // left to UpgradeFile, which says what is wrong with it.
    const std::string globalPath = gameFolder + "/Zentrobox.ghs";
    std::string shippedGlobal, myGlobal;
    // A condition that fails here just leaves the global file out; the levels are still upgraded.
    const bool withGlobal =
        ReadBounded(dataFolder + "/Zentrobox.ghs", DataFile::Score, shippedGlobal, why) ==
            ReadResult::Read &&
        ReadBounded(globalPath, DataFile::Score, myGlobal, why) == ReadResult::Read &&
        myGlobal != shippedGlobal && IsOneOf(myGlobal, earlierGlobal) &&
        StaysInFolder(globalPath, gameFolder);

    // The levels and the results that moved with them are one commit: a
    // kill between two renames is completed at the next start.
    Orbwright::FileGroupCommit group(levelPath);
    std::string error;
    // The chain stops at the first file that cannot be added, so Commit runs only with the
    // complete group.
    const bool committed =
        group.Add(levelPath, shipped, &error) &&
        (!hasScores ||
         group.Add(scorePath, MoveScoreRecords(mine, scores, shipped, moves), &error)) &&
        (!withGlobal || group.Add(globalPath, shippedGlobal, &error)) &&
        (settings.empty() || group.Add(settingsPath, settings, &error)) && group.Commit(&error);
    if (!committed)
        Tell(problems, notUpgraded + FailureWords(group.ErrorCode()) + ".");
    return committed;
}

bool UpgradeFile(const std::string& dataFolder, const std::string& gameFolder,
                 const std::string& name, std::span<const FileVersion> earlier,
                 std::vector<std::string>* problems)
{
    const std::string path = gameFolder + "/" + name;
    // The global score file is read as a score file; Languages/ files and
    // graphics sets only as regular files of a sane size.
    const std::optional<DataFile> kind =
        name == "Zentrobox.ghs" ? std::optional<DataFile>(DataFile::Score) : std::nullopt;
    std::string shipped, mine, why;
    if (ReadBounded(dataFolder + "/" + name, kind, shipped, why) != ReadResult::Read)
        return false;
    switch (ReadBounded(path, kind, mine, why)) {
    case ReadResult::Read: break;
    case ReadResult::Missing: return false;
    case ReadResult::Refused:
        Tell(problems, path + " is " + why + "; it is left as it is.");
        return false;
    }
    // As with the level set, only an unedited earlier version is replaced.
    if (mine == shipped || !IsOneOf(mine, earlier))
        return false;
    if (!StaysInFolder(path, gameFolder)) {
        Tell(problems, path + " was not brought up to date: it is a link that leads out of the "
                              "game folder, and nothing is written through it.");
        return false;
    }
    int code = 0;
    // Nothing else has to change along with this file, so a single atomic write does without a
    // group commit.
    if (Orbwright::WriteFileAtomically(path, shipped, nullptr, &code))
        return true;
    Tell(problems, path + " was not brought up to date: " + FailureWords(code) + ".");
    return false;
}

}  // namespace Launcher
