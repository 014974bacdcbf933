// What assistive technology says of the board: a German description of the puzzle in
// play, and the announcements after a tilt and at a puzzle's start.

#pragma once

#include "game/rules.h"
#include "game/state.h"

#include <string>

namespace frontend {

// The number of `puzzle`, the one on the board (gameNumber names the next one once it is
// solved), the board size, every ball's and target's cell, where each ball would come to
// rest in each of the four directions, the move count and whether it is solved.
std::string boardDescription(const game::GameState& state, int32_t puzzle);

// After a tilt in `d`: where the balls came to rest and the count, or that nothing moved.
// A tilt that moves nothing draws nothing, so the move label keeps its count and the
// announcement names none. Short enough to be heard before the next demonstration tick.
std::string tiltAnnouncement(const game::GameState& state, game::Direction d, bool moved);

// A puzzle that has just been started: its number, one ball or two, and where they stand.
std::string startAnnouncement(const game::GameState& state, int32_t puzzle);

} // namespace frontend
