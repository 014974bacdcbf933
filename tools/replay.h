// Replaying a move string on a loaded puzzle from its start cells, as the game plays it.

#pragma once

#include "game/state.h"

#include <string>
#include <vector>

namespace tools {

// Puts the balls of `s` on their start cells, sets moveCount to 0 and tilts once per
// letter of `moves` through tilt, leaving the balls where they come to rest. Returns,
// per tilt, whether each of its refreshes saw the puzzle solved: empty for a tilt that
// moves nothing. Throws ToolError for a letter other than u, d, l, r.
std::vector<std::vector<bool>> replay(game::GameState& s, const std::string& moves);

} // namespace tools
