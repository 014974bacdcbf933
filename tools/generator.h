// Designing puzzles: walls placed at random until the solution has the asked length.

#pragma once

#include "game/state.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct Ball {
    game::Position start;
    game::Position target;
};

inline constexpr uint64_t kDesignBudget = 100'000'000;

// What a new puzzle must be: its board, one or two balls, the length of its one
// shortest solution, optionally that solution itself and where it leaves the balls.
struct DesignRequest {
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<Ball> balls;
    int32_t length = 0;
    std::string solution;             // empty: any solution of `length`
    std::vector<game::Position> ends; // empty: either ball on either target
    uint64_t seed = 1;
    int32_t tries = 2000;        // fresh random boards before giving up
    uint64_t reportEvery = 5000; // searches between progress lines; 0: none
    // The work before giving up, counted by the placements the searches reach (one of two
    // balls as five of one) plus fifty per search: some seconds. It ends the search for a
    // length that these balls never reach although the board's size allows it; the
    // collection's designs and a two-ball design of 12 tilts on 20 x 20 use a small part.
    uint64_t budget = kDesignBudget;
};

struct Design {
    game::GameState board;          // walls, starts, targets
    std::vector<std::string> walls; // the wall lines as the collection writes them
    std::string solution;
    int32_t tries = 0;        // boards started, the successful one included
    uint64_t evaluations = 0; // searches run
};

// Throws ToolError with a German message when `r` cannot describe a puzzle.
void validate(const DesignRequest& r);

// Walls for `r`, found by climbing from random boards toward a unique shortest solution
// of the requested length that passes no solved state early, moves something at every
// tilt and, with one ball, leaves the ball at rest on its target. No cell is walled in
// on all sides, and walls that stop nothing reachable are taken out again. The same
// request gives the same walls. Reports on `progress` every board found, every 20th try
// given up and, every `reportEvery` searches, the try, the searches so far and the
// nearest board yet; nullopt when the tries run out. Throws like validate(), and
// ToolError naming the longest shortest solution found when the budget runs out first.
std::optional<Design> design(const DesignRequest& r, std::ostream& progress);

} // namespace tools
