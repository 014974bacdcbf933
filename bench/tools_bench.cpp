// Benchmarks of the puzzle tool: the collection's check and a two-ball 20 x 20 design.

#include "game/builtin.h"
#include "game/solver.h"
#include "tools/checker.h"
#include "tools/generator.h"
#include "tools/walls.h"

#include <benchmark/benchmark.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What `puzzletool check game/puzzles` does, without reading the file.
void BM_CheckCollection(benchmark::State& state) {
    const auto builtIn = game::builtInPuzzleLines();
    const std::vector<std::string> lines(builtIn.begin(), builtIn.end());
    for (auto _ : state) {
        std::ostringstream report;
        const tools::CheckSummary summary = tools::checkCollection(lines, report);
        if (summary.breaches != 0 || summary.uniqueShortest != summary.puzzles)
            state.SkipWithError("the collection does not pass its check");
    }
}
BENCHMARK(BM_CheckCollection)->Unit(benchmark::kMillisecond);

// `puzzletool generate --board 20,20 --ball 1,1:20,20 --ball 2,1:19,20 --length 12
// --seed S` for the seeds 1 to 4, each design then judged as the check judges a stored
// solution: the solver's one shortest solution, replayed without a breach.
void BM_DesignTwoBalls20x20(benchmark::State& state) {
    tools::DesignRequest r;
    r.columns = r.rows = 20;
    r.balls = {{{1, 1}, {20, 20}}, {{2, 1}, {19, 20}}};
    r.length = 12;
    r.seed = static_cast<uint64_t>(state.range(0));
    for (auto _ : state) {
        std::ostringstream progress;
        const auto d = tools::design(r, progress);
        if (!d) {
            state.SkipWithError("no design");
            break;
        }
        const game::Solution s = game::solve(d->board);
        game::GameState replayed = d->board;
        if (s.length != r.length || s.count != 1 || s.moves != d->solution ||
            !tools::replayBreaches(replayed, d->solution).empty() ||
            !tools::idleWalls(d->board).empty() || !tools::enclosedCells(d->board).empty())
            state.SkipWithError("the design is not unique-shortest");
        state.counters["searches"] = static_cast<double>(d->evaluations);
        state.counters["tries"] = d->tries;
    }
}
BENCHMARK(BM_DesignTwoBalls20x20)
    ->DenseRange(1, 4)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
