#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

struct CheckSummary {
    int32_t puzzles = 0;        // puzzles looked at
    int32_t uniqueShortest = 0; // whose stored solution is their one shortest solution
    int32_t breaches = 0;
};

// Checks a whole collection against the table: its frame (count line, closing line,
// number of lines), and for every puzzle its header line, board, ball lines, wall lines,
// the stored solution replayed through tilt, and the solver's shortest solutions.
// Writes one report line per puzzle and one line per breach to `out`.
CheckSummary checkCollection(const std::vector<std::string>& lines, std::ostream& out);

} // namespace tools
