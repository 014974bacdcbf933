// Whole views of a board's placements for the tests and benchmarks: the cells of a
// placement, the tilt of every placement, and how many the start reaches.

#pragma once

#include "game/rules.h"
#include "game/solver.h"
#include "game/state.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The cells of a placement's balls; ball 2 at (0, 0) with one ball.
inline std::pair<game::Position, game::Position> ballsAt(const game::GameState& board,
                                                         int32_t placement) {
    const auto [first, second] = game::cellsOf(board, placement);
    return {game::cellAt(board, first),
            board.twoBalls ? game::cellAt(board, second) : game::Position{}};
}

// Every tilt of every placement of the ball(s) on `board`, whether reachable or not:
// entry placementOf(...) * 4 + i is the placement at rest after tilting in kDirections[i],
// or -1 when that tilt moves nothing.
inline std::vector<int32_t> tiltTable(const game::GameState& board) {
    game::TiltSpace tilts;
    tilts.take(board);
    std::vector<int32_t> table;
    table.reserve(static_cast<size_t>(tilts.placements()) * 4);
    for (int32_t p = 0; p < tilts.placements(); ++p)
        for (const game::Direction d : game::kDirections)
            table.push_back(tilts.tilt(p, d).next);
    return table;
}

// How many placements game::reachable() finds on `puzzle`.
inline size_t reachablePlacements(const game::GameState& puzzle) {
    game::TiltSpace tilts;
    tilts.take(puzzle);
    return game::reachable(puzzle, tilts).placements.size();
}
