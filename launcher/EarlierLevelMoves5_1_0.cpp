// Where each level of the level set of release 5.1.0 went in this one. Made by
// `zentrobox-tool level-moves` from the "was:" lines of levels/*.txt; the
// level_moves test fails when it is not up to date. Not to be edited by hand.
#include "launcher/ShippedVersions.h"

namespace Launcher {

namespace {

using ZbGame::LevelFate;

// clang-format off
constexpr ZbGame::LevelMove kMoves[] = {
    {1, LevelFate::Kept},  // 1 First Steps
    {2, LevelFate::Rescored},  // 2 Winding Road
    {3, LevelFate::Kept},  // 3 Conveyor
    {4, LevelFate::Kept},  // 4 Drive-By
    {6, LevelFate::Cut},  // 5 River Ride
    {6, LevelFate::Kept},  // 6 Out of the Way
    {7, LevelFate::Kept},  // 7 Side Door
    {8, LevelFate::Kept},  // 8 Through the Glass
    {9, LevelFate::Rescored},  // 9 Sidestep
    {11, LevelFate::Kept},  // 10 Knock Knock
    {12, LevelFate::Kept},  // 11 Glass Door
    {13, LevelFate::Kept},  // 12 Sink the Guard
    {15, LevelFate::Kept},  // 13 Skid Mark
    {17, LevelFate::Kept},  // 14 Express Tunnel
    {19, LevelFate::Kept},  // 15 Brick by Brick
    {20, LevelFate::Kept},  // 16 Stepping Stone
    {21, LevelFate::Kept},  // 17 Crossfire
    {22, LevelFate::Kept},  // 18 Turnstile
    {22, LevelFate::Cut},  // 19 Two Walls
    {24, LevelFate::Cut},  // 20 Three Doors
    {24, LevelFate::Kept},  // 21 Four Islands
    {25, LevelFate::Kept},  // 22 Turntable
    {26, LevelFate::Kept},  // 23 Around the Corner
    {27, LevelFate::Kept},  // 24 Cold Feet
    {28, LevelFate::Cut},  // 25 Ice Rink Bridge
    {28, LevelFate::Kept},  // 26 Waiting Room
    {30, LevelFate::Kept},  // 27 Skating Rink
    {31, LevelFate::Kept},  // 28 Wormholes
    {32, LevelFate::Kept},  // 29 Gear Train
    {33, LevelFate::Kept},  // 30 Trapdoor
    {34, LevelFate::Cut},  // 31 Plank Walk
    {34, LevelFate::Kept},  // 32 Tombstone
    {35, LevelFate::Kept},  // 33 Crossroads
    {36, LevelFate::Kept},  // 34 Long Shot
    {37, LevelFate::Kept},  // 35 Friendly Fire
    {38, LevelFate::Kept},  // 36 Glass House
    {40, LevelFate::Cut},  // 37 Wide Plank
    {40, LevelFate::Kept},  // 38 Clockwork
    {41, LevelFate::Kept},  // 39 Bank Shot
    {42, LevelFate::Kept},  // 40 Return Ticket
    {43, LevelFate::Kept},  // 41 Head On
    {44, LevelFate::Kept},  // 42 Burnt Bridges
    {45, LevelFate::Kept},  // 43 Curling
    {46, LevelFate::Kept},  // 44 Curling Stone
    {47, LevelFate::Kept},  // 45 Decoy
    {48, LevelFate::Kept},  // 46 Last Train
    {49, LevelFate::Kept},  // 47 Guardbreaker
    {50, LevelFate::Kept},  // 48 Two Planks
    {51, LevelFate::Kept},  // 49 Crosshairs
    {52, LevelFate::Kept},  // 50 Gauntlet
    {53, LevelFate::Cut},  // 51 Three Rivers
    {53, LevelFate::Kept},  // 52 Toll Bridge
    {54, LevelFate::Kept},  // 53 Sorting Office
    {55, LevelFate::Kept},  // 54 Bodyguard
    {56, LevelFate::Kept},  // 55 Narrows
    {57, LevelFate::Kept},  // 56 Full Stop
    {58, LevelFate::Kept},  // 57 Ice Pair
    {59, LevelFate::Kept},  // 58 Thin Plank
    {60, LevelFate::Kept},  // 59 Double Plank
    {60, LevelFate::Cut},  // 60 Two Rivers
};
// clang-format on

}  // namespace

const std::span<const ZbGame::LevelMove> kLevelMovesFrom_5_1_0{kMoves};

}  // namespace Launcher
