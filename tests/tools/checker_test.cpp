#include "game/builtin.h"
#include "game/collection.h"
#include "game/solver.h"
#include "tests/game/fixtures.h"
#include "tools/checker.h"
#include "tools/table.h"
#include "tools/walls.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Moving a string in keeps GCC 12 from a false -Wrestrict on assigning literals.
void set(std::vector<std::string>& lines, size_t index, std::string text) {
    lines.at(index) = std::move(text);
}

game::GameState loaded(const std::vector<std::string>& block, int number) {
    game::GameState s = stateWith(collectionOf({block}));
    game::loadPuzzle(s, number);
    return s;
}

// A one-ball 5 x 5 block without inner walls, ball at (1, 1).
std::vector<std::string> openBlock(const std::string& ballLine) {
    std::vector<std::string> block{"[1", "5,5", ballLine};
    block.insert(block.end(), 10, "0");
    return block;
}

bool mentions(const std::vector<std::string>& breaches, const std::string& text) {
    return std::any_of(breaches.begin(), breaches.end(),
                       [&](const std::string& b) { return b.find(text) != std::string::npos; });
}

TEST(ReplayBreaches, NamesEveryFaultOfAStoredSolution) {
    struct Case {
        const char* name;
        game::GameState puzzle;
        std::string moves;
        std::string breach; // empty: none at all
    };
    const Case cases[] = {
        {"puzzle 1 as stored", loaded(kPuzzle1, 1), "rdruldr", ""},
        {"puzzle 15 as stored", loaded(kPuzzle15, 15), "drdruldrd", ""},
        {"a tilt into the corner", loaded(kPuzzle1, 1), "urdruldr", "Zug 1 (u) bewegt nichts"},
        {"one tilt too many", loaded(kPuzzle1, 1), "rdruldrl", "löst schon bei Zug 7"},
        {"stops short", loaded(kPuzzle1, 1), "rdruld", "löst nicht mit ihrem letzten Zug"},
        {"rolls over the target early", loaded(openBlock("1,1:3,1"), 1), "rl",
         "rollt bei Zug 1 (r) über ihr Ziel"},
        {"rolls over the target at the end", loaded(openBlock("1,1:3,1"), 1), "dur",
         "ohne dort liegen zu bleiben"},
        {"two balls solved early", loaded(kPuzzle15, 15), "drdruldrdud", "löst schon bei Zug 9"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> breaches = tools::replayBreaches(c.puzzle, c.moves);
        if (c.breach.empty())
            EXPECT_TRUE(breaches.empty()) << c.name << ": " << breaches.front();
        else
            EXPECT_TRUE(mentions(breaches, c.breach)) << c.name;
    }
}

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
    EXPECT_EQ(tools::enclosedCells(loaded(kPuzzle15, 15)), (std::vector<game::Position>{{1, 5}}));
    EXPECT_TRUE(tools::enclosedCells(loaded(kPuzzle1, 1)).empty());
    EXPECT_TRUE(tools::idleWalls(loaded(kPuzzle1, 1)).empty());
    // A ball that only ever rests in corners never reaches the middle walls; the wall
    // south of (1, 1) stops the ball from its start.
    std::vector<std::string> block = openBlock("1,1:5,5");
    set(block, 3 + 2, "23"); // east of (2, 3) and (3, 3)
    set(block, 3 + 5, "1");  // south of (1, 1)
    const std::vector<tools::Wall> idle = tools::idleWalls(loaded(block, 1));
    EXPECT_EQ(idle, (std::vector<tools::Wall>{{true, 2, 3}, {true, 3, 3}}));
}

// Clears the ten wall lines of the two-ball block whose header is at `at`.
void openWalls(std::vector<std::string>& lines, size_t at) {
    for (size_t i = at + 4; i < at + 14; ++i)
        set(lines, i, "0");
}

std::vector<std::string> builtInLines() {
    const auto lines = game::builtInPuzzleLines();
    return {lines.begin(), lines.end()};
}

std::string checked(const std::vector<std::string>& lines, tools::CheckSummary& summary) {
    std::ostringstream out;
    summary = tools::checkCollection(lines, out);
    return out.str();
}

