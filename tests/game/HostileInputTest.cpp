// Hostile input: every byte value on the board, truncated level files and
// odd settings never crash or read outside a buffer.
#include <climits>
#include <cstring>
#include <random>

#include "GameFixture.h"
#include "tests/support/SessionDoor.h"

using namespace ZbGame;

namespace {

using HostileInputTest = GameTest;

TEST_F(HostileInputTest, EveryByteValueOnTheBoardSurvivesPreparationAndPlay)
{
    std::vector<LevelRecord> levels;
    // Each level holds a shifted pattern: for v = 0, cell 7 gets 7 * 37 = 259, cut to 3. As 37 is
    // odd, the pattern runs through all byte values before it repeats. Cell (7,7) then takes v
    // itself, so every value also stands at one fixed place.
    for (int v = 0; v < 256; v += 1) {
        LevelRecord rec{};
        for (int i = 0; i < kCellCount; ++i)
            rec.board[i] = static_cast<uint8_t>((v + i * 37) & 0xFF);
        rec.board[CellIndex(7, 7)] = static_cast<uint8_t>(v);
        rec.board[CellIndex(8, 8)] = 1;
        levels.push_back(rec);
    }
    // The game starts on a single level, then the file is replaced by all 256, which the jumps
    // below read.
    StartWith({levels[0]});
    WriteLevels(levelPath, levels);
    // The fixed seed gives the same random numbers on each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    const uint8_t keys[] = {KeyFire, KeyLeft, KeyUp, KeyRight, KeyDown, 0, 255};
    host.deathChoice = DeathChoice::UndoLastMove;
    for (int n = 1; n <= 256; ++n) {
        ASSERT_TRUE(game.JumpToLevel(n)) << n;
        for (int i = 0; i < kCellCount; ++i) {
            const uint8_t c = game.board.objects[i];
            // Checked after loading and before the first tick: whatever byte the file held, the
            // board has only codes up to 25 or even codes from 64 to 78.
            ASSERT_TRUE(c <= 25 || (c >= 64 && c <= 78 && c % 2 == 0)) << int(c);
        }
        // Sixty ticks bring a key on every second tick and a click at ticks 0, 17, 34 and 51. A
        // stopped game is restarted, so the remaining ticks still do work.
        for (int t = 0; t < 60; ++t) {
            if (t % 2 == 0)
                game.AppendKey(keys[rng() % std::size(keys)]);
            if (t % 17 == 0)
                game.QueueClick(int(rng() % 600), int(rng() % 600), int(rng() % 3));
            game.GameTick();
            if (!game.Session().running)
                game.Restart();
        }
        ASSERT_TRUE(OnBoard(game.board.tankX, game.board.tankY));
        ASSERT_GE(game.slideCount, 0);
        ASSERT_LE(game.slideCount, 15);
    }
}

TEST_F(HostileInputTest, TruncatedAndEmptyLevelFilesLoadNothing)
{
    // A level record has 576 bytes, so 575 is the longest file without a whole one.
    for (size_t size : {size_t(0), size_t(1), size_t(575)}) {
        std::vector<unsigned char> bytes(size, 7);
        WriteFile(levelPath, bytes.data(), bytes.size());
        host.SetSetting("DATA", "RLLFilename", levelPath);
        game.StartGame();
        host.ClearRecords();
        EXPECT_FALSE(game.StartAtRememberedLevel()) << size;
        EXPECT_EQ(game.Session().levelNumber, 0);
        EXPECT_FALSE(game.Session().running);
        EXPECT_EQ(host.CountEvents(GameEvent::NoFurtherLevel), 1);
    }
}

TEST_F(HostileInputTest, OutOfRangeRememberedLevelsAreRefused)
{
    StartWith({MakeLevel({"@"})});
    // The set has one level, so 1 is the only number accepted and 2 is the first past the end.
    // After each refusal the level loaded by StartWith is still the current one.
    for (int stored : {0, -5, 2, INT32_MIN, INT32_MAX, 1}) {
        host.SetSetting("DATA", "RLLLevel", stored);
        SessionOf(game).running = false;
        EXPECT_EQ(game.StartAtRememberedLevel(), stored == 1) << stored;
        EXPECT_EQ(game.Session().levelNumber, 1) << stored;
    }
}

TEST_F(HostileInputTest, PlaybackWithAnyKeyBytesAndAnyLevelNumber)
{
    StartWith({MakeLevel({"@"}, "Level")});
    PlaybackHeader h{};
    std::memset(h.levelName, 'x', sizeof h.levelName);  // no terminator
    h.level = 65535;
    h.keyCount = 65535;
    std::vector<unsigned char> file(66 + 256);
    std::memcpy(file.data(), &h, 66);
    for (int i = 0; i < 256; ++i)
        file[size_t(66 + i)] = static_cast<unsigned char>(i);
    WriteFile(folder.Path("h.zpb"), file.data(), file.size());
    SessionOf(game).recordingPath = folder.Path("h.zpb");
    EXPECT_FALSE(game.LoadPlayback());
    EXPECT_EQ(game.Session().levelNumber, 1);

    // Only the name changes; the level number stays at 65535. The load now succeeds, so the name
    // decides here and the number does not.
    std::strcpy(h.levelName, "Level");
    std::memcpy(file.data(), &h, 66);
    WriteFile(folder.Path("h.zpb"), file.data(), file.size());
    ASSERT_TRUE(game.LoadPlayback());
    // The header promises 65535 keys but 256 bytes follow it, and the log takes the length that is
    // there.
    EXPECT_EQ(game.Session().keyLogLength, 256);
    SessionOf(game).playback = false;
    game.FastReplay();
    EXPECT_LE(game.board.replayPos, 256u);
}

TEST_F(HostileInputTest, UnknownClickButtonsAndKindsAreHarmless)
{
    StartBoard({"@"});
    game.QueueClick(game.Layout().boardLeft + 40, game.Layout().boardTop + 40, 7);
    EXPECT_TRUE(game.ClickQueueEmpty());
    // Written straight into the queue, because QueueClick would have a say in what gets in.
    SessionOf(game).clicks[0] = {99, -3, 1};
    EXPECT_FALSE(game.ProcessClick(0));
    EXPECT_FALSE(game.ProcessClick(25));
}

}  // namespace
