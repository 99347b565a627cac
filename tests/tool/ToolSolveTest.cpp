// zentrobox-tool solve on the whole shipped set, at its default limits:
// every level is solved, and the keys it prints win at the level's par (the
// proven best score that Zentrobox.ghs hands out).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/format/ScoreFormat.h"
#include "tests/tool/ToolProcess.h"

using namespace ZbGame;

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(ToolSolve, SolvesEveryShippedLevelAtItsPar)
{
    const std::string lvl = std::string(ZB_RUN_DIR) + "/Zentrobox.lvl";
    const std::string levels = ReadFile(lvl);
    std::vector<ScoreRecord> pars;
    std::string tail;
    SplitScoreFile(ReadFile(std::string(ZB_RUN_DIR) + "/Zentrobox.ghs"), pars, tail);
    const size_t count = levels.size() / sizeof(LevelRecord);
    ASSERT_GE(count, 60u);
    ASSERT_EQ(pars.size(), count);
    for (size_t n = 1; n <= count; ++n) {
        const ToolOutput solved = RunTool({"solve", lvl, std::to_string(n)});
        ASSERT_EQ(solved.exitCode, 0) << "level " << n << ": " << solved.out << solved.err;
        const std::string keys = solved.out.substr(0, solved.out.find('\n'));
        const ToolOutput run = RunTool({"run", lvl, std::to_string(n), keys});
        unsigned moves = 0, shots = 0;
        const size_t won = run.out.find(": won in ");
        ASSERT_NE(won, std::string::npos) << "level " << n << ": " << run.out.substr(0, 80);
        ASSERT_EQ(std::sscanf(run.out.c_str() + won, ": won in %u moves, %u shots", &moves, &shots),
                  2);
        EXPECT_EQ(moves, pars[n - 1].moves) << "level " << n;
        EXPECT_EQ(shots, pars[n - 1].shots) << "level " << n;
    }
}

}  // namespace
