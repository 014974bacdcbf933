/*
 * Asks the generator for boards and tests each design with the solver, the replay and the wall
 * checks instead of taking its word. Further tests pin down that a seed repeats its result, what
 * the progress lines say, and how a search ends without a design: an empty result when the tries
 * run out, an exception when the budget does. Requests that describe no puzzle are refused with a
 * ToolError. All requests start from one 5 x 5 helper and change what the test is about.
 */
#include "game/rules.h"
#include "game/solver.h"
#include "tools/checker.h"
#include "tools/generator.h"
#include "tools/tool_error.h"
#include "tools/walls.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

using game::Position;
using tools::DesignRequest;

namespace {

// The fixed default seed makes every run search the same way. Each ball is given as its start
// followed by its target.
DesignRequest request(std::vector<tools::Ball> balls, int32_t length, uint64_t seed = 7) {
    DesignRequest r;
    r.columns = 5;
    r.rows = 5;
    r.balls = std::move(balls);
    r.length = length;
    r.seed = seed;
    return r;
}

// What every design must be, whatever was asked.
void expectProperDesign(const tools::Design& d, const DesignRequest& r) {
    // Solves the board anew: a count of 1 makes the solution the only shortest one, so its moves
    // can be compared letter by letter.
    const game::Solution s = game::solve(d.board);
    EXPECT_EQ(s.length, r.length);
    EXPECT_EQ(s.count, 1u);
    EXPECT_EQ(s.moves, d.solution);
    game::GameState replayed = d.board;
    EXPECT_TRUE(tools::replayBreaches(replayed, d.solution).empty());
    EXPECT_TRUE(tools::enclosedCells(d.board).empty());
    EXPECT_TRUE(tools::idleWalls(d.board).empty());
    // The text lines must describe the same walls as the board. The 5 given to wallLineFault below
    // ties this helper to boards of 5 x 5.
    EXPECT_EQ(tools::wallLines(d.board), d.walls);
    for (size_t i = 0; i < d.walls.size(); ++i)
        EXPECT_EQ(tools::wallLineFault(d.walls[i], 5), "") << d.walls[i];
}

TEST(Generator, DesignsAUniqueShortestSolutionOfTheAskedLength) {
    const DesignRequest cases[] = {
        request({{{1, 1}, {5, 5}}}, 9),
        request({{{3, 3}, {1, 5}}}, 6),
        request({{{1, 1}, {5, 5}}, {{2, 1}, {4, 5}}}, 14),
    };
    for (const DesignRequest& r : cases) {
        std::ostringstream progress;
        const auto d = tools::design(r, progress);
        // Stops the test here if there is no design, since the next line dereferences it.
        ASSERT_TRUE(d) << progress.str();
        expectProperDesign(*d, r);
        EXPECT_NE(progress.str(), "");
    }
}

TEST(Generator, MeetsAPrescribedSolutionAndWhereItEnds) {
    DesignRequest r = request({{{1, 1}, {5, 5}}, {{2, 1}, {4, 5}}}, 7);
    // Has as many letters as the length asked for, 7; a solution of another length would be
    // refused.
    r.solution = "dldrurd";
    // Ball 1 ends on the target of ball 2 and the other way round. That still solves the puzzle,
    // because either ball may cover either target.
    r.ends = {{4, 5}, {5, 5}};
    std::ostringstream progress;
    const auto d = tools::design(r, progress);
    ASSERT_TRUE(d) << progress.str();
    expectProperDesign(*d, r);
    EXPECT_EQ(d->solution, "dldrurd");
    // Tilts through the solution by hand, because the solver's result does not tell which ball
    // ends where.
    game::GameState s = d->board;
    for (const char c : d->solution)
        game::tilt(s, *game::directionOf(c));
    EXPECT_EQ(s.ball1, (Position{4, 5}));
    EXPECT_EQ(s.ball2, (Position{5, 5}));
}

TEST(Generator, TheSameSeedGivesTheSameWalls) {
    const DesignRequest r = request({{{1, 1}, {5, 5}}, {{2, 1}, {4, 5}}}, 12, 99);
    std::ostringstream p1, p2;
    const auto a = tools::design(r, p1);
    const auto b = tools::design(r, p2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->walls, b->walls);
    EXPECT_EQ(a->solution, b->solution);
}

TEST(Generator, ReportsSearchesAndTheNearestBoardAsItGoes) {
    DesignRequest r = request({{{1, 1}, {5, 5}}, {{2, 1}, {4, 5}}}, 12, 99);
    r.reportEvery = 50;
    std::ostringstream progress;
    const auto d = tools::design(r, progress);
    ASSERT_TRUE(d);
    // One line per 50 searches, counting up, each with the nearest board so far.
    std::istringstream lines(progress.str());
    uint64_t expected = 0;
    // -1 stands for no report seen yet, so the first value is taken without a comparison.
    int64_t nearest = -1;
    // Captures the number of searches, the distance of the nearest board, and whether that board
    // is unsolvable or how long its solution is.
    const std::regex report(R"(  Versuch \d+, (\d+) Suchen: beste Näherung (\d+), )"
                            R"((unlösbar|Länge \d+))");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        // Progress may hold other lines too. They are skipped, and the check after the loop makes
        // sure that some reports did match.
        if (!std::regex_match(line, m, report))
            continue;
        expected += 50;
        EXPECT_EQ(m[1].str(), std::to_string(expected));
        const int64_t n = std::stoll(m[2].str());
        // A smaller number is nearer. It may stay the same from one report to the next but must
        // not grow.
        EXPECT_TRUE(nearest < 0 || n <= nearest) << line;
        nearest = n;
    }
    // Integer division rounds down to the last full 50: 1234 searches would end with the report
    // for 1200.
    EXPECT_EQ(expected, d->evaluations / 50 * 50);
    EXPECT_GT(expected, 0u);
    // Reporting changes nothing of the design.
    r.reportEvery = 0;
    std::ostringstream quiet;
    const auto same = tools::design(r, quiet);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->walls, d->walls);
    // Looks just for the words of a search report, as other progress lines may remain.
    EXPECT_EQ(quiet.str().find("Suchen: "), std::string::npos);
}

