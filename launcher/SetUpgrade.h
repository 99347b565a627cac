// Bringing a player's copy of the shipped level set up to date. A copy is
// replaced only when it is byte-identical to an earlier shipped version
// (ShippedVersions.h); the player's results in Zentrobox.hs then move with
// their levels, matched by board, so no record points at another level.
// For an earlier set with a table of where its levels went
// (kEarlierLevelSets), the results and the remembered level of the
// settings ("RLLLevel", when it names a level of Zentrobox.lvl) move by
// that table: a result on a level the new set cut, or on one whose best
// score an edit changed, is not moved, and a remembered level that was cut
// becomes the nearest level left. Without a table both move by board.
// Results of levels the new set no longer has stay in the backup copy
// Zentrobox.hs.before-update (".2", ".3", ... when earlier backups are
// there: none is overwritten). The level file and the score file are
// replaced as one commit (FileGroup.h). Nothing changes when anything
// fails: a score file that cannot be read, a file that is a link leading
// out of the game folder, or a file past the readers' limit (FileLimits.h)
// stops the upgrade, and what stopped it is added to `problems`.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/format/FileLimits.h"

#include "launcher/ShippedVersions.h"

namespace Launcher {

// The score records of `oldLevels` (whole 576-byte records) moved to the
// positions of the same boards in `newLevels`, or by `moves` when given
// (one per earlier level): a level with no match, or one that is not Kept,
// loses its record, a new level starts empty. Trailing empty records are
// dropped.
std::string MoveScoreRecords(std::string_view oldLevels, std::string_view oldScores,
                             std::string_view newLevels,
                             std::span<const ZbGame::LevelMove> moves = {});

// Where earlier level `level` (1-based) is in `newLevels`: by `moves` when
// given, else the level with the same board; 0 when it has none.
int MovedLevelNumber(std::string_view oldLevels, std::string_view newLevels, int level,
                     std::span<const ZbGame::LevelMove> moves = {});

// Replaces gameFolder/Zentrobox.lvl by dataFolder/Zentrobox.lvl when the
// player's copy is one of `earlier`, moving Zentrobox.hs along, and
// Zentrobox.ghs too when the player's copy of it is one of `earlierGlobal`
// (the global results belong to the same order of levels): all in one
// commit, together with the settings file at settingsPath when its
// remembered level moves (the settings' lock is held from reading it to the
// commit; when another program keeps it, nothing is upgraded this time).
// True when the set was replaced.
bool UpgradeLevelSet(const std::string& dataFolder, const std::string& gameFolder,
                     std::span<const FileVersion> earlier,
                     std::vector<std::string>* problems = nullptr,
                     std::span<const FileVersion> earlierGlobal = {},
                     std::span<const EarlierLevelSet> tables = {},
                     const std::string& settingsPath = {});

// Replaces gameFolder/name by dataFolder/name when the player's copy is
// one of `earlier`. True when it was replaced.
bool UpgradeFile(const std::string& dataFolder, const std::string& gameFolder,
                 const std::string& name, std::span<const FileVersion> earlier,
                 std::vector<std::string>* problems = nullptr);

// Reading the launcher's data files: never waits on a FIFO, refuses what is
// no regular file or is past the limit of `kind` (`why` says what it is),
// and reads a regular file whole.
enum class ReadResult { Read, Missing, Refused };
ReadResult ReadDataFile(const std::string& path, ZbGame::DataFile kind, std::string& bytes,
                        std::string& why);

// False when path is a symbolic link whose target lies outside folder (or
// cannot be found): nothing is written through such a link.
bool StaysInFolder(const std::string& path, const std::string& folder);

// The first free name of path + ".before-update", ".before-update.2", ...
std::string FreeBackupName(const std::string& path);
// Writes bytes to the first free backup name, never over an existing file.
bool WriteBackup(const std::string& path, std::string_view bytes, std::string& why);

}  // namespace Launcher
