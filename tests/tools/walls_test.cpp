#include "game/collection.h"
#include "game/solver.h"
#include "tests/support/fixtures.h"
#include "tests/support/placements.h"
#include "tools/table.h"
#include "tools/walls.h"

#include <algorithm>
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

TEST(Walls, FindWalledInCellsAndWallsThatStopNothing) {
    // Puzzle 15 walls (1, 5) in on all sides; puzzle 1 has neither fault.
    EXPECT_EQ(tools::enclosedCells(loaded(collectionOf({kPuzzle15}), 15)),
              (std::vector<game::Position>{{1, 5}}));
    EXPECT_TRUE(tools::enclosedCells(loaded(collectionOf({kPuzzle1}), 1)).empty());
    // The search runs to the last column and the last row: (5, 5) walled in by a wall west
    // of it and one north of it.
    std::vector<std::string> corner = openBlock({"1,1:5,1"});
    setLine(corner, 3 + 4, "4");     // east of (4, 5)
    setLine(corner, 3 + 5 + 4, "4"); // south of (5, 4)
    EXPECT_EQ(tools::enclosedCells(loaded(collectionOf({corner}), 1)),
              (std::vector<game::Position>{{5, 5}}));
    EXPECT_TRUE(tools::idleWalls(loaded(collectionOf({kPuzzle1}), 1)).empty());
    // A ball that only ever rests in corners never reaches the middle walls; the wall
    // south of (1, 1) stops the ball from its start.
    std::vector<std::string> block = openBlock({"1,1:5,5"});
    setLine(block, 3 + 2, "23"); // east of (2, 3) and (3, 3)
    setLine(block, 3 + 5, "1");  // south of (1, 1)
    const std::vector<tools::Wall> idle = tools::idleWalls(loaded(collectionOf({block}), 1));
    EXPECT_EQ(idle, (std::vector<tools::Wall>{{true, 2, 3}, {true, 3, 3}}));
}

// Idle walls as whole tilt tables show them: every placement of the board before and after
// taking the wall out, compared on the placements the start reaches.
std::vector<tools::Wall> idleByWholeTables(const game::GameState& s) {
    const std::vector<int32_t> table = tiltTable(s);
    std::vector<bool> seen(table.size() / 4, false);
    std::vector<int32_t> reached{game::startPlacement(s)};
    seen[static_cast<size_t>(reached[0])] = true;
    for (size_t i = 0; i < reached.size(); ++i)
        for (size_t d = 0; d < 4; ++d) {
            const int32_t next = table[static_cast<size_t>(reached[i]) * 4 + d];
            if (next >= 0 && !seen[static_cast<size_t>(next)]) {
                seen[static_cast<size_t>(next)] = true;
                reached.push_back(next);
            }
        }
    std::vector<tools::Wall> idle;
    for (const tools::Wall& w : tools::wallSlots(s)) {
        if (tools::entry(s, w) == 0)
            continue;
        game::GameState without = s;
        tools::entry(without, w) = 0;
        const std::vector<int32_t> changed = tiltTable(without);
        if (std::all_of(reached.begin(), reached.end(), [&](int32_t p) {
                const auto at = static_cast<size_t>(p) * 4;
                return std::equal(table.begin() + at, table.begin() + at + 4, changed.begin() + at);
            }))
            idle.push_back(w);
    }
    return idle;
}

TEST(IdleWalls, AgreeWithWholeTablesOnTheCollectionWithWallsAdded) {
    // The stored puzzles have no idle walls; every third free slot walled gives many.
    game::GameState s = stateWith(builtInLines());
    size_t idleFound = 0;
    for (int32_t n = 1; n <= tools::kPuzzles; ++n) {
        game::loadPuzzleAnew(s, n);
        EXPECT_EQ(tools::idleWalls(s), idleByWholeTables(s)) << "puzzle " << n;
        size_t free = 0;
        for (const tools::Wall& w : tools::wallSlots(s))
            if (tools::entry(s, w) == 0 && free++ % 3 == 0)
                tools::entry(s, w) = 1;
        const std::vector<tools::Wall> expected = idleByWholeTables(s);
        EXPECT_EQ(tools::idleWalls(s), expected) << "puzzle " << n << " with walls added";
        idleFound += expected.size();
    }
    EXPECT_GT(idleFound, 42u);
}

// The characters the loader reads and the tool writes and checks: "0" to "D", nothing else.
TEST(WallCharacters, RunFromZeroToD) {
    for (int32_t v = 0; v <= game::kMaxCells; ++v)
        EXPECT_EQ(game::wallValueOf(game::wallCharOf(v)), v);
    EXPECT_EQ(game::wallCharOf(0), '0');
    EXPECT_EQ(game::wallCharOf(game::kMaxCells), 'D');
    for (const char c : {'/', 'E', ' ', '\0', '\x80', '\xff'})
        EXPECT_EQ(game::wallValueOf(c), std::nullopt) << static_cast<int>(c);
}

} // namespace
