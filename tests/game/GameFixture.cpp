/*
 * Turns board text and key strings into the game's own codes and drives a CZbox with them.
 * StartWith writes a real level file and names it in the host's settings, so tests pass through
 * the normal loading code; it has to run before keys are typed or ticks counted. From there Type
 * only queues keys, Tick advances an exact number of steps for looking at a moment in between, and
 * Play queues one key at a time and lets Settle run the world to rest after each.
 */
#include "GameFixture.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <random>
#include <unistd.h>

using namespace ZbGame;

uint8_t CodeOfSymbol(char c)
{
    switch (c) {
    case '.': return 0;
    case 'T': return 1;
    case 'F': return 2;
    case '~': return 3;
    case '#': return 4;
    case 'B': return 5;
    case 'b': return 6;
    case '^': return 7;
    case '>': return 8;
    case 'v': return 9;
    case '<': return 10;
    case '1': return 11;
    case '2': return 12;
    case '3': return 13;
    case '4': return 14;
    case 'U': return 15;
    case 'R': return 16;
    case 'D': return 17;
    case 'L': return 18;
    case 'C': return 19;
    case '5': return 20;
    case '6': return 21;
    case '7': return 22;
    case '8': return 23;
    case 'i': return 24;
    case 't': return 25;
    default: break;
    }
    // A tunnel's code is 64 plus twice its place in this string: 'r' is at place 2 and gives 68.
    // Changing the order changes the ids.
    const char* tunnels = "pqrswxyz";
    // strchr also finds the terminating zero, so without the test of c a zero character would
    // become code 80.
    if (const char* at = std::strchr(tunnels, c); at && c)
        return static_cast<uint8_t>(64 + 2 * (at - tunnels));
    // The failure is recorded without ending the test, and the cell becomes ground.
    ADD_FAILURE() << "unknown board symbol '" << c << "'";
    return 0;
}

LevelRecord MakeLevel(const std::vector<std::string>& rows, const std::string& name,
                      uint16_t difficulty)
{
    LevelRecord rec{};
    // Rows and symbols beyond the sixteenth are dropped silently; cells without a symbol keep the
    // zero of the cleared record, which is ground.
    for (size_t y = 0; y < rows.size() && y < 16; ++y)
        for (size_t x = 0; x < rows[y].size() && x < 16; ++x)
            rec.board[CellIndex(int(x), int(y))] = CodeOfSymbol(rows[y][x]);
    // Copies at most one byte less than the field, so a long name is cut and the last byte stays
    // zero.
    std::strncpy(rec.name, name.c_str(), sizeof rec.name - 1);
    rec.difficulty = difficulty;
    return rec;
}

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
    // The counter separates folders within one process and the process id separates tests running
    // side by side. The random number covers a process id that is used again while an old folder
    // still exists.
    static std::atomic<int> counter{0};
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("zbgame-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
            std::to_string(rd()));
    std::filesystem::create_directories(dir_);
}

TempFolder::~TempFolder()
{
    // The error_code form of remove_all reports failure without throwing, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void WriteFile(const std::string& path, const void* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<unsigned char> ReadFile(const std::string& path)
{
    // A file that can't be opened reads as an empty vector, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
}

void WriteLevels(const std::string& path, const std::vector<LevelRecord>& levels)
{
    WriteFile(path, levels.data(), levels.size() * sizeof(LevelRecord));
}

// Members are built in the order the header declares them, so game exists before host takes its
// address, and folder exists before the path is formed.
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
    // ASSERT_TRUE returns only from this helper; the calling test runs on after a failure here.
    ASSERT_TRUE(game.StartAtRememberedLevel());
    // Clicks are ignored while this countdown runs, so it is ended at once for the click tests.
    game.drawing.crosshairCountdown = 0;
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

void GameTest::Settle(int maxTicks)
{
    // The tick limit keeps a board that never comes to rest from hanging the test. A stopped game
    // gets no ticks at all.
    for (int i = 0; i < maxTicks && game.running; ++i) {
        // Busy means unread keys in the log, something still moving, or a waiting click. This is
        // checked before ticking, so a world already at rest isn't advanced.
        const bool busy = game.board.replayPos < uint32_t(game.keyLogLength) || !game.AtRest() ||
                          !game.ClickQueueEmpty();
        if (!busy)
            break;
        game.GameTick();
    }
}

void GameTest::Play(const std::string& keys, int maxTicks)
{
    // Each key is finished before the next is added, so in "RF" the turn is complete when the shot
    // is fired. The limit counts per key, not for the whole string.
    for (uint8_t k : Keys(keys)) {
        game.AppendKey(k);
        Settle(maxTicks);
    }
}
