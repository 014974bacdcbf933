// Breadth-first search over ball placements: shortest solutions and their count.

#pragma once

#include "game/state.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace game {

// Counts of shortest solutions stop growing here.
inline constexpr uint64_t kCountLimit = std::numeric_limits<uint64_t>::max();

struct Solution {
    int32_t length = -1; // tilts of a shortest solution; -1 when the puzzle cannot be solved
    // The first shortest solution in the order of shortestSolutions(), in the letters
    // u, d, l, r; empty when there is none.
    std::string moves;
    uint64_t count = 0; // distinct shortest solutions, saturating at kCountLimit
};

// Breadth-first search from start1 (and start2) of `puzzle` with the rolling rules of
// tilt. A sequence of tilts solves when its last tilt makes isSolved true at one of its
// refreshes and no earlier tilt did: with one ball a roll over the target counts, with
// two balls only the resting cells count, in either assignment to the targets. A tilt
// that moves nothing is never part of a solution. Reads only the board fields, starts,
// targets and twoBalls; the puzzle must be loaded (balls and targets on the board).
// A puzzle that starts solved has the empty solution, length 0, count 1.
Solution solve(const GameState& puzzle);

// The shortest solutions of `puzzle` as solve() defines them, at most `limit` of them,
// in the order u, d, l, r of their first differing tilt.
std::vector<std::string> shortestSolutions(const GameState& puzzle, size_t limit);

// Every tilt of every placement of the ball(s) on `board`, whether reachable or not:
// entry placement * 4 + i is the placement at rest after tilting in kDirections[i], or
// -1 when that tilt moves nothing or two balls would share a cell. A placement is the
// cell index (y - 1) * columns + (x - 1) of ball 1, with two balls times columns * rows
// plus the cell index of ball 2.
std::vector<int32_t> tiltTable(const GameState& board);

// The number of placements reachable from the start cells by tilts that move something,
// the start included, going on past solved placements as the board allows. Shows how
// much of a board's state space the search covers.
size_t reachablePlacements(const GameState& puzzle);

} // namespace game