TEST(Generator, GivesUpWhenTheTriesRunOut) {
    // 15 tilts, the most 4 x 4 cells allow, are more than three tries find.
    DesignRequest r = request({{{1, 1}, {4, 4}}}, 15);
    r.columns = r.rows = 4;
    r.tries = 3;
    std::ostringstream progress;
    EXPECT_FALSE(tools::design(r, progress));
    EXPECT_NE(progress.str().find("keine Lösung nach 3 Versuchen"), std::string::npos);
}

TEST(Generator, RejectsRequestsThatDescribeNoPuzzle) {
    struct Case {
        const char* name;
        DesignRequest r;
    };
    DesignRequest base = request({{{1, 1}, {5, 5}}}, 5);
    std::vector<Case> cases;
    // Each case changes its own copy of the same base request, so no fault carries over into the
    // next case.
    const auto with = [&](const char* name, auto change) {
        DesignRequest r = base;
        change(r);
        cases.push_back({name, r});
    };
    with("board too wide", [](DesignRequest& r) { r.columns = 21; });
    with("no ball", [](DesignRequest& r) { r.balls.clear(); });
    with("three balls", [](DesignRequest& r) { r.balls.resize(3, r.balls[0]); });
    with("target off the board", [](DesignRequest& r) { r.balls[0].target = {6, 5}; });
    with("two balls on one start", [](DesignRequest& r) { r.balls.push_back({{1, 1}, {4, 5}}); });
    with("length 0", [](DesignRequest& r) { r.length = 0; });
    // Before its last tilt a shortest solution rests on ever new placements that are not
    // solved: at most 25 - 1 tilts with one ball, 625 - 2 with two.
    with("one tilt more than 25 cells allow", [](DesignRequest& r) { r.length = 25; });
    with("one tilt more than 625 placements of two balls allow", [](DesignRequest& r) {
        r.balls.push_back({{2, 1}, {4, 5}});
        r.length = 624;
    });
    with("ball on its target", [](DesignRequest& r) { r.balls[0].target = {1, 1}; });
    // Covers both targets before the first tilt, though neither ball is on its own.
    with("balls on each other's targets", [](DesignRequest& r) {
        r.balls = {{{1, 1}, {2, 1}}, {{2, 1}, {1, 1}}};
    });
    with("a board of one cell", [](DesignRequest& r) {
        r.columns = r.rows = 1;
        r.balls = {{{1, 1}, {1, 1}}};
        r.length = 1;
    });
    // Two letters against the base length of 5. The next case has five letters, so there the
    // length fits and the "x" is at fault.
    with("solution of another length", [](DesignRequest& r) { r.solution = "rd"; });
    with("solution with a foreign letter", [](DesignRequest& r) { r.solution = "rdrdx"; });
    with("ends without a solution", [](DesignRequest& r) { r.ends = {{5, 5}}; });
    with("no tries", [](DesignRequest& r) { r.tries = 0; });
    for (const Case& c : cases) {
        std::ostringstream progress;
        EXPECT_THROW(tools::design(c.r, progress), tools::ToolError) << c.name;
    }
    // The longest lengths the board allows are asked for, not refused.
    DesignRequest longest = base;
    // Only validate is called for the longest lengths, as design would have to go on and search
    // for such boards.
    longest.length = 24;
    EXPECT_NO_THROW(tools::validate(longest));
    longest.balls.push_back({{2, 1}, {4, 5}});
    // 625 - 2 = 623, one less than the length refused above.
    longest.length = 623;
    EXPECT_NO_THROW(tools::validate(longest));
}

TEST(Generator, StopsAtItsBudgetNamingTheLongestLengthFound) {
    // 24 tilts on 5 x 5 is within the bound, but no board of these tries gives it.
    DesignRequest r = request({{{1, 1}, {5, 5}}}, 24);
    r.budget = 200'000;
    std::ostringstream progress;
    try {
        // Reaching the next line means that design returned, even if without a result, instead of
        // throwing.
        tools::design(r, progress);
        FAIL() << "no design of 24 tilts was expected";
    } catch (const tools::ToolError& e) {
        const std::regex said("abgebrochen: die längste kürzeste Lösung bisher hat ([0-9]+) "
                              "Züge, verlangt sind 24");
        std::smatch m;
        // The match is needed for the number read below, so a failure ends the test here.
        ASSERT_TRUE(std::regex_search(e.message(), m, said)) << e.message();
        const int longest = std::stoi(m[1].str());
        // Allows a range, as the exact length depends on the course of the search.
        EXPECT_GT(longest, 0);
        EXPECT_LT(longest, 24);
    }
}

} // namespace
