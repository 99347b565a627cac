// The shipped files a player's copy may still be: every level file and
// global score file an earlier release put into the player's folder. The
// launcher replaces a player's copy with the new one only when it is
// byte-identical to one of these, so an edited copy is never touched.
// When a release changes a shipped file, the file it replaces is added here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game/format/LevelMoves.h"

namespace Launcher {

struct FileVersion {
    uint64_t size;
    uint64_t fnv1a;  // 64-bit FNV-1a of the whole file
};

uint64_t Fnv1a64(std::string_view bytes);
bool IsOneOf(std::string_view bytes, std::span<const FileVersion> versions);

// Zentrobox.lvl: the first set of 40 levels (5.0.0), the set of 60 levels
// (5.1.0).
inline constexpr FileVersion kEarlierLevelFiles[] = {
    {23040, 0xae17e535fd963d9dull},
    {34560, 0x913b6f1d076e1b4cull},
};

// Zentrobox.ghs: the pars of the set of 60 levels (5.1.0).
inline constexpr FileVersion kEarlierGlobalScoreFiles[] = {
    {600, 0xb726082e91d973e1ull},
};

// Where the levels of an earlier level file went, for the releases that
// wrote it down (made from the level texts: EarlierLevelMoves*.cpp). A
// set without a table has its results moved by board.
struct EarlierLevelSet {
    FileVersion file;
    std::span<const ZbGame::LevelMove> moves;  // by the earlier level's number
};
extern const std::span<const ZbGame::LevelMove> kLevelMovesFrom_5_0_0;
extern const std::span<const ZbGame::LevelMove> kLevelMovesFrom_5_1_0;
extern const std::span<const EarlierLevelSet> kEarlierLevelSets;

// The other shipped files (Languages/ and the graphics sets), by their path
// in the game folder: a copy that is one of its path's earlier versions is
// replaced by the new one; any other copy is the player's and stays.
struct EarlierDataFile {
    const char* path;  // "Languages/Fr/Language.dat", "Woodcut.zbg"
    FileVersion version;
};
extern const std::span<const EarlierDataFile> kEarlierDataFiles;

}  // namespace Launcher
