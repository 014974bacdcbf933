// The solver on the built-in collection and on the largest boards the format allows.

#include "game/collection.h"
#include "game/solver.h"
#include "tests/support/fixtures.h"
#include "tests/support/placements.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

std::vector<game::GameState> builtInPuzzles() {
    game::GameState s = stateWith(builtInLines());
    std::vector<game::GameState> puzzles;
    const int32_t count = game::puzzleCount(s);
    for (int32_t n = 1; n <= count; ++n) {
        game::loadPuzzleAnew(s, n);
        game::GameState board = s;
        board.puzzleLines.clear();
        puzzles.push_back(std::move(board));
    }
    return puzzles;
}

// Proves all built-in puzzles: shortest length and the number of shortest solutions.
void BM_ProveBuiltInCollection(benchmark::State& state) {
    const std::vector<game::GameState> puzzles = builtInPuzzles();
    for (auto _ : state) {
        for (const game::GameState& p : puzzles) {
            game::Solution s = game::solve(p);
            benchmark::DoNotOptimize(s);
        }
    }
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
}
BENCHMARK(BM_ProveBuiltInCollection)->Unit(benchmark::kMicrosecond);

// Two balls side by side on an open 20 x 20 board with targets in the middle, which no
// tilt reaches: the search gives up after the four corner placements, so this measures
// what fresh arrays for all 160,000 placements cost a search on the largest board.
game::GameState open20() {
    game::GameState s;
    s.columns = 20;
    s.rows = 20;
    s.twoBalls = true;
    s.start1 = s.ball1 = {1, 1};
    s.start2 = s.ball2 = {2, 1};
    s.target1 = {10, 10};
    s.target2 = {11, 11};
    return s;
}

void BM_Open20x20Unsolvable(benchmark::State& state) {
    const game::GameState board = open20();
    for (auto _ : state) {
        game::Solution s = game::solve(board);
        benchmark::DoNotOptimize(s);
    }
    state.counters["placements"] = static_cast<double>(reachablePlacements(board));
}
BENCHMARK(BM_Open20x20Unsolvable)->Unit(benchmark::kMillisecond);

// The same sparse search with the memory kept, as the generator runs it: every search
// follows a board that differs by one wall, so one row of rests is worked out again and
// only what the search before touched is cleared.
void BM_Open20x20UnsolvableWorkspaceKept(benchmark::State& state) {
    game::GameState board = open20();
    game::Workspace workspace;
    for (auto _ : state) {
        board.eastWalls[10][10] ^= 1;
        game::Solution s = game::solve(board, workspace);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_Open20x20UnsolvableWorkspaceKept)->Unit(benchmark::kMillisecond);

// Every tilt of every one of the 159,600 two-ball placements of an open 20 x 20 board.
void BM_Open20x20WholeSpace(benchmark::State& state) {
    const game::GameState board = open20();
    for (auto _ : state) {
        std::vector<int32_t> table = tiltTable(board);
        benchmark::DoNotOptimize(table.data());
    }
    state.counters["placements"] = 400.0 * 399.0;
}
BENCHMARK(BM_Open20x20WholeSpace)->Unit(benchmark::kMillisecond);

} // namespace
