/*
 * Exercises the loader that turns the text lines of a collection into the board fields of a
 * GameState. The tests build a collection from blocks, sometimes with a line altered, load a
 * puzzle by number and compare the fields. Loading reuses the same state, so many cases load a
 * second puzzle and check what the first one left behind: entries outside the new board, the
 * second ball and values written before a failure. Errors arrive as GameError, whose exact German
 * text is part of what is checked.
 */
#include "game/collection.h"
#include "game/error.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <utility>

using game::GameError;
using game::GameState;
using game::loadPuzzle;
using game::Position;

namespace {

using Cells = std::set<std::pair<int, int>>;

// The set entries of grid[x][y] for x in xs and y in ys.
Cells setEntries(const game::WallGrid& grid, int x0, int x1, int y0, int y1) {
    Cells cells;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (grid[x][y] != 0)
                cells.insert({x, y});
    return cells;
}

// Turns the outcome of a load into one string, so that tables can compare failures and successes
// alike: the error text, or "no error" when loadPuzzle returns. Its true or false result is
// dropped, so a block without a solution also counts as "no error".
std::string messageOf(GameState& s, int number) {
    try {
        loadPuzzle(s, number);
    } catch (const GameError& e) {
        return e.what();
    }
    return "no error";
}

// Takes the block by value, so the shared fixture keeps its own header. Only the header changes;
// the number in it decides whether the loader expects a second ball line.
std::vector<std::string> renamed(std::vector<std::string> block, const std::string& header) {
    block[0] = header;
    return block;
}

TEST(PuzzleCount, ReadsTheCountLineAnewEachTime) {
    GameState s = stateWith(collectionOf({kPuzzle1}));
    EXPECT_EQ(game::puzzleCount(s), 1);
    s.puzzleLines[0] = " 42";
    EXPECT_EQ(game::puzzleCount(s), 42);
    s.puzzleLines[0] = "42a";
    EXPECT_THROW(game::puzzleCount(s), GameError);
    // With no lines at all even index 0 is missing, so the call fails on the list access before
    // any number is converted.
    s.puzzleLines.clear();
    try {
        game::puzzleCount(s);
        FAIL();
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "Listenindex überschreitet das Maximum (0)");
    }
}

TEST(LoadPuzzle, PuzzleOneGivesItsBoardWallsAndSolution) {
    GameState s = stateWith(collectionOf({kPuzzle1}));
    EXPECT_TRUE(loadPuzzle(s, 1));
    EXPECT_EQ(s.columns, 5);
    EXPECT_EQ(s.rows, 5);
    EXPECT_EQ(s.ball1, (Position{1, 1}));
    EXPECT_EQ(s.start1, (Position{1, 1}));
    EXPECT_EQ(s.target1, (Position{5, 5}));
    EXPECT_FALSE(s.twoBalls);
    // East-wall lines go row by row and each character names an x: "3" in row 1 gives (3, 1), and
    // "0" in row 2 gives the west border (0, 2). South-wall lines go column by column and name a
    // y: "14" in column 2 gives (2, 1) and (2, 4).
    EXPECT_EQ(setEntries(s.eastWalls, 0, 5, 1, 5), (Cells{{3, 1}, {1, 3}, {3, 5}, {0, 2}, {0, 4}}));
    EXPECT_EQ(setEntries(s.southWalls, 1, 5, 0, 5),
              (Cells{{2, 1}, {2, 4}, {3, 3}, {5, 4}, {1, 0}, {4, 0}}));
    EXPECT_EQ(s.demoMoves, "rdruldr");
}

TEST(LoadPuzzle, LeavesTheNonBoardFieldsAlone) {
    GameState s = stateWith(collectionOf({kPuzzle1}));
    // These fields belong to the running game and the display; the odd values make it visible if a
    // load resets them.
    s.gameNumber = 9;
    s.moveCount = 3;
    s.demoStep = 4;
    s.cellSize = 85;
    loadPuzzle(s, 1);
    EXPECT_EQ(s.gameNumber, 9);
    EXPECT_EQ(s.moveCount, 3);
    EXPECT_EQ(s.demoStep, 4);
    EXPECT_EQ(s.cellSize, 85);
}

