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
    {7, LevelFate::Cut},  // 5 River Ride
    {7, LevelFate::Kept},  // 6 Out of the Way
    {8, LevelFate::Kept},  // 7 Side Door
    {13, LevelFate::Rescored},  // 8 Through the Glass
    {9, LevelFate::Rescored},  // 9 Sidestep
    {11, LevelFate::Kept},  // 10 Knock Knock
    {12, LevelFate::Kept},  // 11 Glass Door
    {14, LevelFate::Kept},  // 12 Sink the Guard
    {16, LevelFate::Kept},  // 13 Skid Mark
    {18, LevelFate::Kept},  // 14 Express Tunnel
    {21, LevelFate::Rescored},  // 15 Brick by Brick
    {22, LevelFate::Kept},  // 16 Stepping Stone
    {23, LevelFate::Kept},  // 17 Crossfire
    {24, LevelFate::Kept},  // 18 Turnstile
    {24, LevelFate::Cut},  // 19 Two Walls
    {27, LevelFate::Cut},  // 20 Three Doors
    {27, LevelFate::Kept},  // 21 Four Islands
    {28, LevelFate::Kept},  // 22 Turntable
    {29, LevelFate::Kept},  // 23 Around the Corner
    {29, LevelFate::Cut},  // 24 Cold Feet
    {30, LevelFate::Cut},  // 25 Ice Rink Bridge
    {30, LevelFate::Kept},  // 26 Waiting Room
    {33, LevelFate::Kept},  // 27 Skating Rink
    {34, LevelFate::Kept},  // 28 Wormholes
    {44, LevelFate::Kept},  // 29 Gear Train
    {35, LevelFate::Kept},  // 30 Trapdoor
    {36, LevelFate::Cut},  // 31 Plank Walk
    {36, LevelFate::Kept},  // 32 Tombstone
    {37, LevelFate::Kept},  // 33 Crossroads
    {39, LevelFate::Kept},  // 34 Long Shot
    {40, LevelFate::Kept},  // 35 Friendly Fire
    {41, LevelFate::Kept},  // 36 Glass House
    {45, LevelFate::Cut},  // 37 Wide Plank
    {45, LevelFate::Kept},  // 38 Clockwork
    {46, LevelFate::Kept},  // 39 Bank Shot
    {48, LevelFate::Kept},  // 40 Return Ticket
    {50, LevelFate::Kept},  // 41 Head On
    {61, LevelFate::Kept},  // 42 Burnt Bridges
    {53, LevelFate::Kept},  // 43 Curling
    {54, LevelFate::Kept},  // 44 Curling Stone
    {62, LevelFate::Kept},  // 45 Decoy
    {60, LevelFate::Kept},  // 46 Last Train
    {55, LevelFate::Kept},  // 47 Guardbreaker
    {63, LevelFate::Cut},  // 48 Two Planks
    {63, LevelFate::Kept},  // 49 Crosshairs
    {64, LevelFate::Kept},  // 50 Gauntlet
    {65, LevelFate::Cut},  // 51 Three Rivers
    {65, LevelFate::Kept},  // 52 Toll Bridge
    {66, LevelFate::Kept},  // 53 Sorting Office
    {67, LevelFate::Kept},  // 54 Bodyguard
    {68, LevelFate::Kept},  // 55 Narrows
    {69, LevelFate::Kept},  // 56 Full Stop
    {58, LevelFate::Kept},  // 57 Ice Pair
    {57, LevelFate::Kept},  // 58 Thin Plank
    {70, LevelFate::Kept},  // 59 Double Plank
    {70, LevelFate::Cut},  // 60 Two Rivers
};
// clang-format on

}  // namespace

const std::span<const ZbGame::LevelMove> kLevelMovesFrom_5_1_0{kMoves};

}  // namespace Launcher
