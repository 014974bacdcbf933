/*
 * Feeds stored and deliberately changed puzzles to the checker and looks for the finding each one
 * should bring. It covers three levels: replaying one solution on a loaded state, checking the
 * lines of a whole collection, and checking one puzzle picked by number. The case tables start
 * from stored blocks or from boards without walls, change lines by their offset from the header,
 * then compare the summary with a piece of the report. A block runs header, size, one line per
 * ball, wall lines, solution, so with two balls everything after the ball lines sits one line
 * further down.
 */
#include "game/builtin.h"
#include "game/collection.h"
#include "tests/support/fixtures.h"
#include "tools/checker.h"
#include "tools/table.h"
#include "tools/tool_error.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Matches a part of a breach's text, so a case can quote just its telling words, and other
// breaches beside it do no harm.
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
        {"puzzle 1 as stored", loaded(collectionOf({kPuzzle1}), 1), "rdruldr", ""},
        {"puzzle 15 as stored", loaded(collectionOf({kPuzzle15}), 15), "drdruldrd", ""},
        {"a tilt into the corner", loaded(collectionOf({kPuzzle1}), 1), "urdruldr",
         "Zug 1 (u) bewegt nichts"},
        {"one tilt too many", loaded(collectionOf({kPuzzle1}), 1), "rdruldrl",
         "löst schon bei Zug 7"},
        {"stops short", loaded(collectionOf({kPuzzle1}), 1), "rdruld",
         "löst nicht mit ihrem letzten Zug"},
        {"rolls over the target early", loaded(collectionOf({openBlock({"1,1:3,1"})}), 1), "rl",
         "rollt bei Zug 1 (r) über ihr Ziel"},
        {"rolls over the target at the end", loaded(collectionOf({openBlock({"1,1:3,1"})}), 1),
         "dur", "ohne dort liegen zu bleiben"},
        {"two balls solved early", loaded(collectionOf({kPuzzle15}), 15), "drdruldrdud",
         "löst schon bei Zug 9"},
    };
    for (const Case& c : cases) {
        // The case table is const, so each replay gets a copy of the state.
        game::GameState s = c.puzzle;
        const std::vector<std::string> breaches = tools::replayBreaches(s, c.moves);
        // An empty text is found in any string, so the cases without a breach need this branch.
        // The message calls front() only when the expectation fails, which means the list has an
        // entry.
        if (c.breach.empty())
            EXPECT_TRUE(breaches.empty()) << c.name << ": " << breaches.front();
        else
            EXPECT_TRUE(mentions(breaches, c.breach)) << c.name;
    }
    // A foreign letter is an error of the call and not a breach: "rdxr" throws although its first
    // two tilts can be read.
    game::GameState s = loaded(collectionOf({kPuzzle1}), 1);
    EXPECT_THROW(tools::replayBreaches(s, "rdxr"), tools::ToolError);
}

// Clears the ten wall lines of the two-ball block whose header is at `at`.
void openWalls(std::vector<std::string>& lines, size_t at) {
    // Header, size and two ball lines take at to at + 3. The solution at at + 14 stays as it was,
    // so a case that needs another one sets it itself.
    for (size_t i = at + 4; i < at + 14; ++i)
        setLine(lines, i, "0");
}

