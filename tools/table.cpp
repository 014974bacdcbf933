// The table of the 42 puzzles.

#include "tools/table.h"

#include "game/collection.h"

#include <iterator>

namespace tools {

namespace {

std::vector<PuzzleEntry> makeTable() {
    struct OneBall {
        int32_t edge;
        const char* ball;
        int32_t length;
    };
    // Puzzles 1 to kLastOneBallPuzzle: square boards, one ball.
    const OneBall oneBall[] = {
        {5, "1,1:5,5", 7},     {6, "3,3:4,4", 15},    {6, "1,4:6,3", 10},    {7, "1,3:7,5", 15},
        {7, "5,2:3,6", 18},    {7, "1,1:7,7", 15},    {8, "1,3:8,6", 18},    {9, "6,4:4,6", 20},
        {9, "2,9:8,9", 23},    {10, "1,1:10,10", 33}, {10, "1,1:10,10", 25}, {10, "2,1:9,10", 27},
        {10, "1,1:10,10", 29}, {10, "2,2:9,9", 30},
    };
    // The rest up to kPuzzles: two balls on 5 x 5.
    const int32_t twoBallLengths[] = {9,  10, 15, 12, 20, 7,  21, 25, 19, 26, 20, 22, 21, 22,
                                      19, 19, 19, 19, 13, 23, 13, 16, 10, 15, 15, 19, 18, 16};

    std::vector<PuzzleEntry> table;
    static_assert(std::size(oneBall) == static_cast<size_t>(game::kLastOneBallPuzzle));
    static_assert(std::size(twoBallLengths) ==
                  static_cast<size_t>(kPuzzles - game::kLastOneBallPuzzle));
    for (int32_t n = 1; n <= game::kLastOneBallPuzzle; ++n) {
        const OneBall& o = oneBall[n - 1];
        table.push_back({n, o.edge, o.edge, {o.ball}, o.length, 0, {}, {}, {}});
    }
    for (int32_t n = game::kLastOneBallPuzzle + 1; n <= kPuzzles; ++n) {
        const int32_t length = twoBallLengths[n - game::kLastOneBallPuzzle - 1];
        table.push_back({n, 5, 5, {"1,1:5,5", "2,1:4,5"}, length, 0, {}, {}, {}});
    }
    // The blocks of puzzles 42 down to 1 follow each other from line 2 on.
    int32_t line = 2;
    for (int32_t n = kPuzzles; n >= 1; --n) {
        PuzzleEntry& e = table[static_cast<size_t>(n - 1)];
        e.headerLine = line;
        line += static_cast<int32_t>(
            game::BlockLayout{e.columns, e.rows, game::ballLinesOf(n)}.lines());
    }

    // The blocks that stand fixed: generate --all writes them as they are, check compares
    // them line by line, and the tests build their small collections from them.
    table[0].block = {"[1", "5,5", "1,1:5,5", "3", "0", "1", "0",
                      "3",  "0",   "14",      "3", "0", "4", "rdruldr"};
    table[9].block = {
        "[10", "10,10", "1,1:10,10", "179",  "2",   "47",
        "37",  "49",    "59",        "37",   "36",  "7",
        "259", "358",   "6",         "4579", "37",  "0",
        "18",  "357",   "369",       "5",    "278", "druldldrdrdrululdldrurdruldrdldrd"};
    table[14].block = {"[15", "5,5", "1,1:5,5", "2,1:4,5", "23", "3", "0",        "0",
                       "12",  "124", "23",      "4",       "3",  "2", "drdruldrd"};
    table[19].solution = "dldrurd";
    table[19].ends = {{4, 5}, {5, 5}};
    return table;
}

} // namespace

const std::vector<PuzzleEntry>& collectionTable() {
    static const std::vector<PuzzleEntry> table = makeTable();
    return table;
}

} // namespace tools
