// What assistive technology says of the board: a German description of the puzzle in
// play, and the announcement after a tilt.

#pragma once

#include "game/rules.h"
#include "game/state.h"

#include <string>

namespace frontend {

// The number of `puzzle`, the one on the board (gameNumber names the next one once it is
// solved), the board size, every ball's and target's cell, where each ball would come to
// rest in each of the four directions, the move count and whether it is solved.
std::string boardDescription(const game::GameState& state, int32_t puzzle);

// Where the balls came to rest after a tilt in `d`.
std::string tiltAnnouncement(const game::GameState& state, game::Direction d);

} // namespace frontend