TEST(CheckCollection, PassesTheBuiltInCollection) {
    tools::CheckSummary summary;
    const std::string report = checked(builtInLines(), summary);
    EXPECT_EQ(summary.puzzles, 42);
    EXPECT_EQ(summary.uniqueShortest, 42);
    EXPECT_EQ(summary.breaches, 0) << report;
}

TEST(CheckCollection, ReportsEachBreach) {
    const std::vector<std::string> good = builtInLines();
    const auto lineOf = [&](const std::string& header) {
        return static_cast<size_t>(std::find(good.begin(), good.end(), header) - good.begin());
    };
    struct Case {
        const char* name;
        void (*change)(std::vector<std::string>&, size_t);
        const char* header;
        const char* breach;
    };
    const Case cases[] = {
        {"count line", [](auto& l, size_t) { set(l, 0, "41"); }, "[1", "Zählzeile \"41\""},
        {"closing line", [](auto& l, size_t) { l.pop_back(); }, "[1", "letzte Zeile"},
        {"blocks swapped",
         [](auto& l, size_t at) {
             // Puzzles 2 and 3 have blocks of the same size.
             std::swap_ranges(l.begin() + static_cast<long>(at),
                              l.begin() + static_cast<long>(at + 16),
                              l.begin() + static_cast<long>(at - 16));
         },
         "[2", "Kopfzeile in Zeile 660 statt 676"},
        {"ball line", [](auto& l, size_t at) { set(l, at + 2, "3,3:4,5"); }, "[2",
         "Kugelzeile \"3,3:4,5\" statt \"3,3:4,4\""},
        {"unsorted walls", [](auto& l, size_t at) { set(l, at + 9, "31"); }, "[17",
         "nicht aufsteigend"},
        {"border wall", [](auto& l, size_t at) { set(l, at + 4, "5"); }, "[17", "Randwert 5"},
        // Without walls both balls reach the bottom-right corner by "rd" or "dr".
        {"second shortest",
         [](auto& l, size_t at) {
             openWalls(l, at);
             set(l, at + 14, "rd");
         },
         "[18", "zweite kürzeste Lösung: dr"},
        {"longer than shortest",
         [](auto& l, size_t at) {
             openWalls(l, at);
             set(l, at + 14, "rlrd");
         },
         "[18", "kürzere Lösung mit 2 Zügen"},
        {"solution of puzzle 20", [](auto& l, size_t at) { set(l, at + 14, "drdruldrd"); }, "[20",
         "statt \"dldrurd\""},
        {"fixed block", [](auto& l, size_t at) { set(l, at + 3, "2"); }, "[1",
         "Block weicht vom festen Block"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = good;
        c.change(lines, lineOf(c.header));
        tools::CheckSummary summary;
        const std::string report = checked(lines, summary);
        EXPECT_GT(summary.breaches, 0) << c.name;
        EXPECT_NE(report.find(c.breach), std::string::npos) << c.name << "\n" << report;
    }
}

} // namespace

namespace {

TEST(Table, PutsEveryHeaderWhereTheBlocksBeforeItEnd) {
    const std::vector<tools::PuzzleEntry>& table = tools::collectionTable();
    ASSERT_EQ(table.size(), 42u);
    EXPECT_EQ(table[0].headerLine, 692);
    EXPECT_EQ(table[9].headerLine, 518);
    EXPECT_EQ(table[13].headerLine, 422);
    for (int32_t n = 15; n <= 42; ++n)
        EXPECT_EQ(table[static_cast<size_t>(n - 1)].headerLine, 2 + 15 * (42 - n)) << n;
    // Puzzle 1's block of 14 lines ends right before the closing line 706.
    EXPECT_EQ(table[0].headerLine + tools::blockLines(5, 5, 1), tools::kCollectionLines);
}

} // namespace

namespace {

// Idle walls as whole tilt tables show them: every placement of the board before and after
// taking the wall out, compared on the placements the start reaches.
std::vector<tools::Wall> idleByWholeTables(const game::GameState& s) {
    const std::vector<int32_t> table = game::tiltTable(s);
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
        const std::vector<int32_t> changed = game::tiltTable(without);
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
        s.twoBalls = false;
        game::loadPuzzle(s, n);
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

} // namespace
