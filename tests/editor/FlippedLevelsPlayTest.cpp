// The board tools against the game's own rules: a shipped level flipped
// left to right is the same puzzle seen in a mirror (the tank starts
// facing up either way), so the solver finds the same best score on both.
// A piece that turned the wrong way (a mirror sending the beam elsewhere,
// an anti-tank looking the other way, a mover pushing back) changes it.
// Rotary mirrors are left out: a shot always turns them clockwise, and a
// mirror image would need them to turn the other way, so a flipped level
// with them is another puzzle (the editor says so after a flip).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/audit/LevelAudit.h"
#include "game/editor/LevelEditor.h"
#include "game/format/LevelFormat.h"

using namespace ZbGame;
using namespace ZbGame::Editor;

namespace {

bool HasRotaryMirror(const LevelRecord& level)
{
    for (uint8_t c : level.board)
        if (c >= ObjRotary1 && c <= ObjRotary4)
            return true;
    return false;
}

std::vector<LevelRecord> ShippedLevels()
{
    std::ifstream in(ZB_SHIPPED_LEVELS, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return SplitLevelFile(bytes.str()).records;
}

}  // namespace

TEST(FlippedLevelsPlayTest, AShippedLevelFlippedLeftToRightHasTheSameBestScore)
{
    const std::vector<LevelRecord> levels = ShippedLevels();
    ASSERT_GE(levels.size(), 40u) << ZB_SHIPPED_LEVELS;
    Audit::SolveLimits limits;
    limits.memoryCapBytes = size_t{256} << 20;
    limits.maxPositions = 200000;
    int compared = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (HasRotaryMirror(levels[i]))
            continue;
        const Audit::SolveResult original = Audit::SolveLevel(levels[i], limits);
        if (original.status != Audit::AuditStatus::Complete || !original.found)
            continue;
        LevelEditor e(levels[i]);
        e.TurnBoard(Turn::FlipLeftRight);
        const Audit::SolveResult flipped = Audit::SolveLevel(e.Record(), limits);
        EXPECT_TRUE(flipped.found) << "level " << i + 1;
        EXPECT_EQ(flipped.moves, original.moves) << "level " << i + 1;
        EXPECT_EQ(flipped.shots, original.shots) << "level " << i + 1;
        ++compared;
    }
    EXPECT_GE(compared, 20);
}
