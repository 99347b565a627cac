// The cells that show why the tank was destroyed, as the death box leaves
// them in view: taken at the moment the game reports the death.
#include "GameFixture.h"

#include "game/LineOfFire.h"

using namespace ZbGame;

namespace {

struct DeathCase {
    const char* what;
    std::vector<std::string> rows;
    std::string keys;
    CellSpan cause;
};

std::vector<std::string> Board(std::initializer_list<std::pair<int, std::string>> rows)
{
    std::vector<std::string> out(16);
    for (auto& [y, text] : rows)
        out[size_t(y)] = text;
    return out;
}

class LineOfFireTest : public GameTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(LineOfFireTest, TheCauseIsTheTankAndTheBeamBackToWhereItCameFrom)
{
    const DeathCase& c = GetParam();
    StartBoard(c.rows);
    std::optional<CellSpan> seen;
    host.onEvent = [&](int code) {
        if (code == GameEvent::TankDestroyed && !seen)
            seen = DeathCauseCells(game);
    };
    Play(c.keys);
    ASSERT_TRUE(seen) << c.what;
    EXPECT_EQ(*seen, c.cause) << c.what << ": " << seen->left << "," << seen->top << " - "
                              << seen->right << "," << seen->bottom;
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, LineOfFireTest,
    ::testing::Values(
        // Up into the row of a gun facing left: the row up to the gun.
        DeathCase{"gun in the row", Board({{5, "......<"}, {6, "T"}}), "U", {0, 5, 6, 5}},
        // Right into the column of a gun facing down, over ice: the column
        // up to the gun.
        DeathCase{"gun in the column over ice",
                  Board({{2, "...v"}, {5, "...i"}, {8, "..T"}}),
                  "RR",
                  {3, 2, 3, 8}},
        // The tank's own beam sent round by three mirrors: the last run,
        // from the last mirror down to the tank.
        DeathCase{
            "own beam round three mirrors", Board({{2, "3..4"}, {5, "T..1"}}), "RF", {0, 2, 0, 5}},
        // Water has no line of fire: the tank's cell alone.
        DeathCase{"water", Board({{7, "~"}, {8, "T"}}), "U", {0, 7, 0, 7}}),
    [](const ::testing::TestParamInfo<DeathCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

}  // namespace
