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
        DeathCase{"gun in the row", Rows({{5, ". . . . . . A<"}, {6, "@"}}), "U", {0, 5, 6, 5}},
        // Right into the column of a gun facing down, over ice: the column
        // up to the gun.
        DeathCase{"gun in the column over ice",
                  Rows({{2, ". . . Av"}, {5, ". . . I"}, {8, ". . @"}}),
                  "RR",
                  {3, 2, 3, 8}},
        // The tank's own beam sent round by three mirrors: the last run,
        // from the last mirror down to the tank.
        DeathCase{"own beam round three mirrors",
                  Rows({{2, "M3 . . M4"}, {5, "@ . . M1"}}),
                  "RF",
                  {0, 2, 0, 5}},
        // Water has no line of fire: the tank's cell alone.
        DeathCase{"water", Rows({{7, "~"}, {8, "@"}}), "U", {0, 7, 0, 7}}),
    [](const ::testing::TestParamInfo<DeathCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

}  // namespace
