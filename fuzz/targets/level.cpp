// Level files: the game loads the file as its level set (level 1 and the
// next playable one), plays a few keys on it, and the level picker lists it.
#include "FuzzFiles.h"
#include "FuzzStream.h"

#include "dialogs/LevelLines.h"
#include "game/CZbox.h"
#include "tests/support/FakeHost.h"

using namespace ZbGame;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzScratchFile file("level.lvl");
    if (!WriteFuzzFile(file.path, data, size))
        return 0;
    CZbox game;
    FakeHost host(&game);
    host.SetSetting("OPT", "Animation", 1);
    host.SetSetting("DATA", "RLLFilename", file.path);
    game.StartGame();
    if (game.StartAtRememberedLevel()) {
        const uint8_t keys[] = {32, 37, 38, 39, 40, 32};
        for (uint8_t key : keys)
            game.AppendKey(key);
        for (int tick = 0; tick < 80 && game.Session().running; ++tick)
            game.GameTick();
        game.LoadNextLevel(false, true);
        game.JumpToLevel(static_cast<int>(size / 576), true);
    }
    FuzzStream levels(data, size);
    ZbDialogs::BuildPickerLines(*levels);
    return 0;
}
