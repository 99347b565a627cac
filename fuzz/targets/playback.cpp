// Playback files: loaded against a small level set of our own, then
// replayed fast and stepped, as the playback box does.
#include "FuzzFiles.h"

#include "game/CZbox.h"
#include "tests/support/FakeHost.h"
#include "tests/support/SessionDoor.h"

#include <cstring>
#include <vector>

using namespace ZbGame;

namespace {

// Two levels named "Fuzz One" and "Fuzz Two": the tank in the corner, a
// flag, a mirror, water, ice and an anti-tank, so replays have something to do.
std::vector<uint8_t> FuzzLevels()
{
    std::vector<uint8_t> bytes;
    for (int n = 0; n < 2; ++n) {
        LevelRecord level{};
        level.board[0 * 16 + 15] = 1;   // tank at x 0, bottom row
        level.board[5 * 16 + 3] = 2;    // flag
        level.board[3 * 16 + 15] = 11;  // mirror
        level.board[7 * 16 + 7] = 3;    // water
        level.board[8 * 16 + 8] = 15;   // ice
        level.board[9 * 16 + 15] = 7;   // anti-tank
        level.board[0 * 16 + 10] = 10;  // movable block
        std::strcpy(level.name, n == 0 ? "Fuzz One" : "Fuzz Two");
        const auto* raw = reinterpret_cast<const uint8_t*>(&level);
        bytes.insert(bytes.end(), raw, raw + sizeof level);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzScratchFile levels("playback.lvl");
    static FuzzScratchFile recording("playback.zpb");
    static const bool levelsWritten = [] {
        const std::vector<uint8_t> bytes = FuzzLevels();
        return WriteFuzzFile(levels.path, bytes.data(), bytes.size());
    }();
    if (!levelsWritten || !WriteFuzzFile(recording.path, data, size))
        return 0;
    CZbox game;
    FakeHost host(&game);
    host.SetSetting("OPT", "Animation", 0);
    host.SetSetting("DATA", "RLLFilename", levels.path);
    game.StartGame();
    if (!game.StartAtRememberedLevel())
        return 0;
    SessionOf(game).recordingPath = recording.path;
    if (game.LoadPlayback()) {
        for (int tick = 0; tick < 200 && game.Session().running; ++tick)
            game.GameTick();
        SessionOf(game).playback = false;
        game.FastReplay();
    }
    return 0;
}
