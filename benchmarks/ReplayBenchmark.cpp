// A recording of 65 500 keys (the most a playback file holds) replayed on a
// busy board, once by FastReplay and once through paced game ticks.
//
// The board is walled, with ice lanes and bricks; the keys walk the tank
// round a square and fire in every direction, so the replay spends its time
// on moves, beams and slides alike. Reported: keys per second, and the time
// of the whole replay (loading the file included).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/zentrobox-tool/HeadlessGame.h"
#include "tests/support/SessionDoor.h"

using namespace ZbGame;

namespace {

constexpr int kKeys = kMaxPlaybackKeys;

struct Files {
    std::string level;
    std::string recording;
};

LevelRecord BusyLevel()
{
    LevelRecord r{};
    std::strcpy(r.name, "Benchmark");
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 16; ++y) {
            uint8_t code = ObjGround;
            if (x == 0 || y == 0 || x == 15 || y == 15)
                code = ObjSolid;
            else if (y == 3 && x > 8)
                code = ObjIce;
            else if (x == 3 && y < 6)
                code = ObjIce;
            else if (y == 12 && x > 9)
                code = ObjBricks;
            r.board[CellIndex(x, y)] = code;
        }
    }
    r.board[CellIndex(7, 9)] = ObjTankStart;
    return r;
}

std::string Keys()
{
    // Round a 3 x 3 square, firing along each side.
    static const char kRound[] = "UUUFRRRFDDDFLLLF";
    std::string keys;
    while (keys.size() < static_cast<size_t>(kKeys)) {
        for (const char* c = kRound; *c && keys.size() < static_cast<size_t>(kKeys); ++c) {
            switch (*c) {
            case 'U': keys += static_cast<char>(KeyUp); break;
            case 'R': keys += static_cast<char>(KeyRight); break;
            case 'D': keys += static_cast<char>(KeyDown); break;
            case 'L': keys += static_cast<char>(KeyLeft); break;
            default: keys += static_cast<char>(KeyFire); break;
            }
        }
    }
    return keys;
}

const Files& BenchmarkFiles()
{
    static const Files files = [] {
        const auto dir = std::filesystem::temp_directory_path();
        Files f{(dir / "zb-replay-benchmark.lvl").string(),
                (dir / "zb-replay-benchmark.zpb").string()};
        const LevelRecord level = BusyLevel();
        std::ofstream(f.level, std::ios::binary)
            .write(reinterpret_cast<const char*>(&level), sizeof level);
        PlaybackHeader header{};
        std::strcpy(header.levelName, level.name);
        header.level = 1;
        header.keyCount = kKeys;
        const std::string keys = Keys();
        std::ofstream out(f.recording, std::ios::binary);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(keys.data(), static_cast<std::streamsize>(keys.size()));
        return f;
    }();
    return files;
}

void LoadOrSkip(benchmark::State& state, ZbTool::ToolGame& game)
{
    std::string error;
    if (!ZbTool::LoadRecordingForRun(game, BenchmarkFiles().level, BenchmarkFiles().recording,
                                     error)) {
        state.SkipWithError(error.c_str());
    }
}

void BM_FastReplay(benchmark::State& state)
{
    uint32_t carried = 0;
    for (auto _ : state) {
        ZbTool::ToolGame game;
        LoadOrSkip(state, game);
        SessionOf(game).playback = false;
        game.FastReplay();
        carried = game.board.replayPos;
        benchmark::DoNotOptimize(game.board.objects);
    }
    state.counters["keys"] = carried;
    state.counters["keys_per_second"] = benchmark::Counter(
        static_cast<double>(carried) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FastReplay)->Unit(benchmark::kMillisecond);

void BM_PacedReplay(benchmark::State& state)
{
    uint32_t carried = 0;
    int64_t ticks = 0;
    for (auto _ : state) {
        ZbTool::ToolGame game;
        LoadOrSkip(state, game);
        game.listening = false;
        const ZbTool::RunResult result = ZbTool::RunUntilStop(game, INT64_MAX);
        carried = game.board.replayPos;
        ticks = result.ticks;
        benchmark::DoNotOptimize(game.board.objects);
    }
    state.counters["keys"] = carried;
    state.counters["ticks"] = static_cast<double>(ticks);
    state.counters["keys_per_second"] = benchmark::Counter(
        static_cast<double>(carried) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PacedReplay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
