/*
 * Ties the embedded puzzle collection to its source file and to the rules. The lines are first
 * compared with the file on disk, then three blocks are compared with the copies in the fixtures,
 * and last each stored solution is played through loadPuzzleAnew, directionOf and tilt. That
 * replay uses one GameState for all puzzles, so whatever a load leaves alone carries over to the
 * next puzzle.
 */
#include "game/builtin.h"
#include "game/collection.h"
#include "game/rules.h"
#include "tests/support/fixtures.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::GameState;
using game::Position;

namespace {

TEST(BuiltIn, EmbeddedLinesEqualTheCollectionFile) {
    std::ifstream in(MW_PUZZLES_FILE);
    ASSERT_TRUE(in) << MW_PUZZLES_FILE;
    std::vector<std::string> file;
    for (std::string line; std::getline(in, line);)
        file.push_back(line);
    EXPECT_EQ(builtInLines(), file);
    EXPECT_EQ(file.size(), 706u);
    EXPECT_EQ(file.front(), "42");
    EXPECT_EQ(file.back(), "[#");
}

TEST(BuiltIn, HoldsTheGivenBlocksAsTheyStand) {
    const std::vector<std::string> lines = builtInLines();
    struct Case {
        const std::vector<std::string>* block;
        size_t headerLine;
    };
    for (const Case c : {Case{&kPuzzle1, 692}, Case{&kPuzzle10, 518}, Case{&kPuzzle15, 407}}) {
        ASSERT_LE(c.headerLine - 1 + c.block->size(), lines.size());
        const std::vector<std::string> stored(
            lines.begin() + static_cast<long>(c.headerLine - 1),
            lines.begin() + static_cast<long>(c.headerLine - 1 + c.block->size()));
        EXPECT_EQ(stored, *c.block) << c.block->front();
    }
}

// Every stored solution, tilt by tilt through the same tilt the game uses, with a
// refresh that records isSolved as the window's refresh would test it.
TEST(BuiltIn, EveryStoredSolutionSolvesAtItsLastRefreshAndNotBefore) {
    GameState s = stateWith(builtInLines());
    const int32_t count = game::puzzleCount(s);
    ASSERT_EQ(count, 42);
    for (int32_t n = 1; n <= count; ++n) {
        ASSERT_TRUE(game::loadPuzzleAnew(s, n)) << "puzzle " << n;
        EXPECT_EQ(s.twoBalls, n > 14) << "puzzle " << n;
        // Loading leaves moveCount alone; without the reset the count compared below would include
        // the moves of earlier puzzles.
        s.moveCount = 0;
        std::vector<bool> solvedAt;
        // The second hook, the pause, stays empty, so the replay runs without waiting.
        const game::TiltHooks hooks{[&] { solvedAt.push_back(game::isSolved(s)); }, {}};
        for (const char letter : s.demoMoves) {
            const auto d = game::directionOf(letter);
            ASSERT_TRUE(d) << "puzzle " << n;
            const size_t before = solvedAt.size();
            game::tilt(s, *d, hooks);
            EXPECT_GT(solvedAt.size(), before) << "puzzle " << n << ": a tilt moves nothing";
        }
        ASSERT_FALSE(solvedAt.empty()) << "puzzle " << n;
        // The last refresh is left out here because it alone must report a solve.
        for (size_t i = 0; i + 1 < solvedAt.size(); ++i)
            EXPECT_FALSE(solvedAt[i]) << "puzzle " << n << " solved at refresh " << i + 1;
        EXPECT_TRUE(solvedAt.back()) << "puzzle " << n;
        EXPECT_EQ(s.moveCount, static_cast<int32_t>(s.demoMoves.size())) << "puzzle " << n;
        if (n == 20) {
            EXPECT_EQ(s.demoMoves, "dldrurd");
            EXPECT_EQ(s.ball1, (Position{4, 5})) << "ball 1 on target 2";
            EXPECT_EQ(s.ball2, (Position{5, 5})) << "ball 2 on target 1";
        }
    }
}

} // namespace