// Returns the report as text and replaces the whole summary, whatever it held before.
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
    // Compares whole lines, so "[1" does not stop at "[15". The result is an index from 0; a
    // header that is not there would give good.size(), which is past the last line.
    const auto lineOf = [&](const std::string& header) {
        return static_cast<size_t>(std::find(good.begin(), good.end(), header) - good.begin());
    };
    struct Case {
        const char* name;
        // Gets the lines to change and the index of the header. A plain function pointer is enough
        // because the lambdas capture nothing; changes to the count or the closing line ignore the
        // index.
        void (*change)(std::vector<std::string>&, size_t);
        const char* header;
        const char* breach;
    };
    const Case cases[] = {
        {"count line", [](auto& l, size_t) { setLine(l, 0, "41"); }, "[1", "Zählzeile \"41\""},
        {"count above 42", [](auto& l, size_t) { setLine(l, 0, "43"); }, "[1", "Zählzeile \"43\""},
        {"closing line", [](auto& l, size_t) { l.pop_back(); }, "[1", "letzte Zeile"},
        {"a line too many", [](auto& l, size_t) { l.insert(l.end() - 1, "[#"); }, "[1",
         "707 Zeilen statt 706"},
        // Puzzle 2 has a 6 x 6 board, its ball and target in the middle.
        {"too few rows", [](auto& l, size_t at) { setLine(l, at + 1, "6,5"); }, "[2",
         "Spielfeld 6,5 statt 6,6"},
        {"too few columns", [](auto& l, size_t at) { setLine(l, at + 1, "5,6"); }, "[2",
         "Spielfeld 5,6 statt 6,6"},
        {"blocks swapped",
         [](auto& l, size_t at) {
             // Puzzles 2 and 3 have blocks of the same size.
             std::swap_ranges(l.begin() + static_cast<long>(at),
                              l.begin() + static_cast<long>(at + 16),
                              l.begin() + static_cast<long>(at - 16));
         },
         "[2", "Kopfzeile in Zeile 660 statt 676"},
        {"ball line", [](auto& l, size_t at) { setLine(l, at + 2, "3,3:4,5"); }, "[2",
         "Kugelzeile \"3,3:4,5\" statt \"3,3:4,4\""},
        {"unsorted walls", [](auto& l, size_t at) { setLine(l, at + 9, "31"); }, "[17",
         "nicht aufsteigend"},
        {"border wall", [](auto& l, size_t at) { setLine(l, at + 4, "5"); }, "[17", "Randwert 5"},
        // Without walls both balls reach the bottom-right corner by "rd" or "dr".
        {"second shortest",
         [](auto& l, size_t at) {
             // "rd" and "dr" are equally short here, so the stored "rd" is a shortest solution but
             // not the only one.
             openWalls(l, at);
             setLine(l, at + 14, "rd");
         },
         "[18", "zweite kürzeste Lösung: dr"},
        {"shorter than the table",
         [](auto& l, size_t at) {
             // The same change as in the case before, now read for its other breach: the stored
             // length is also held against the table, which wants 12 tilts for this puzzle.
             openWalls(l, at);
             setLine(l, at + 14, "rd");
         },
         "[18", "gespeicherte Lösung hat 2 statt 12 Züge"},
        {"longer than shortest",
         [](auto& l, size_t at) {
             // "rlrd" goes right, back left and then takes the short way, so it solves the puzzle
             // in 4 tilts where 2 are enough.
             openWalls(l, at);
             setLine(l, at + 14, "rlrd");
         },
         "[18", "kürzere Lösung mit 2 Zügen"},
        {"solution of puzzle 20", [](auto& l, size_t at) { setLine(l, at + 14, "drdruldrd"); },
         "[20", "statt \"dldrurd\""},
        // A wall east of (3, 3) stops ball 2 on its way; ball 1 still ends on (4, 5).
        {"ball 2 ends elsewhere", [](auto& l, size_t at) { setLine(l, at + 6, "3"); }, "[20",
         "Kugeln enden auf (4, 5) und (3, 5) statt (4, 5) und (5, 5)"},
        {"fixed block", [](auto& l, size_t at) { setLine(l, at + 3, "2"); }, "[1",
         "Block weicht vom festen Block"},
    };
    // Each case changes a fresh copy, so faults do not pile up, and the header is looked up in the
    // unchanged lines.
    for (const Case& c : cases) {
        std::vector<std::string> lines = good;
        c.change(lines, lineOf(c.header));
        tools::CheckSummary summary;
        const std::string report = checked(lines, summary);
        // One change can bring several breaches, as the opened walls of puzzle 18 do, so the count
        // is only required to be above 0 and the text decides.
        EXPECT_GT(summary.breaches, 0) << c.name;
        EXPECT_NE(report.find(c.breach), std::string::npos) << c.name << "\n" << report;
    }
}

