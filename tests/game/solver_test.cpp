#include "game/collection.h"
#include "game/rules.h"
#include "game/solver.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::GameState;
using game::Position;

namespace {

// The open 5 x 5 board with the given ball lines, loaded.
GameState open5(const std::vector<std::string>& ballLines) {
    return loaded(collectionOf({openBlock(ballLines)}), ballLines.size() == 2 ? 15 : 1);
}

TEST(Solver, ProvesTheGivenPuzzlesUniqueWithTheirStoredSolutions) {
    struct Case {
        const std::vector<std::string>* block;
        int number;
        int32_t length;
    };
    const Case cases[] = {{&kPuzzle1, 1, 7}, {&kPuzzle10, 10, 33}, {&kPuzzle15, 15, 9}};
    for (const Case& c : cases) {
        const GameState s = loaded(collectionOf({*c.block}), c.number);
        const game::Solution solution = game::solve(s);
        EXPECT_EQ(solution.length, c.length) << "puzzle " << c.number;
        EXPECT_EQ(solution.count, 1u) << "puzzle " << c.number;
        EXPECT_EQ(solution.moves, c.block->back()) << "puzzle " << c.number;
    }
}

TEST(Solver, JudgesSolvedAsTheRefreshDoes) {
    struct Case {
        const char* name;
        std::vector<std::string> balls;
        int32_t length;
        uint64_t count;
        std::vector<std::string> all; // every shortest solution, in u, d, l, r order
    };
    const Case cases[] = {
        {"one ball, two ways round the corner", {"1,1:5,5"}, 2, 2, {"dr", "rd"}},
        {"one ball rolling over its target solves", {"1,1:3,1"}, 1, 1, {"r"}},
        {"one ball over its target on the second roll", {"1,1:5,3"}, 2, 1, {"rd"}},
        {"two balls on their own targets", {"1,1:1,5", "2,1:2,5"}, 1, 1, {"d"}},
        {"two balls on each other's targets", {"1,1:2,5", "2,1:1,5"}, 1, 1, {"d"}},
        {"two balls, two ways", {"1,1:4,5", "2,1:5,5"}, 2, 2, {"dr", "rd"}},
        {"starts solved", {"3,3:3,3"}, 0, 1, {""}},
    };
    for (const Case& c : cases) {
        const GameState s = open5(c.balls);
        const game::Solution solution = game::solve(s);
        EXPECT_EQ(solution.length, c.length) << c.name;
        EXPECT_EQ(solution.count, c.count) << c.name;
        EXPECT_EQ(game::shortestSolutions(s, 10), c.all) << c.name;
        ASSERT_FALSE(c.all.empty());
        EXPECT_EQ(solution.moves, c.all.front()) << c.name;
    }
}

TEST(Solver, ARollOverTheTargetBeforeTheEndIsAlreadyASolution) {
    // From (1, 1) "d" rolls over (1, 3); no longer solution through (1, 5) counts.
    const GameState s = open5({"1,1:1,3"});
    EXPECT_EQ(game::shortestSolutions(s, 10), std::vector<std::string>{"d"});
}

TEST(Solver, ReportsAnUnsolvablePuzzle) {
    // On an open board a lone ball only rests in corners and runs along the edges; two
    // balls side by side stay side by side.
    for (const auto& balls :
         {std::vector<std::string>{"1,1:3,3"}, std::vector<std::string>{"1,1:3,3", "2,1:3,4"}}) {
        const GameState s = open5(balls);
        const game::Solution solution = game::solve(s);
        EXPECT_EQ(solution.length, -1) << balls.size() << " ball(s)";
        EXPECT_EQ(solution.count, 0u);
        EXPECT_TRUE(solution.moves.empty());
        EXPECT_TRUE(game::shortestSolutions(s, 10).empty());
    }
    EXPECT_EQ(game::reachablePlacements(open5({"1,1:3,3", "2,1:3,4"})), 4u);
}

TEST(Solver, ShortestSolutionsStopAtTheLimit) {
    const GameState s = open5({"1,1:5,5"});
    EXPECT_EQ(game::shortestSolutions(s, 1), std::vector<std::string>{"dr"});
    EXPECT_TRUE(game::shortestSolutions(s, 0).empty());
}

TEST(TiltTable, AgreesWithTiltOnEveryPlacement) {
    for (const GameState& board :
         {loaded(collectionOf({kPuzzle1}), 1), loaded(collectionOf({kPuzzle15}), 15)}) {
        const std::vector<int32_t> table = game::tiltTable(board);
        const int32_t cells = board.columns * board.rows;
        const auto cellAt = [&](int32_t i) { return Position{i % 5 + 1, i / 5 + 1}; };
        const int32_t placements = board.twoBalls ? cells * cells : cells;
        ASSERT_EQ(table.size(), static_cast<size_t>(placements) * 4);
        for (int32_t p = 0; p < placements; ++p) {
            for (size_t d = 0; d < 4; ++d) {
                GameState s = board;
                s.ball1 = cellAt(board.twoBalls ? p / cells : p);
                s.ball2 = cellAt(board.twoBalls ? p % cells : 0);
                const int32_t entry = table[static_cast<size_t>(p) * 4 + d];
                if (board.twoBalls && s.ball1 == s.ball2) {
                    EXPECT_EQ(entry, -1);
                    continue;
                }
                const GameState before = s;
                game::tilt(s, game::kDirections[d]);
                const bool moved =
                    s.ball1 != before.ball1 || (s.twoBalls && s.ball2 != before.ball2);
                const int32_t index1 = (s.ball1.y - 1) * 5 + s.ball1.x - 1;
                const int32_t index2 = (s.ball2.y - 1) * 5 + s.ball2.x - 1;
                const int32_t expected = !moved           ? -1
                                         : board.twoBalls ? index1 * cells + index2
                                                          : index1;
                EXPECT_EQ(entry, expected) << "placement " << p << " tilt " << d;
            }
        }
    }
}

} // namespace