TEST(LoadPuzzle, ReadsTwoBallLinesOnlyAbove14) {
    // The one-ball block is renumbered to 14 to sit right at the limit. If 14 counted as a
    // two-ball puzzle, the loader would take the wall line "3" for a ball line and fail.
    GameState s = stateWith(collectionOf({renamed(kPuzzle1, "[14"), kPuzzle15}));
    ASSERT_TRUE(loadPuzzle(s, 14));
    EXPECT_FALSE(s.twoBalls);
    EXPECT_EQ(s.demoMoves, "rdruldr");

    ASSERT_TRUE(loadPuzzle(s, 15));
    EXPECT_TRUE(s.twoBalls);
    EXPECT_EQ(s.ball1, (Position{1, 1}));
    EXPECT_EQ(s.target1, (Position{5, 5}));
    EXPECT_EQ(s.ball2, (Position{2, 1}));
    EXPECT_EQ(s.start2, (Position{2, 1}));
    EXPECT_EQ(s.target2, (Position{4, 5}));
    EXPECT_EQ(s.demoMoves, "drdruldrd");
}

TEST(LoadPuzzle, FindsTheHeaderOnlyAsAWholeLine) {
    // Both headers in front begin with "[1" and belong to 10 x 10 boards, so a search by prefix
    // would stop too early and give 10 columns instead of 5.
    GameState s = stateWith(collectionOf({renamed(kPuzzle10, "[14"), kPuzzle10, kPuzzle1}));
    loadPuzzle(s, 1);
    EXPECT_EQ(s.columns, 5);
    EXPECT_EQ(s.demoMoves, "rdruldr");
}

TEST(FindHeader, TakesTheFirstLineThatIsTheWholeHeader) {
    // Lines: 0 the count, 1 "[14" and 25 "[10" (24-line blocks), 49 "[1", 63 "[1 ", 77 "[1".
    const auto lines = collectionOf(
        {renamed(kPuzzle10, "[14"), kPuzzle10, kPuzzle1, renamed(kPuzzle1, "[1 "), kPuzzle1});
    struct Case {
        int32_t number;
        std::optional<size_t> index;
    };
    // For puzzle 1 the index is 49: "[14" and "[10" are longer lines, "[1 " at 63 has an extra
    // space, and the repeat at 77 comes after the first match.
    for (const Case c : {Case{1, 49}, Case{14, 1}, Case{10, 25}, Case{2, std::nullopt},
                         Case{0, std::nullopt}, Case{-1, std::nullopt}})
        EXPECT_EQ(game::findHeader(lines, c.number), c.index) << c.number;
    EXPECT_EQ(game::findHeader({}, 1), std::nullopt);
    EXPECT_EQ(game::headerOf(1), "[1");
    EXPECT_EQ(game::headerOf(42), "[42");
    EXPECT_EQ(game::headerOf(-7), "[-7");
}

TEST(LoadPuzzleAnew, ClearsTwoBallsAsTheStartCommandDoes) {
    GameState s = stateWith(collectionOf({kPuzzle15, kPuzzle1}));
    EXPECT_TRUE(game::loadPuzzleAnew(s, 15));
    EXPECT_TRUE(s.twoBalls);
    // A position that differs from the stored start shows whether the next load touches ball 2.
    // Only the flag is cleared, which is enough because the rules ignore ball 2 without it.
    s.ball2 = {3, 3};
    EXPECT_TRUE(game::loadPuzzleAnew(s, 1));
    EXPECT_FALSE(s.twoBalls);
    EXPECT_EQ(s.ball2, (Position{3, 3})) << "the second ball is left as it was";
    EXPECT_EQ(s.demoMoves, "rdruldr");

    ASSERT_TRUE(game::loadPuzzleAnew(s, 15));
    // The copy is taken while puzzle 15 is loaded. The failing call below must leave its board in
    // place although twoBalls has already been cleared.
    const GameState before = s;
    try {
        game::loadPuzzleAnew(s, 16);
        FAIL() << "puzzle 16 is not in the collection";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "'' ist kein gültiger Integerwert");
    }
    EXPECT_FALSE(s.twoBalls) << "cleared before the search fails";
    EXPECT_EQ(s.ball1, before.ball1);
    EXPECT_EQ(s.columns, before.columns);
}

