// Replaying move strings through the game's own tilt.

#include "tools/replay.h"

#include "game/collection.h"
#include "game/rules.h"
#include "tools/tool_error.h"

namespace tools {

// Plays the moves in turn on one state, each tilt starting where the last one ended, and records
// isSolved through the refresh hook.
std::vector<std::vector<bool>> replay(game::GameState& s, const std::string& moves) {
    game::ballsToStart(s);
    s.moveCount = 0;
    std::vector<std::vector<bool>> tilts;
    const game::TiltHooks hooks{[&] { tilts.back().push_back(game::isSolved(s)); }, {}};
    for (const char letter : moves) {
        // The hook writes to tilts.back(), so the entry must exist before tilt runs.
        tilts.emplace_back();
        game::tilt(s, moveDirection(letter), hooks);
    }
    return tilts;
}

} // namespace tools
