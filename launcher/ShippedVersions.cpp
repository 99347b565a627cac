#include "launcher/ShippedVersions.h"

namespace Launcher {

namespace {

// What release 5.0.0 put into the player's folder besides the level file.
// When a release changes one of these files, the version it replaces is
// added here.
constexpr EarlierDataFile kDataFiles[] = {
    {"Languages/Fr/Control.bmp", {132354, 0xcc77fbdc174db5cdull}},
    {"Languages/Fr/Language.dat", {8378, 0x9999047dc551f33full}},
    {"Languages/Fr/Opening.bmp", {442422, 0x8c9a3eed17918267ull}},
    {"Languages/US/Control.bmp", {132354, 0xf543cd523171760dull}},
    {"Languages/US/Language.dat", {4104, 0x5cca9e81e3d3f349ull}},
    {"Languages/US/Opening.bmp", {442422, 0x645f291c4782db88ull}},
    {"Moonlight.zbg", {369072, 0xa0268fd82ebfc491ull}},
    {"Woodcut.zbg", {369072, 0x32d20879b4001164ull}},
};

const EarlierLevelSet kLevelSets[] = {
    {kEarlierLevelFiles[0], kLevelMovesFrom_5_0_0},
    {kEarlierLevelFiles[1], kLevelMovesFrom_5_1_0},
};

}  // namespace

const std::span<const EarlierDataFile> kEarlierDataFiles{kDataFiles};
const std::span<const EarlierLevelSet> kEarlierLevelSets{kLevelSets};

}  // namespace Launcher