TEST(LoadPuzzle, SmallerBoardRewritesOnlyTheEntriesItUses) {
    GameState s = stateWith(collectionOf({kPuzzle10, kPuzzle1}));
    loadPuzzle(s, 10);
    const GameState big = s;
    loadPuzzle(s, 1);
    for (int x = 0; x < game::kGridSize; ++x)
        for (int y = 0; y < game::kGridSize; ++y) {
            // A 5 x 5 board owns eastWalls for x 0 to 5 and y 1 to 5, and southWalls for x 1 to 5
            // and y 0 to 5, the extra index 0 being the west or north border. Entries outside
            // these ranges must still hold what puzzle 10 wrote.
            if (!(x <= 5 && y >= 1 && y <= 5)) {
                EXPECT_EQ(s.eastWalls[x][y], big.eastWalls[x][y]) << x << "," << y;
            }
            if (!(x >= 1 && x <= 5 && y <= 5)) {
                EXPECT_EQ(s.southWalls[x][y], big.southWalls[x][y]) << x << "," << y;
            }
        }
    // The 10 x 10 walls beyond column 5 are still there (east of (7, 1), (9, 1)).
    EXPECT_EQ(s.eastWalls[7][1], 1);
    EXPECT_EQ(setEntries(s.eastWalls, 0, 5, 1, 5), (Cells{{3, 1}, {1, 3}, {3, 5}, {0, 2}, {0, 4}}));
}

TEST(LoadPuzzle, ALaterBoardClearsExactlyItsOwnRangesBordersIncluded) {
    // First a 6 x 6 board with every wall entry set, border entries at index 0 included;
    // then an open board: east walls x = 0..columns of its rows and south walls
    // y = 0..rows of its columns are cleared, everything else stays.
    std::vector<std::string> full = {"[10", "6,6", "1,1:6,6"};
    // Each line names the indices 0 to 6, so every entry that a 6 x 6 board owns becomes 1 and a
    // later clearing shows up as a change.
    full.insert(full.end(), 12, "0123456"); // six east lines, six south lines
    full.push_back("rd");
    struct Case {
        const char* name;
        std::vector<std::string> block;
        int columns, rows;
    };
    // Both boards need six wall lines, one per row and one per column: 2 + 4 for the wide one, 4 +
    // 2 for the tall one. Unequal sides expose a loader that swaps columns and rows.
    const Case cases[] = {
        {"wider than tall", {"[1", "4,2", "1,1:4,2", "", "", "", "", "", "", "r"}, 4, 2},
        {"taller than wide", {"[1", "2,4", "1,1:2,4", "", "", "", "", "", "", "d"}, 2, 4},
    };
    for (const auto& c : cases) {
        GameState s = stateWith(collectionOf({full, c.block}));
        loadPuzzle(s, 10);
        const GameState walled = s;
        loadPuzzle(s, 1);
        for (int x = 0; x < game::kGridSize; ++x)
            for (int y = 0; y < game::kGridSize; ++y) {
                // For the 4 x 2 board this gives east entries with x 0 to 4 and y 1 to 2, while
                // the south entries below have x 1 to 4 and y 0 to 2.
                const bool eastCleared = x <= c.columns && y >= 1 && y <= c.rows;
                const bool southCleared = x >= 1 && x <= c.columns && y <= c.rows;
                EXPECT_EQ(s.eastWalls[x][y], eastCleared ? 0 : walled.eastWalls[x][y])
                    << c.name << ": east " << x << "," << y;
                EXPECT_EQ(s.southWalls[x][y], southCleared ? 0 : walled.southWalls[x][y])
                    << c.name << ": south " << x << "," << y;
            }
    }
}

TEST(LoadPuzzle, OneBallLoadKeepsTheSecondBallOfAnEarlierPuzzle) {
    GameState s = stateWith(collectionOf({kPuzzle15, kPuzzle1}));
    loadPuzzle(s, 15);
    // Moving ball 2 off its start (2, 1) lets the checks tell a kept position from one set back to
    // the start.
    s.ball2 = {3, 3};
    loadPuzzle(s, 1);
    EXPECT_EQ(s.ball2, (Position{3, 3}));
    EXPECT_EQ(s.start2, (Position{2, 1}));
    EXPECT_EQ(s.target2, (Position{4, 5}));
    EXPECT_TRUE(s.twoBalls) << "the loader never clears twoBalls; the start command does";
}

TEST(LoadPuzzle, WallLinesAreSetsOfCharacters) {
    auto variant = kPuzzle1;
    variant[4] = "";    // row 2: same as "0"
    variant[9] = "41";  // column 2: same as "14"
    variant[11] = "00"; // column 4: repeats are harmless
    GameState a = stateWith(collectionOf({kPuzzle1}));
    GameState b = stateWith(collectionOf({variant}));
    loadPuzzle(a, 1);
    loadPuzzle(b, 1);
    // The comparison starts at index 1 because the empty line drops the west border of row 2,
    // which "0" would have set; the inner walls must agree.
    EXPECT_EQ(setEntries(b.eastWalls, 1, 5, 1, 5), setEntries(a.eastWalls, 1, 5, 1, 5));
    EXPECT_EQ(setEntries(b.southWalls, 1, 5, 1, 5), setEntries(a.southWalls, 1, 5, 1, 5));
    EXPECT_EQ(b.eastWalls[0][2], 0) << "an empty line names not even the west border";
}

