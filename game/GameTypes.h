// Plain records shared by the rules, the files and the drawing.
//
// Sections:
//   1. Sizes, directions, key codes, object codes
//   2. BoardState (the unit copied by undo and Save Position)
//   3. File records: LevelRecord, PlaybackHeader, ScoreRecord (their byte
//      layouts and readers are in game/format/)
//   4. Motion records: LaserBeam, SlideEntry, ClickEntry
#pragma once

#include <cstdint>

namespace ZbGame {

// 1. Sizes, directions, key codes, object codes ----------------------------
inline constexpr int kBoardSize = 16;
inline constexpr int kCellCount = 256;

inline constexpr int CellIndex(int x, int y)
{
    return x * kBoardSize + y;
}
inline constexpr bool OnBoard(int x, int y)
{
    return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize;
}

enum Direction : int { DirNone = 0, DirUp = 1, DirRight = 2, DirDown = 3, DirLeft = 4 };
inline constexpr int DirDx(int d)
{
    return d == DirRight ? 1 : d == DirLeft ? -1 : 0;
}
inline constexpr int DirDy(int d)
{
    return d == DirDown ? 1 : d == DirUp ? -1 : 0;
}

enum KeyCode : uint8_t { KeyFire = 32, KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40 };

// The letters U R D L F that solutions and the tool write for the keys;
// '?' for any other code, 0 for any other letter.
inline constexpr char KeyLetter(uint8_t key)
{
    return key == KeyUp      ? 'U'
           : key == KeyRight ? 'R'
           : key == KeyDown  ? 'D'
           : key == KeyLeft  ? 'L'
           : key == KeyFire  ? 'F'
                             : '?';
}
inline constexpr uint8_t KeyOfLetter(char c)
{
    return c == 'U'   ? KeyUp
           : c == 'R' ? KeyRight
           : c == 'D' ? KeyDown
           : c == 'L' ? KeyLeft
           : c == 'F' ? KeyFire
                      : 0;
}

enum ObjectCode : uint8_t {
    ObjGround = 0,
    ObjTankStart = 1,
    ObjFlag = 2,
    ObjWater = 3,
    ObjSolid = 4,
    ObjBlock = 5,
    ObjBricks = 6,
    ObjAntiUp = 7,
    ObjAntiRight = 8,
    ObjAntiDown = 9,
    ObjAntiLeft = 10,
    ObjMirror1 = 11,  // 11..14 movable mirrors
    ObjMirror2 = 12,
    ObjMirror3 = 13,
    ObjMirror4 = 14,
    ObjMoverUp = 15,  // 15..18 tank movers
    ObjMoverRight = 16,
    ObjMoverDown = 17,
    ObjMoverLeft = 18,
    ObjCrystal = 19,
    ObjRotary1 = 20,  // 20..23 rotary mirrors
    ObjRotary2 = 21,
    ObjRotary3 = 22,
    ObjRotary4 = 23,
    ObjIce = 24,
    ObjThinIce = 25,
    ObjTunnelBase = 64,  // 64 + 2 * id
};

inline constexpr bool IsTunnel(uint8_t code)
{
    return (code & 0x40) != 0;
}
inline constexpr bool IsIce(uint8_t code)
{
    return code == ObjIce || code == ObjThinIce;
}
// Objects a laser beam crosses without stopping or turning: ground, the
// flag, water, the tank movers, crystal blocks and both ices.
inline constexpr bool BeamCrossesFreely(uint8_t code)
{
    return code == ObjGround || code == ObjFlag || code == ObjWater ||
           (code >= ObjMoverUp && code <= ObjMoverLeft) || code == ObjCrystal || IsIce(code);
}

// 2. BoardState --------------------------------------------------------------
struct BoardState {
    uint8_t objects[kCellCount];
    uint8_t floors[kCellCount];
    uint8_t objectSprites[kCellCount];
    uint8_t floorSprites[kCellCount];
    uint16_t moves;
    uint16_t shots;
    uint32_t replayPos;
    int32_t tankX;
    int32_t tankY;
    int32_t tankDir;  // 1..4; 0 marks an empty undo slot
    int32_t tankWaiting;
};
static_assert(sizeof(BoardState) == 1048);

// 3. File records --------------------------------------------------------------
struct LevelRecord {
    uint8_t board[kCellCount];
    char name[31];
    char hint[256];
    char author[31];
    uint16_t difficulty;
};
static_assert(sizeof(LevelRecord) == 576);

inline constexpr uint16_t kDifficultySolvedMark = 128;

struct PlaybackHeader {
    char levelName[31];
    char author[31];
    uint16_t level;
    uint16_t keyCount;
};
static_assert(sizeof(PlaybackHeader) == 66);

inline constexpr int kMaxPlaybackKeys = 65500;

struct ScoreRecord {
    uint16_t moves;
    uint16_t shots;
    char initials[6];
};
static_assert(sizeof(ScoreRecord) == 10);

// 4. Motion records -----------------------------------------------------------------
struct Rect4 {
    int32_t left, top, right, bottom;
};

class CZbox;

struct LaserBeam {
    CZbox* owner = nullptr;
    uint32_t colour = 0xFF00FF00u;
    uint8_t drawn = 0;
    uint8_t active = 0;
    uint8_t turned = 0;
    Rect4 segment1{};
    Rect4 segment2{};
    int32_t again = 0;
    int32_t x = 0, y = 0;
    int32_t dir = 0;
    int32_t fromTank = 0;
};

inline constexpr uint32_t kTankBeamColour = 0xFF00FF00u;
inline constexpr uint32_t kAntiTankBeamColour = 0xFFFF0000u;

struct SlideEntry {
    int32_t x = 0, y = 0, dx = 0, dy = 0, active = 0;
};

struct ClickEntry {
    int32_t x = 0, y = 0, kind = 0;  // kind 1: walk; other: aim and fire
};

struct SpritePos {
    int32_t x = 0, y = 0;
};

}  // namespace ZbGame
