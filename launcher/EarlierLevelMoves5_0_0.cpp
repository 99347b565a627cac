// Where each level of the level set of release 5.0.0 went in this one. Made by
// `zentrobox-tool level-moves` from the "was:" lines of levels/*.txt; the
// level_moves test fails when it is not up to date. Not to be edited by hand.
#include "launcher/ShippedVersions.h"

namespace Launcher {

namespace {

using ZbGame::LevelFate;

// clang-format off
constexpr ZbGame::LevelMove kMoves[] = {
    {1, LevelFate::Kept},  // 1 First Steps
    {22, LevelFate::Rescored},  // 2 Brick by Brick
    {30, LevelFate::Kept},  // 3 Around the Corner
    {7, LevelFate::Kept},  // 4 Out of the Way
    {8, LevelFate::Cut},  // 5 Two Planks
    {8, LevelFate::Kept},  // 6 Side Door
    {54, LevelFate::Kept},  // 7 Head On
    {25, LevelFate::Kept},  // 8 Turnstile
    {35, LevelFate::Rescored},  // 9 Skating Rink
    {28, LevelFate::Rescored},  // 10 Four Islands
    {3, LevelFate::Kept},  // 11 Conveyor
    {36, LevelFate::Rescored},  // 12 Wormholes
    {13, LevelFate::Rescored},  // 13 Through the Glass
    {57, LevelFate::Kept},  // 14 Curling
    {14, LevelFate::Kept},  // 15 Sink the Guard
    {24, LevelFate::Kept},  // 16 Crossfire
    {50, LevelFate::Kept},  // 17 Bank Shot
    {31, LevelFate::Kept},  // 18 Waiting Room
    {4, LevelFate::Rescored},  // 19 Drive-By
    {29, LevelFate::Kept},  // 20 Turntable
    {9, LevelFate::Rescored},  // 21 Sidestep
    {44, LevelFate::Rescored},  // 22 Glass House
    {37, LevelFate::Kept},  // 23 Trapdoor
    {43, LevelFate::Rescored},  // 24 Friendly Fire
    {39, LevelFate::Cut},  // 25 Special Delivery
    {39, LevelFate::Kept},  // 26 Crossroads
    {38, LevelFate::Cut},  // 27 Curling Stone
    {38, LevelFate::Rescored},  // 28 Tombstone
    {48, LevelFate::Rescored},  // 29 Gear Train
    {65, LevelFate::Kept},  // 30 Burnt Bridges
    {71, LevelFate::Kept},  // 31 Bodyguard
    {69, LevelFate::Kept},  // 32 Toll Bridge
    {59, LevelFate::Kept},  // 33 Guardbreaker
    {74, LevelFate::Rescored},  // 34 Full Stop
    {66, LevelFate::Kept},  // 35 Decoy
    {52, LevelFate::Rescored},  // 36 Return Ticket
    {49, LevelFate::Rescored},  // 37 Clockwork
    {70, LevelFate::Kept},  // 38 Sorting Office
    {67, LevelFate::Kept},  // 39 Crosshairs
    {64, LevelFate::Rescored},  // 40 Last Train
};
// clang-format on

}  // namespace

const std::span<const ZbGame::LevelMove> kLevelMovesFrom_5_0_0{kMoves};

}  // namespace Launcher