TEST(LoadPuzzle, ABlockWithoutSolutionReportsNone) {
    auto bare = kPuzzle1;
    bare.pop_back();
    struct Case {
        const char* name;
        std::vector<std::string> lines;
    };
    // The line after the last wall line is where the solution would stand. A header, the closing
    // line or an empty line there means that the puzzle has none; the load still succeeds but
    // returns false.
    const Case cases[] = {
        {"followed by a header", collectionOf({bare, kPuzzle10})},
        {"followed by the closing line", collectionOf({bare})},
        {"followed by an empty line",
         [&] {
             auto l = collectionOf({bare});
             l.insert(l.end() - 1, "");
             return l;
         }()},
    };
    for (const auto& c : cases) {
        GameState s = stateWith(c.lines);
        // An old solution is planted so that the check fails if the loader returns false without
        // emptying demoMoves.
        s.demoMoves = "old";
        EXPECT_FALSE(loadPuzzle(s, 1)) << c.name;
        EXPECT_EQ(s.demoMoves, "") << c.name;
    }
}

TEST(LoadPuzzle, ConvertsOnlyTwentyCharactersAfterTheComma) {
    auto block = kPuzzle1;
    // Of the 21 characters after the comma only 20 are converted: 19 spaces and the "1", so the
    // board gets 1 row and not 10.
    block[1] = "5," + std::string(19, ' ') + "10";
    block[2] = "1,1:5,1";
    // One row needs a single east-wall line. Without removing the other four, the south-wall lines
    // would be read from the wrong place.
    block.erase(block.begin() + 4, block.begin() + 8); // keep one east-wall line
    GameState s = stateWith(collectionOf({block}));
    loadPuzzle(s, 1);
    EXPECT_EQ(s.rows, 1);
    EXPECT_EQ(s.columns, 5);

    // The target half is cut to 25 characters, which drops a trailing letter.
    block[2] = "1,1:" + std::string(22, ' ') + "5,1x";
    s = stateWith(collectionOf({block}));
    loadPuzzle(s, 1);
    EXPECT_EQ(s.target1, (Position{5, 1}));
}

TEST(LoadPuzzle, FailuresCarryTheGermanMessages) {
    struct Case {
        const char* name;
        int line;         // line of the puzzle-1 block to replace
        std::string text; // replacement
        std::string message;
    };
    // Conversion errors quote just the text that could not be read, while checks of the board put
    // the puzzle number in front. A missing comma or colon leaves the second half empty, hence the
    // empty quotes. The characters '/' and 'E' lie one code outside '0' to 'D', which count from 0
    // to 20, the largest board side.
    const Case cases[] = {
        {"ball line without colon", 2, "1,1", "'' ist kein gültiger Integerwert"},
        {"size without comma", 1, "5", "'' ist kein gültiger Integerwert"},
        {"letters in a size", 1, "5,five", "'five' ist kein gültiger Integerwert"},
        {"board too wide", 1, "21,5", "Aufgabe 1: Spielfeldgröße 21 liegt nicht zwischen 1 und 20"},
        {"board without rows", 1, "5,0",
         "Aufgabe 1: Spielfeldgröße 0 liegt nicht zwischen 1 und 20"},
        {"ball off the board", 2, "6,1:5,5",
         "Aufgabe 1: Feldkoordinate 6 liegt außerhalb des Spielfelds"},
        {"target off the board", 2, "1,1:5,-1",
         "Aufgabe 1: Feldkoordinate -1 liegt außerhalb des Spielfelds"},
        {"target in column 0", 2, "1,1:0,5",
         "Aufgabe 1: Feldkoordinate 0 liegt außerhalb des Spielfelds"},
        {"wall character below 0", 3, "3/", "Aufgabe 1: ungültiges Wandzeichen '/'"},
        {"wall character beyond D", 8, "E", "Aufgabe 1: ungültiges Wandzeichen 'E'"},
    };
    for (const auto& c : cases) {
        auto block = kPuzzle1;
        block[static_cast<size_t>(c.line)] = c.text;
        GameState s = stateWith(collectionOf({block}));
        EXPECT_EQ(messageOf(s, 1), c.message) << c.name;
    }
}

