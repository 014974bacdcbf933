/*
 * Checks the puzzle solver from several sides: against stored solutions, against small boards
 * worked out by hand, and against a second search built directly on the game's own tilt. The later
 * tests take the layers below in turn, from the numbering of placements through the table of tilts
 * to the walk over reachable placements, with the game's tilt as the measure for the table and the
 * table as the measure for the walk. The last test repeats searches with one kept workspace and
 * with none, and expects equal results. Boards come from text blocks passed through the loader or
 * are filled in field by field.
 */
#include "game/builtin.h"
#include "game/collection.h"
#include "game/rules.h"
#include "game/solver.h"
#include "tests/support/fixtures.h"
#include "tests/support/placements.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

using game::GameState;
using game::Position;

namespace {

// The open 5 x 5 board with the given ball lines, loaded.
GameState open5(const std::vector<std::string>& ballLines) {
    // The number has to agree with the header openBlock() writes, "[15" for two ball lines and
    // "[1" otherwise, since the puzzle is looked up by it.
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
        // The block's last line is its stored solution. Comparing the moves exactly works because
        // the count is 1; with several shortest solutions the stored one need not be the one
        // found.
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
    // Worked on the 5 x 5 board: for "1,1:5,3", "r" stops at (5, 1) and "d" then passes (5, 3),
    // while "dr" runs down to (1, 5) and along the bottom row, missing it, so the count is 1.
    // Either ball may cover either target. A puzzle solved at the start has one solution, the
    // empty one, not none.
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
        // The limit of 10 is above every count in the table, so a surplus solution would show up
        // here instead of being cut off.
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
    // The pair keeps its left-to-right order and rests only at the two left or two right cells of
    // the top or bottom row, start included, which makes four placements.
    EXPECT_EQ(reachablePlacements(open5({"1,1:3,3", "2,1:3,4"})), 4u);
}

// The loader accepts both balls on one cell; the tilt moves the leader, ball 1, off it
// and the follower stops right behind. "d" leaves ball 1 on (1, 3) against the wall
// and ball 2 on (1, 2), "r" takes both to their targets.
TEST(Solver, FollowsTheTiltForBallsThatStartOnOneCell) {
    std::vector<std::string> block = openBlock({"1,1:5,3", "1,1:5,2"});
    // Index 9 follows from the block's layout: header, size, two ball lines, then five east-wall
    // lines at 4 to 8, so the south walls of column 1 come next.
    setLine(block, 9, "3"); // south of (1, 3)
    // openBlock() ends after the wall lines, so the solution line is added here.
    block.emplace_back("dr");
    const GameState s = loaded(collectionOf({block}), 15);
    const game::Solution solution = game::solve(s);
    EXPECT_EQ(solution.length, 2);
    EXPECT_EQ(solution.count, 1u);
    EXPECT_EQ(game::shortestSolutions(s, 10), std::vector<std::string>{"dr"});
}

// The search written again straight from the game's tilt, placement by placement: what a
// refresh sees decides "solved", and a tilt without a refresh moved nothing.
game::Solution searchByTilt(const GameState& puzzle) {
    GameState s = puzzle;
    s.puzzleLines.clear();
    game::ballsToStart(s);
    // This must be asked before any tilt, because later checks run only when a tilt refreshes, and
    // a start that is already solved may never get one.
    if (game::isSolved(s))
        return {0, "", 1};
    // Both tables are indexed by placement number. A distance of -1 means not reached yet; count
    // holds how many shortest routes lead to a placement.
    std::vector<int32_t> distance(
        static_cast<size_t>(game::placementCount(s.columns, s.rows, s.twoBalls)), -1);
    std::vector<uint64_t> count(distance.size(), 0);
    std::vector<std::pair<Position, Position>> layer{{s.ball1, s.ball2}};
    const auto at = [&](Position a, Position b) {
        return static_cast<size_t>(game::placementOf(s, a, b));
    };
    distance[at(s.ball1, s.ball2)] = 0;
    count[at(s.ball1, s.ball2)] = 1;
    // Each pass handles all placements first reached in depth - 1 tilts, so their counts are final
    // before they are passed on.
    for (int32_t depth = 1; !layer.empty(); ++depth) {
        std::vector<std::pair<Position, Position>> next;
        uint64_t solving = 0;
        for (const auto& [a, b] : layer) {
            for (const game::Direction d : game::kDirections) {
                // The tilt moves the balls in s itself, so both are put back before each direction
                // is tried.
                s.ball1 = a;
                s.ball2 = b;
                bool refreshed = false;
                bool solved = false;
                game::tilt(s, d,
                           {[&] {
                                refreshed = true;
                                // Once true it stays true for the whole roll: a ball passing over
                                // its target counts even if it comes to rest further on.
                                solved = solved || game::isSolved(s);
                            },
                            {}});
                if (solved) {
                    // Every shortest route to this placement becomes one solution by this tilt.
                    // The resting place is not added to the next layer, so no route continues past
                    // a solved position.
                    solving += count[at(a, b)];
                    continue;
                }
                if (!refreshed)
                    continue;
                const size_t to = at(s.ball1, s.ball2);
                if (distance[to] < 0) {
                    distance[to] = depth;
                    next.emplace_back(s.ball1, s.ball2);
                }
                // Routes that meet at the same depth add up; a placement known from an earlier
                // layer gains nothing. From (1, 1) on the open board with target (3, 3), "d" and
                // "r" each reach a corner with count 1, and both then lead to (5, 5), which is
                // queued once with count 2.
                if (distance[to] == depth)
                    count[to] += count[at(a, b)];
            }
        }
        // Checked only after the whole layer, so that solving includes every solution of this
        // length and not just the first one met.
        if (solving > 0)
            return {depth, "", solving};
        layer = std::move(next);
    }
    // The layers ran out without a solution. The default value stands for unsolvable, and the
    // moves stay empty in every result of this search.
    return {};
}

// Seeded random boards of every shape up to 6 x 6, with one ball or two, the two now and
// then on one start cell, or with one target: whatever the loader accepts.
TEST(Solver, AgreesWithASearchByTheGamesTiltOnRandomBoards) {
    // A fixed seed gives the same boards on every run, so a reported round number can be
    // reproduced.
    uint64_t state = 12345;
    const auto below = [&](int32_t n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The high bits are used because the low bits of such a generator repeat after short
        // periods. The shift leaves 31 bits, and n must be positive.
        return static_cast<int32_t>((state >> 33) % static_cast<uint64_t>(n));
    };
    int32_t solvable = 0;
    for (int round = 0; round < 600; ++round) {
        GameState s;
        s.columns = 1 + below(6);
        s.rows = 1 + below(6);
        s.twoBalls = below(3) != 0;
        for (int32_t x = 0; x <= s.columns; ++x)
            for (int32_t y = 0; y <= s.rows; ++y) {
                // Both loops start at 0 and include the last column and row, so border entries get
                // random values too and both searches have to treat them alike.
                s.eastWalls[x][y] = below(4) == 0;
                s.southWalls[x][y] = below(4) == 0;
            }
        // Braces fix the order of evaluation, so the column is drawn before the row with every
        // compiler.
        const auto cell = [&] { return Position{1 + below(s.columns), 1 + below(s.rows)}; };
        s.start1 = cell();
        s.start2 = below(3) == 0 ? s.start1 : cell();
        s.target1 = cell();
        s.target2 = cell();
        // Only the start cells are set on s. The reference places the balls on its own copy, and
        // solve() must likewise begin from the starts.
        const game::Solution expected = searchByTilt(s);
        const game::Solution found = game::solve(s);
        EXPECT_EQ(found.length, expected.length) << "round " << round;
        EXPECT_EQ(found.count, expected.count) << "round " << round;
        // Leaves out unsolvable boards (-1) and those solved at the start (0).
        solvable += expected.length > 0 ? 1 : 0;
    }
    EXPECT_GT(solvable, 100); // the boards are not all trivial
}

TEST(Solver, ShortestSolutionsStopAtTheLimit) {
    const GameState s = open5({"1,1:5,5"});
    EXPECT_EQ(game::shortestSolutions(s, 1), std::vector<std::string>{"dr"});
    // A limit of 0 gives an empty list even though the puzzle can be solved, so an empty result
    // means unsolvable only with a positive limit.
    EXPECT_TRUE(game::shortestSolutions(s, 0).empty());
}

// Cells count from 0 row by row: (2, 3) on five columns is 2 * 5 + 1 = 11. With two balls, ball
// 1's cell is multiplied by the number of cells and ball 2's added, so (2, 1) with (1, 1) gives 1
// * 25 + 0 = 25, and swapping the balls gives another number.
TEST(Placements, NumberBallOneFirstThenBallTwo) {
    GameState one = open5({"1,1:5,5"});
    GameState two = open5({"1,1:5,5", "2,1:4,5"});
    EXPECT_EQ(game::placementOf(one, {5, 5}, {}), 24);
    EXPECT_EQ(game::placementOf(one, {2, 3}, {}), 11);
    EXPECT_EQ(game::placementOf(two, {1, 1}, {2, 1}), 1);
    EXPECT_EQ(game::placementOf(two, {2, 1}, {1, 1}), 25);
    EXPECT_EQ(game::placementOf(two, {5, 5}, {4, 5}), 24 * 25 + 23);
    EXPECT_EQ(game::startPlacement(two), 1);
    for (const GameState& board : {one, two}) {
        const int32_t cells = board.columns * board.rows;
        for (int32_t p = 0; p < (board.twoBalls ? cells * cells : cells); ++p) {
            const auto [ball1, ball2] = ballsAt(board, p);
            EXPECT_EQ(game::placementOf(board, ball1, ball2), p);
            // With one ball, ballsAt() returns (0, 0) for ball 2, which is no cell of the board,
            // so its index is expected as 0 and not computed.
            const std::pair<int32_t, int32_t> indices{
                game::cellIndex(board, ball1), board.twoBalls ? game::cellIndex(board, ball2) : 0};
            EXPECT_EQ(game::cellsOf(board, p), indices) << "placement " << p;
        }
    }
}

// Every placement, both balls on one cell included, on square and non-square boards.
TEST(TiltTable, AgreesWithTiltOnEveryPlacement) {
    for (const GameState& board :
         {loaded(collectionOf({kPuzzle1}), 1), loaded(collectionOf({kPuzzle15}), 15),
          loaded(collectionOf({kNarrowTwoBall}), 15), loaded(collectionOf({kWideTwoBall}), 15)}) {
        const std::vector<int32_t> table = tiltTable(board);
        const int32_t cells = board.columns * board.rows;
        const int32_t placements = board.twoBalls ? cells * cells : cells;
        ASSERT_EQ(table.size(), static_cast<size_t>(placements) * 4);
        for (int32_t p = 0; p < placements; ++p) {
            for (size_t d = 0; d < 4; ++d) {
                GameState s = board;
                std::tie(s.ball1, s.ball2) = ballsAt(board, p);
                // Each placement owns four consecutive entries in kDirections order: placement 11
                // with d = 2 is entry 46.
                const int32_t entry = table[static_cast<size_t>(p) * 4 + d];
                const GameState before = s;
                game::tilt(s, game::kDirections[d]);
                // Ball 2 counts only on two-ball boards. A tilt that moves just one of two balls
                // still leads to a new placement.
                const bool moved =
                    s.ball1 != before.ball1 || (s.twoBalls && s.ball2 != before.ball2);
                const int32_t expected = moved ? game::placementOf(board, s.ball1, s.ball2) : -1;
                EXPECT_EQ(entry, expected) << "placement " << p << " tilt " << d;
            }
        }
    }
}

// The reachable placements are the start and everything its tilts lead to, each once,
// with the tilts the table gives them.
TEST(Reachable, WalksFromTheStartThroughTheTiltsOfEachPlacement) {
    for (const GameState& board :
         {loaded(collectionOf({kPuzzle1}), 1), loaded(collectionOf({kPuzzle15}), 15),
          open5({"1,1:3,3", "2,1:3,4"})}) {
        const std::vector<int32_t> table = tiltTable(board);
        game::TiltSpace tilts;
        tilts.take(board);
        const game::Reachable r = game::reachable(board, tilts);
        ASSERT_FALSE(r.placements.empty());
        EXPECT_EQ(r.placements.front(), game::startPlacement(board));
        ASSERT_EQ(r.next.size(), r.placements.size() * 4);
        std::vector<bool> listed(static_cast<size_t>(tilts.placements()), false);
        for (const int32_t p : r.placements) {
            EXPECT_FALSE(listed[static_cast<size_t>(p)]) << "placement " << p << " twice";
            // The marks are completed before the next loop reads them, because a tilt may lead to
            // a placement listed further on.
            listed[static_cast<size_t>(p)] = true;
        }
        for (size_t i = 0; i < r.placements.size(); ++i)
            for (size_t k = 0; k < 4; ++k) {
                const int32_t next = r.next[i * 4 + k];
                EXPECT_EQ(next, table[static_cast<size_t>(r.placements[i]) * 4 + k]);
                // Every tilt that moves something has to end inside the list, so the list is
                // closed and no reachable placement is left out.
                EXPECT_TRUE(next < 0 || listed[static_cast<size_t>(next)]) << next;
            }
        EXPECT_EQ(reachablePlacements(board), r.placements.size());
    }
}

// What a search finds, in one value to compare.
struct Found {
    game::Solution solution;
    std::vector<std::string> some;
    friend bool operator==(const Found& a, const Found& b) {
        return a.solution.length == b.solution.length && a.solution.moves == b.solution.moves &&
               a.solution.count == b.solution.count && a.some == b.some;
    }
};

// One workspace carried through boards of every size and kind, and through boards that
// differ by one wall from the one before, searches as fresh memory does.
TEST(Workspace, KeptAcrossBoardsSearchesAsFreshMemory) {
    std::vector<GameState> boards;
    GameState s = stateWith(builtInLines());
    for (int n = 1; n <= game::puzzleCount(s); ++n) {
        // One state is loaded over and over, so the flag is cleared here and not carried over from
        // the puzzle before.
        s.twoBalls = false;
        game::loadPuzzle(s, n);
        boards.push_back(s);
    }
    // Puzzles 10 and 15 each with every inner wall slot toggled in turn, and back.
    for (const GameState& base : {boards[9], boards[14]}) {
        // The braced list in the loop holds copies of the two boards, so base stays valid while
        // push_back() moves the elements of boards.
        GameState toggled = base;
        // The entry must belong to toggled, since that is the board stored after each flip.
        // Flipping it back before the next slot keeps neighbouring boards one wall apart.
        const auto toggle = [&](int32_t& entry) {
            entry ^= 1;
            boards.push_back(toggled);
            entry ^= 1;
            boards.push_back(toggled);
        };
        for (int32_t x = 1; x <= base.columns; ++x)
            for (int32_t y = 1; y <= base.rows; ++y) {
                // Stopping short of the last column, and below of the last row, leaves the border
                // entries alone.
                if (x < base.columns)
                    toggle(toggled.eastWalls[x][y]);
                if (y < base.rows)
                    toggle(toggled.southWalls[x][y]);
            }
    }
    GameState open = open5({"1,1:5,5", "2,1:4,5"});
    // The largest board here has 400 * 400 = 160000 placements. The first puzzle follows it, so
    // the workspace also has to cope with going from large to small.
    open.columns = open.rows = 20;
    open.target1 = {20, 20};
    open.target2 = {19, 20};
    boards.push_back(open);
    boards.push_back(boards[0]);
    game::Workspace kept;
    for (size_t i = 0; i < boards.size(); ++i) {
        const GameState& b = boards[i];
        const Found fresh{game::solve(b), game::shortestSolutions(b, 3)};
        // Braces run solve() first, so shortestSolutions() also starts with what solve() left in
        // the workspace for the same board.
        const Found reused{game::solve(b, kept), game::shortestSolutions(b, 3, kept)};
        EXPECT_TRUE(fresh == reused)
            << "board " << i << ": " << fresh.solution.moves << " / " << reused.solution.moves;
    }
}

} // namespace
