// Global score files: the global list against the same bytes as the local
// file (so both readers see hostile records at once) and without one.
#include "FuzzStream.h"

#include "dialogs/LevelLines.h"
#include "game/GameTypes.h"

#include <vector>

using namespace ZbGame;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<uint8_t> levelBytes(4 * sizeof(LevelRecord), 0x41);
    const bool showAll = size > 0 && (data[0] & 1);
    {
        FuzzStream levels(levelBytes.data(), levelBytes.size());
        FuzzStream local(data, size / 2);
        FuzzStream global(data, size);
        ZbDialogs::BuildGlobalLines(*levels, local.get(), *global, showAll);
    }
    {
        FuzzStream levels(data, size);
        FuzzStream global(data, size);
        ZbDialogs::BuildGlobalLines(*levels, nullptr, *global, !showAll);
    }
    return 0;
}
