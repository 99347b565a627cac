// The level audit: level 60 of the 5.1.0 set (Two Rivers, the largest
// search that set had; kept in levels/earlier/ so that its figures compare
// across releases), and the whole shipped set (build/run/Zentrobox.lvl) with
// the piece check, as the level_audit test runs it (without the key pieces
// of LEVELS.md, which add a few searches of obstacles); and solve's search
// on that level 60.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/audit/LevelAudit.h"
#include "game/format/LevelFormat.h"

using namespace ZbGame;

namespace {

LevelFile ReadLevels(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return SplitLevelFile(all.str());
}

const LevelFile& ShippedSet()
{
    static const LevelFile file = ReadLevels(std::string(ZB_RUN_DIR) + "/Zentrobox.lvl");
    return file;
}

const LevelFile& EarlierSet()
{
    static const LevelFile file = ReadLevels(std::string(ZB_EARLIER_LEVELS) + "/Zentrobox.lvl");
    return file;
}

void AuditLevel60(benchmark::State& state)
{
    const LevelFile& set = EarlierSet();
    if (set.records.size() < 60) {
        state.SkipWithError("no 5.1.0 level file");
        return;
    }
    for (auto _ : state) {
        const Audit::AuditReport r = Audit::AuditLevel(set.records[59], Audit::AuditOptions{});
        benchmark::DoNotOptimize(r.bestMoves);
        state.counters["positions"] = static_cast<double>(r.positions);
        state.counters["MiB"] = static_cast<double>(r.bytesUsed) / (1 << 20);
    }
}
BENCHMARK(AuditLevel60)->Unit(benchmark::kMillisecond)->Iterations(3);

void AuditWholeSet(benchmark::State& state)
{
    const LevelFile& set = ShippedSet();
    if (set.records.empty()) {
        state.SkipWithError("no shipped level file");
        return;
    }
    for (auto _ : state) {
        for (const LevelRecord& level : set.records) {
            const Audit::AuditReport r = Audit::AuditLevel(level, Audit::AuditOptions{});
            benchmark::DoNotOptimize(r.bestMoves);
        }
    }
}
BENCHMARK(AuditWholeSet)->Unit(benchmark::kMillisecond)->Iterations(1);

void SolveLevel60(benchmark::State& state)
{
    const LevelFile& set = EarlierSet();
    if (set.records.size() < 60) {
        state.SkipWithError("no 5.1.0 level file");
        return;
    }
    for (auto _ : state) {
        const Audit::SolveResult r = Audit::SolveLevel(set.records[59], Audit::SolveLimits{});
        benchmark::DoNotOptimize(r.moves);
        state.counters["MiB"] = static_cast<double>(r.bytesUsed) / (1 << 20);
    }
}
BENCHMARK(SolveLevel60)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