// Here a block is not measured against the table's entry for its number: the block "shared" runs
// as puzzle 15 with a solution of 2 tilts and passes, whereas the whole check reports a length
// that differs from the table.
TEST(CheckPuzzleOf, JudgesOnePuzzleByItsOwnBlock) {
    struct Case {
        const char* name;
        std::vector<std::string> block;
        // Blocks with one ball run as puzzle 1, blocks with two balls as puzzle 15.
        int32_t number;
        int32_t uniqueShortest;
        bool breached;
        const char* finding; // in the report
    };
    // Without walls the ball reaches the corner by "rd" or "dr".
    std::vector<std::string> longer = openBlock({"1,1:5,5"});
    // openBlock ends with the wall lines, so the solution has to be appended. The case "no
    // solution line" uses such a block as it is.
    longer.emplace_back("rlrd");
    std::vector<std::string> twice = openBlock({"1,1:5,5"});
    twice.emplace_back("rd");
    std::vector<std::string> oneTooMany = kPuzzle1;
    // With one ball the solution has index 3 + 10 = 13. The new one has 8 tilts, the shortest 7.
    setLine(oneTooMany, 13, "rdrduldr");
    // A shortest solution on 5 x 5 has at most 24 tilts: 24 letters are replayed, 25 are not.
    std::vector<std::string> longest = openBlock({"1,1:5,5"});
    // The first r takes the ball from (1, 1) to (5, 1) and the second finds it at the edge, hence
    // the finding about tilt 2.
    longest.push_back(std::string(24, 'r'));
    std::vector<std::string> overlong = openBlock({"1,1:5,5"});
    // The expected text runs on into the closing "0 von 1", which shows that no replay finding
    // comes between.
    overlong.push_back(std::string(25, 'r'));
    std::vector<std::string> startsSolved = openBlock({"3,3:3,3"});
    // The ball starts on its target, which is reported whatever solution is stored.
    startsSolved.emplace_back("rl");
    std::vector<std::string> changed15 = kPuzzle15;
    // Appends "ud" to the stored nine tilts. The block then no longer equals the fixed one, so its
    // walled-in cell turns from a note into a breach.
    setLine(changed15, 14, "drdruldrdud");
    // Both balls start on (1, 1); the game solves it by "dr" (see the solver's tests).
    std::vector<std::string> shared = openBlock({"1,1:5,3", "1,1:5,2"});
    // Index 9 is the first of the lines for walls to the south, so "3" puts a wall below (1, 3).
    // Tilting down leaves the balls on (1, 3) and (1, 2), and tilting right takes them to (5, 3)
    // and (5, 2), the two targets.
    setLine(shared, 9, "3");
    shared.emplace_back("dr");
    std::vector<std::string> latin1 = kPuzzle1;
    // Index 3 is the first wall line. The finding must show the byte written out as an escape, not
    // the raw byte.
    setLine(latin1, 3, "3\xE4");
    const Case cases[] = {
        {"puzzle 1 as stored", kPuzzle1, 1, 1, false,
         "1 von 1 Aufgaben: gespeicherte Lösung ist die einzige kürzeste; keine Verstöße"},
        // Only a fixed block of the collection may wall a cell in, here as in the whole check.
        {"puzzle 15 as the collection holds it", kPuzzle15, 15, 1, false,
         "Hinweis: Feld (1, 5) ist auf allen vier Seiten ummauert"},
        {"puzzle 15 changed", changed15, 15, 0, true,
         "VERSTOSS: Feld (1, 5) ist auf allen vier Seiten ummauert"},
        {"a shorter solution", longer, 1, 0, true, "kürzere Lösung mit 2 Zügen"},
        {"a second shortest", twice, 1, 0, true, "zweite kürzeste Lösung: dr"},
        // A block that does not load has no board to report.
        {"a block cut short",
         {"[1", "5,5", "1,1:5,5", "0"},
         1,
         0,
         true,
         "Aufgabe 1: nicht geprüft\n  VERSTOSS: Laden scheitert: "},
        {"one tilt longer than the shortest", oneTooMany, 1, 0, true,
         "VERSTOSS: kürzere Lösung mit 7 Zügen: rdruldr"},
        {"no solution line", openBlock({"1,1:5,5"}), 1, 0, true,
         "VERSTOSS: keine gespeicherte Lösung"},
        {"as long as a shortest solution can be", longest, 1, 0, true,
         "VERSTOSS: Zug 2 (r) bewegt nichts"},
        {"longer than a shortest solution can be", overlong, 1, 0, true,
         "VERSTOSS: gespeicherte Lösung hat mehr Züge, als eine kürzeste Lösung auf diesem "
         "Spielfeld haben kann (24)\n0 von 1"},
        {"solved at the start", startsSolved, 1, 0, true,
         "VERSTOSS: Aufgabe ist schon beim Start gelöst, ohne einen Zug\n"},
        {"both balls start on one cell", shared, 15, 1, false,
         "gespeichert 2 Züge, kürzeste 2 Züge, 1 kürzeste Lösung\n1 von 1"},
        {"a byte of another encoding", latin1, 1, 0, true, "ungültiges Wandzeichen '\\xE4'"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        const tools::CheckSummary summary =
            tools::checkPuzzleOf(collectionOf({c.block}), c.number, out);
        // A block that fails to load still counts as a puzzle checked.
        EXPECT_EQ(summary.puzzles, 1) << c.name;
        EXPECT_EQ(summary.uniqueShortest, c.uniqueShortest) << c.name;
        // Compares yes or no instead of a number. Puzzle 15 as stored shows that a note in the
        // report does not count as a breach.
        EXPECT_EQ(summary.breaches > 0, c.breached) << c.name << "\n" << out.str();
        EXPECT_NE(out.str().find(c.finding), std::string::npos) << c.name << "\n" << out.str();
    }
}

// The one-puzzle check finds in each puzzle of the collection what the whole check finds.
TEST(CheckPuzzleOf, AgreesWithTheWholeCheckOnEveryPuzzleOfTheCollection) {
    for (int32_t n = 1; n <= tools::kPuzzles; ++n) {
        std::ostringstream out;
        // Passes the whole collection each time, so the check has to find the block of puzzle n
        // among all the others.
        const tools::CheckSummary summary = tools::checkPuzzleOf(builtInLines(), n, out);
        EXPECT_EQ(summary.breaches, 0) << out.str();
        EXPECT_EQ(summary.uniqueShortest, 1) << out.str();
    }
}

} // namespace
