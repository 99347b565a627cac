// Writes the small level files the window tests play.
//
//   plain   one level: the tank at (2, 8), a pair of red tunnels at (5, 3)
//           and (10, 3), a flag at (14, 14), ground everywhere else
//   deadly  one level: the tank at (2, 8) and an anti-tank at (3, 2) facing
//           down, so Right (turn) and Right (move) put the tank in its line
//   crossfire  one level: the tank at (2, 8) and an anti-tank at (12, 7)
//           facing left, so Up puts the tank in its line across the middle
//           of the board
//   animated  one level with everything that animates: water, the flag,
//           anti-tanks behind solid blocks (out of the tank's sight) and
//           tank movers
#include "game/GameTypes.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace ZbGame;

namespace {

LevelRecord EmptyLevel(const char* name)
{
    LevelRecord level;
    std::memset(&level, 0, sizeof level);
    level.board[CellIndex(2, 8)] = ObjTankStart;
    level.board[CellIndex(14, 14)] = ObjFlag;
    std::strcpy(level.name, name);
    std::strcpy(level.author, "Tests");
    level.difficulty = 1;
    return level;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string kind = argc >= 3 ? argv[2] : "plain";
    if (argc < 2 || argc > 3 ||
        (kind != "plain" && kind != "deadly" && kind != "crossfire" && kind != "animated")) {
        std::fprintf(stderr, "usage: %s LEVELFILE [plain|deadly|crossfire|animated]\n", argv[0]);
        return 2;
    }
    LevelRecord level;
    if (kind == "plain") {
        level = EmptyLevel("Window test");
        level.board[CellIndex(5, 3)] = ObjTunnelBase;
        level.board[CellIndex(10, 3)] = ObjTunnelBase;
    } else if (kind == "deadly") {
        level = EmptyLevel("Deadly test");
        level.board[CellIndex(3, 2)] = ObjAntiDown;
    } else if (kind == "crossfire") {
        level = EmptyLevel("Crossfire test");
        level.board[CellIndex(12, 7)] = ObjAntiLeft;
    } else {
        level = EmptyLevel("Animated test");
        for (int x = 4; x < 12; ++x)
            level.board[CellIndex(x, 12)] = ObjWater;
        // Each gun faces a solid block right in front of it.
        const int guns[4][4] = {{0, 1, 0, 0}, {15, 1, 15, 0}, {0, 14, 0, 15}, {15, 14, 15, 15}};
        for (const auto& g : guns) {
            level.board[CellIndex(g[0], g[1])] = g[3] > g[1] ? ObjAntiDown : ObjAntiUp;
            level.board[CellIndex(g[2], g[3])] = ObjSolid;
        }
        for (int x = 5; x < 9; ++x)
            level.board[CellIndex(x, 4)] = uint8_t(ObjMoverUp + (x - 5));
    }
    FILE* f = std::fopen(argv[1], "wb");
    if (!f)
        return 1;
    const bool ok = std::fwrite(&level, sizeof level, 1, f) == 1;
    return std::fclose(f) == 0 && ok ? 0 : 1;
}
