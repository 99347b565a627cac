/*
 * Turns boards written as text into level files and drives a real game through them, with a fake
 * host in place of the window. StartWith writes the file, points the settings at it, starts the
 * game and then clears the host's records, so a test sees only what it causes itself. After that
 * Play sends keys one at a time and waits for rest after each, while Type only queues keys and
 * Tick runs a fixed number of ticks.
 */
#include "GameFixture.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <random>
#include <unistd.h>

using namespace ZbGame;

LevelRecord MakeLevel(const std::vector<std::string>& rows, const std::string& name,
                      uint16_t difficulty)
{
    LevelRecord rec = LevelFromRows(rows);
    std::strncpy(rec.name, name.c_str(), sizeof rec.name - 1);
    rec.difficulty = difficulty;
    return rec;
}

// An unknown letter fails the test but is left out of the result, and the letters after it are
// still translated.
std::vector<uint8_t> Keys(const std::string& keys)
{
    std::vector<uint8_t> out;
    for (char k : keys) {
        switch (k) {
        case 'U': out.push_back(KeyUp); break;
        case 'D': out.push_back(KeyDown); break;
        case 'L': out.push_back(KeyLeft); break;
        case 'R': out.push_back(KeyRight); break;
        case 'F': out.push_back(KeyFire); break;
        default: ADD_FAILURE() << "unknown key '" << k << "'";
        }
    }
    return out;
}

TempFolder::TempFolder()
{
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The process id keeps parallel runs apart, the counter keeps folders of one process apart,
    // and the random number covers a process id used again.
    dir_ = std::filesystem::temp_directory_path() /
           ("zbgame-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
            std::to_string(rd()));
    std::filesystem::create_directories(dir_);
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    // The overload with an error code reports a failure there instead of throwing out of the
    // destructor.
    std::filesystem::remove_all(dir_, ec);
}

void WriteFile(const std::string& path, const void* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
}

void WriteLevels(const std::string& path, const std::vector<LevelRecord>& levels)
{
    WriteFile(path, levels.data(), levels.size() * sizeof(LevelRecord));
}

GameTest::GameTest() : host(&game)
{
    levelPath = folder.Path("set.lvl");
    // Sprites keep their first frame unless a test turns animation on.
    host.SetSetting("OPT", "Animation", 0);
}

void GameTest::StartWith(const std::vector<LevelRecord>& levels)
{
    WriteLevels(levelPath, levels);
    host.SetSetting("DATA", "RLLFilename", levelPath);
    game.StartGame();
    // A failed assertion leaves only this function, so the calling test goes on unless it checks
    // for the failure.
    ASSERT_TRUE(game.StartAtRememberedLevel());
    game.SetCrosshairCountdown(0);
    host.ClearRecords();
}

void GameTest::Type(const std::string& keys)
{
    for (uint8_t k : Keys(keys))
        game.AppendKey(k);
}

void GameTest::Tick(int n)
{
    for (int i = 0; i < n; ++i)
        game.GameTick();
}

// The check comes before the tick, so a world at rest costs no tick. Running out of ticks is not
// reported as a failure.
void GameTest::Settle(int maxTicks)
{
    for (int i = 0; i < maxTicks && game.Session().running; ++i) {
        const bool busy = game.board.replayPos < uint32_t(game.Session().keyLogLength) ||
                          !game.AtRest() || !game.ClickQueueEmpty();
        if (!busy)
            break;
        game.GameTick();
    }
}

// The limit holds for each key, not for the whole string: three keys may take up to 1200 ticks by
// default.
void GameTest::Play(const std::string& keys, int maxTicks)
{
    for (uint8_t k : Keys(keys)) {
        game.AppendKey(k);
        Settle(maxTicks);
    }
}
