// Proving the collection: each stored solution the one shortest, no faults in a block.

#pragma once

#include "game/state.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

struct PuzzleFile;

struct CheckSummary {
    int32_t puzzles = 0;        // puzzles looked at
    int32_t uniqueShortest = 0; // whose stored solution is their one shortest solution
    int32_t breaches = 0;
};

// Replays `moves` on the loaded puzzle `s` from its start cells through tilt, with a
// refresh that records isSolved, and names every way in which they fail as a stored
// solution: a tilt that moves nothing, a solved state before the last tilt (with one
// ball also a roll over the target), no solved state at the last refresh. Empty when
// the moves are a proper stored solution. Leaves the balls where the moves leave them.
// Throws ToolError for a letter other than u, d, l, r.
std::vector<std::string> replayBreaches(game::GameState& s, const std::string& moves);

// Checks a whole collection against the table: its frame (count line, closing line,
// number of lines), and for every puzzle its header line, board, ball lines, wall lines,
// the stored solution replayed through tilt, and the solver's shortest solutions.
// Writes one report line per puzzle and one line per breach to `out`.
// A stored solution longer than game::longestShortest() is one breach, not replayed.
CheckSummary checkCollection(const PuzzleFile& file, std::ostream& out);
CheckSummary checkCollection(const std::vector<std::string>& lines, std::ostream& out);

// Checks puzzle `number` of any file, such as a new design, by what its own block says:
// its wall lines, its walled-in cells and idle walls, its stored solution replayed through
// tilt, and the solver's shortest solutions. Writes as checkCollection does; a block that
// does not load is a breach. A block that stands as one of the collection's fixed blocks
// is judged as the whole check judges it: its walled-in cells are notes. Throws ToolError
// when the file has no header of that number.
CheckSummary checkPuzzleOf(const PuzzleFile& file, int32_t number, std::ostream& out);
CheckSummary checkPuzzleOf(const std::vector<std::string>& lines, int32_t number,
                           std::ostream& out);

} // namespace tools
