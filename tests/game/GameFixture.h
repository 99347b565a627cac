// Test helpers: boards written as text, level files in a temporary folder,
// and a game object wired to the scripted fake host.
//
// Boards are written in the board notation (tests/support/BoardRows.h);
// cells not given are ground.
#pragma once

#include <bit>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/CZbox.h"
#include "tests/support/BoardRows.h"
#include "tests/support/FakeHost.h"

// The fixtures write the records' memory as file bytes.
static_assert(std::endian::native == std::endian::little);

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
