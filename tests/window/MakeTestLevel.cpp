// Writes the small level file the window test plays: one level with the
// tank at (2, 8), a pair of red tunnels at (5, 3) and (10, 3), a flag at
// (14, 14) and ground everywhere else.
#include "game/GameTypes.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LEVELFILE\n", argv[0]);
        return 2;
    }
    LevelRecord level;
    std::memset(&level, 0, sizeof level);
    level.board[CellIndex(2, 8)] = ObjTankStart;
    level.board[CellIndex(5, 3)] = ObjTunnelBase;
    level.board[CellIndex(10, 3)] = ObjTunnelBase;
    level.board[CellIndex(14, 14)] = ObjFlag;
    std::strcpy(level.name, "Window test");
    std::strcpy(level.author, "Tests");
    level.difficulty = 1;
    FILE* f = std::fopen(argv[1], "wb");
    if (!f)
        return 1;
    const bool ok = std::fwrite(&level, sizeof level, 1, f) == 1;
    return std::fclose(f) == 0 && ok ? 0 : 1;
}
