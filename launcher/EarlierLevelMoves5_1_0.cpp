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
    {17, LevelFate::Kept},  // 13 Skid Mark
    {19, LevelFate::Kept},  // 14 Express Tunnel
    {22, LevelFate::Rescored},  // 15 Brick by Brick
    {23, LevelFate::Kept},  // 16 Stepping Stone
    {24, LevelFate::Kept},  // 17 Crossfire
    {25, LevelFate::Kept},  // 18 Turnstile
    {25, LevelFate::Cut},  // 19 Two Walls
    {28, LevelFate::Cut},  // 20 Three Doors
    {28, LevelFate::Kept},  // 21 Four Islands
    {29, LevelFate::Kept},  // 22 Turntable
    {30, LevelFate::Kept},  // 23 Around the Corner
    {30, LevelFate::Cut},  // 24 Cold Feet
    {31, LevelFate::Cut},  // 25 Ice Rink Bridge
    {31, LevelFate::Kept},  // 26 Waiting Room
    {35, LevelFate::Kept},  // 27 Skating Rink
    {36, LevelFate::Kept},  // 28 Wormholes
    {48, LevelFate::Kept},  // 29 Gear Train
    {37, LevelFate::Kept},  // 30 Trapdoor
    {38, LevelFate::Cut},  // 31 Plank Walk
    {38, LevelFate::Kept},  // 32 Tombstone
    {39, LevelFate::Kept},  // 33 Crossroads
    {42, LevelFate::Kept},  // 34 Long Shot
    {43, LevelFate::Kept},  // 35 Friendly Fire
    {44, LevelFate::Kept},  // 36 Glass House
    {49, LevelFate::Cut},  // 37 Wide Plank
    {49, LevelFate::Kept},  // 38 Clockwork
    {50, LevelFate::Kept},  // 39 Bank Shot
    {52, LevelFate::Kept},  // 40 Return Ticket
    {54, LevelFate::Kept},  // 41 Head On
    {65, LevelFate::Kept},  // 42 Burnt Bridges
    {57, LevelFate::Kept},  // 43 Curling
    {66, LevelFate::Cut},  // 44 Curling Stone
    {66, LevelFate::Kept},  // 45 Decoy
    {64, LevelFate::Kept},  // 46 Last Train
    {59, LevelFate::Kept},  // 47 Guardbreaker
    {67, LevelFate::Cut},  // 48 Two Planks
    {67, LevelFate::Kept},  // 49 Crosshairs
    {68, LevelFate::Kept},  // 50 Gauntlet
    {69, LevelFate::Cut},  // 51 Three Rivers
    {69, LevelFate::Kept},  // 52 Toll Bridge
    {70, LevelFate::Kept},  // 53 Sorting Office
    {71, LevelFate::Kept},  // 54 Bodyguard
    {73, LevelFate::Kept},  // 55 Narrows
    {74, LevelFate::Kept},  // 56 Full Stop
    {62, LevelFate::Kept},  // 57 Ice Pair
    {61, LevelFate::Kept},  // 58 Thin Plank
    {75, LevelFate::Kept},  // 59 Double Plank
    {75, LevelFate::Cut},  // 60 Two Rivers
};
// clang-format on

}  // namespace

const std::span<const ZbGame::LevelMove> kLevelMovesFrom_5_1_0{kMoves};

}  // namespace Launcher