// x counts against the columns and y against the rows, also where they differ.
TEST(LoadPuzzle, ChecksEachCoordinateAgainstItsOwnEdge) {
    struct Case {
        const std::vector<std::string>* block; // 3 x 6 or 6 x 3
        const char* ballLine;                  // in place of ball line 1
        const char* message;                   // empty: loads
    };
    // Coordinates such as y = 6 on the narrow board or x = 6 on the wide one load only if each is
    // held against its own side; with the sides swapped they would be refused.
    const Case cases[] = {
        {&kNarrowTwoBall, "3,6:1,6", ""},
        {&kNarrowTwoBall, "4,1:1,1", "Aufgabe 15: Feldkoordinate 4 liegt außerhalb des Spielfelds"},
        {&kNarrowTwoBall, "1,1:1,7", "Aufgabe 15: Feldkoordinate 7 liegt außerhalb des Spielfelds"},
        {&kWideTwoBall, "6,3:5,2", ""},
        {&kWideTwoBall, "1,4:1,1", "Aufgabe 15: Feldkoordinate 4 liegt außerhalb des Spielfelds"},
        {&kWideTwoBall, "1,1:7,1", "Aufgabe 15: Feldkoordinate 7 liegt außerhalb des Spielfelds"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> block = *c.block;
        setLine(block, 2, c.ballLine);
        GameState s = stateWith(collectionOf({block}));
        EXPECT_EQ(messageOf(s, 15), *c.message ? c.message : "no error")
            << block[1] << " " << c.ballLine;
    }
}

TEST(LoadPuzzle, ACutShortBlockNamesTheMissingLine) {
    // Line 1 is the count, lines 2 to 10 the header, size, ball and six wall lines;
    // line 11 is missing.
    std::vector<std::string> lines{"1"};
    // The count line and nine block lines make ten, so the list ends after the sixth of ten wall
    // lines and the next access asks for index 10.
    lines.insert(lines.end(), kPuzzle1.begin(), kPuzzle1.begin() + 9);
    GameState s = stateWith(lines);
    EXPECT_EQ(messageOf(s, 1), "Listenindex überschreitet das Maximum (10)");
}

TEST(LoadPuzzle, AMissingHeaderChangesNothing) {
    GameState s = stateWith(collectionOf({kPuzzle1}));
    loadPuzzle(s, 1);
    // The snapshot follows a successful load, so the checks compare real board values and not the
    // defaults of a fresh state.
    const GameState before = s;
    EXPECT_EQ(messageOf(s, 2), "'' ist kein gültiger Integerwert");
    EXPECT_EQ(s.columns, before.columns);
    EXPECT_EQ(s.ball1, before.ball1);
    EXPECT_EQ(s.eastWalls, before.eastWalls);
    EXPECT_EQ(s.demoMoves, before.demoMoves);
}

TEST(LoadPuzzle, WhatWasWrittenBeforeAFailureStaysWritten) {
    GameState s = stateWith(collectionOf({kPuzzle10, renamed(kPuzzle1, "[2")}));
    loadPuzzle(s, 10);
    // The list has 1 + 24 + 14 + 1 = 40 lines, so this is index 27, the third line of the block
    // that starts at index 25.
    s.puzzleLines[s.puzzleLines.size() - 13] = "2,3:4,x"; // ball line of the 5 x 5 block
    EXPECT_EQ(messageOf(s, 2), "'x' ist kein gültiger Integerwert");
    // Values are stored as they are read: the size, the ball with its start, then target x. The
    // conversion of "x" stops the load there, before walls and solution, leaving a mix of both
    // puzzles.
    EXPECT_EQ(s.columns, 5);
    EXPECT_EQ(s.ball1, (Position{2, 3}));
    EXPECT_EQ(s.start1, (Position{2, 3}));
    EXPECT_EQ(s.target1, (Position{4, 10})) << "target x stored, y kept from puzzle 10";
    EXPECT_EQ(s.eastWalls[7][1], 1) << "walls untouched";
    EXPECT_EQ(s.demoMoves, kPuzzle10.back());

    // A failing second ball line comes after twoBalls is set and ball 2's first values.
    auto twoBall = kPuzzle15;
    // Ball 2 and target x are valid and only target y fails, so the checks can see how far the
    // second ball line was stored.
    twoBall[3] = "3,2:4,x";
    s = stateWith(collectionOf({twoBall}));
    EXPECT_EQ(messageOf(s, 15), "'x' ist kein gültiger Integerwert");
    EXPECT_TRUE(s.twoBalls);
    EXPECT_EQ(s.ball2, (Position{3, 2}));
    EXPECT_EQ(s.target2.x, 4);
}

} // namespace
