// The board: entering cells and preparing a freshly loaded board.
#include <cstring>

#include "game/CZbox.h"
#include "game/ObjectTables.h"

namespace ZbGame {

// Also reports through iceFlag whether the cell is ice, so read the flag before the next call
// overwrites it. The tank's position is not considered.
bool CZbox::CanEnter(int x, int y)
{
    if (!OnBoard(x, y)) {
        iceFlag = false;
        return false;
    }
    const uint8_t c = Object(x, y);
    iceFlag = IsIce(c);
    return IsEnterableCode(c);
}

void CZbox::PrepareBoard()
{
    // Stands when the board has no tank start. With several, the last one scanned wins, column by
    // column, and each becomes ground. Preparing the same board twice would therefore lose the
    // start and put the tank here.
    board.tankX = 7;
    board.tankY = 15;
    board.tankDir = DirUp;
    beam.active = 0;
    beam.drawn = 0;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            const int i = CellIndex(x, y);
            // Level files can hold any byte. 255 gives (255 >> 1) & 7 = 7, so ObjTunnelBase + 14.
            uint8_t code = board.objects[i];
            // Anything above the last object code is read as a tunnel.
            if (code > ObjThinIce)
                code = static_cast<uint8_t>(ObjTunnelBase + 2 * ((code >> 1) & 7));
            if (code == ObjTankStart) {
                board.tankX = x;
                board.tankY = y;
                code = ObjGround;
                board.objectSprites[i] = kGroundSprite;
            } else {
                board.objectSprites[i] = StartingSprite(code);
            }
            board.objects[i] = code;
            board.floors[i] = 0;
            board.floorSprites[i] = kGroundSprite;
        }
    }
    board.moves = 0;
    board.shots = 0;
}

void CZbox::LoadBoardFrom(const LevelRecord& record)
{
    level = record;
    LoadBoardFromLevel();
}

void CZbox::LoadBoardFromLevel()
{
    // Copies raw file codes, which PrepareBoard then converts in place.
    std::memcpy(board.objects, level.board, kCellCount);
    PrepareBoard();
    playbackReachedFlag = false;
    ForgetRedo();
}

}  // namespace ZbGame
