// Test helpers: boards written as text, level files in a temporary folder,
// and a game object wired to the scripted fake host.
//
// Board symbols (one per cell, rows top to bottom, columns left to right;
// missing cells are ground):
//   .  ground      T  tank start   F  flag        ~  water
//   #  solid block B  movable block b bricks
//   ^ > v <  anti-tanks facing up, right, down, left
//   1 2 3 4  movable mirrors 11..14      5 6 7 8  rotary mirrors 20..23
//   U R D L  tank movers up, right, down, left   C  crystal block
//   i  ice         t  thin ice
//   p q r s w x y z  tunnels with id 0..7
#pragma once

#include <bit>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/CZbox.h"
#include "tests/support/FakeHost.h"

// The fixtures write the records' memory as file bytes.
static_assert(std::endian::native == std::endian::little);

uint8_t CodeOfSymbol(char symbol);
ZbGame::LevelRecord MakeLevel(const std::vector<std::string>& rows,
                              const std::string& name = "Level", uint16_t difficulty = 0);
// Key string: U D L R arrows, F fire.
std::vector<uint8_t> Keys(const std::string& keys);

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

void WriteFile(const std::string& path, const void* data, size_t size);
std::vector<unsigned char> ReadFile(const std::string& path);
void WriteLevels(const std::string& path, const std::vector<ZbGame::LevelRecord>& levels);

class GameTest : public ::testing::Test {
protected:
    GameTest();

    // Writes the levels to set.lvl, starts the game and loads level 1.
    void StartWith(const std::vector<ZbGame::LevelRecord>& levels);
    void StartBoard(const std::vector<std::string>& rows) { StartWith({MakeLevel(rows)}); }
    // Appends and carries out the keys, ticking until the world is at rest.
    void Play(const std::string& keys, int maxTicks = 400);
    void Type(const std::string& keys);
    void Tick(int n = 1);
    // Ticks until no key is pending and nothing moves (or the game stops).
    void Settle(int maxTicks = 400);

    uint8_t At(int x, int y) { return game.Object(x, y); }
    std::string levelPath;

    TempFolder folder;
    ZbGame::CZbox game;
    FakeHost host;
};
