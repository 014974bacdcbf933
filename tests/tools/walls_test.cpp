#include "tests/support/fixtures.h"
#include "tools/walls.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(WallLineFault, AcceptsOnlyTheCollectionsOwnForm) {
    struct Case {
        const char* line;
        bool fine;
    };
    const Case cases[] = {{"0", true},   {"14", true},  {"1234", true}, {"", false},
                          {"41", false}, {"11", false}, {"05", false},  {"5", false},
                          {"10", false}, {"6", false}};
    for (const Case& c : cases)
        EXPECT_EQ(tools::wallLineFault(c.line, 5).empty(), c.fine) << '"' << c.line << '"';
}

TEST(BoardChecks, FindWalledInCellsAndWallsThatStopNothing) {
    // Puzzle 15 walls (1, 5) in on all sides; puzzle 1 has neither fault.
    EXPECT_EQ(tools::enclosedCells(loaded(collectionOf({kPuzzle15}), 15)),
              (std::vector<game::Position>{{1, 5}}));
    EXPECT_TRUE(tools::enclosedCells(loaded(collectionOf({kPuzzle1}), 1)).empty());
    EXPECT_TRUE(tools::idleWalls(loaded(collectionOf({kPuzzle1}), 1)).empty());
    // A ball that only ever rests in corners never reaches the middle walls; the wall
    // south of (1, 1) stops the ball from its start.
    std::vector<std::string> block = openBlock({"1,1:5,5"});
    setLine(block, 3 + 2, "23"); // east of (2, 3) and (3, 3)
    setLine(block, 3 + 5, "1");  // south of (1, 1)
    const std::vector<tools::Wall> idle = tools::idleWalls(loaded(collectionOf({block}), 1));
    EXPECT_EQ(idle, (std::vector<tools::Wall>{{true, 2, 3}, {true, 3, 3}}));
}

} // namespace
