#include "frontend/description.h"
#include "game/collection.h"
#include "game/rules.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using game::Direction;
using game::GameState;
using game::Position;

GameState board(int columns, int rows, Position ball, Position target) {
    GameState s;
    s.gameNumber = 7;
    s.columns = columns;
    s.rows = rows;
    s.ball1 = ball;
    s.target1 = target;
    return s;
}

GameState twoBallBoard(int columns, int rows, Position ball1, Position ball2, Position target1,
                       Position target2) {
    GameState s = board(columns, rows, ball1, target1);
    s.twoBalls = true;
    s.ball2 = ball2;
    s.target2 = target2;
    return s;
}

TEST(BoardDescription, SaysWhereEveryTiltWouldLeaveTheBalls) {
    // 3 columns by 2 rows, a wall east of (1, 1) and one south of (3, 1).
    GameState walled = board(3, 2, {1, 1}, {3, 2});
    walled.eastWalls[1][1] = 1;
    walled.southWalls[3][1] = 1;
    walled.moveCount = 4;
    GameState walledLower = walled;
    walledLower.ball1 = {1, 2};
    // A ball already on its target, and one left with its second ball after a failed
    // start (twoBalls clear): the second ball and target count for nothing.
    GameState solved = board(5, 5, {5, 5}, {5, 5});
    GameState secondIgnored = board(5, 5, {1, 5}, {5, 5});
    secondIgnored.ball2 = {3, 5};
    secondIgnored.target2 = {1, 1};
    // Two balls in row 1 of 4 x 2: right moves both, the follower stops behind the leader
    // and the pair rests on the targets in the swapped assignment.
    GameState pair = twoBallBoard(4, 2, {1, 1}, {3, 1}, {4, 1}, {3, 1});
    // Two balls in one column, the lower one against a wall below it: up and down move
    // neither, right moves both.
    GameState stacked = twoBallBoard(2, 3, {1, 1}, {1, 2}, {2, 3}, {2, 1});
    stacked.southWalls[1][2] = 1;
    // No ball on the board (nothing loaded yet): no tilt is described.
    GameState offBoard = board(5, 5, {0, 0}, {1, 1});

    const struct {
        const char* what;
        GameState state;
        std::string expected;
    } cases[] = {
        {"walls stop the ball, distances count cells", walled,
         "Aufgabe 7, 3 Spalten mal 2 Zeilen. Kugel in Spalte 1, Zeile 1, Ziel in Spalte 3, "
         "Zeile 2. Nach oben: keine Bewegung. Nach unten: Kugel rollt 1 Feld bis Spalte 1, "
         "Zeile 2. Nach links: keine Bewegung. Nach rechts: keine Bewegung. Züge 4. Nicht "
         "gelöst."},
        {"a tilt that reaches the target says so", walledLower,
         "Aufgabe 7, 3 Spalten mal 2 Zeilen. Kugel in Spalte 1, Zeile 2, Ziel in Spalte 3, "
         "Zeile 2. Nach oben: Kugel rollt 1 Feld bis Spalte 1, Zeile 1. Nach unten: keine "
         "Bewegung. Nach links: keine Bewegung. Nach rechts: Kugel rollt 2 Felder bis Spalte "
         "3, Zeile 2 und löst die Aufgabe. Züge 4. Nicht gelöst."},
        {"solved board", solved,
         "Aufgabe 7, 5 Spalten mal 5 Zeilen. Kugel in Spalte 5, Zeile 5, Ziel in Spalte 5, "
         "Zeile 5. Nach oben: Kugel rollt 4 Felder bis Spalte 5, Zeile 1. Nach unten: keine "
         "Bewegung. Nach links: Kugel rollt 4 Felder bis Spalte 1, Zeile 5. Nach rechts: keine "
         "Bewegung. Züge 0. Gelöst."},
        {"one ball: the leftover second ball is no obstacle", secondIgnored,
         "Aufgabe 7, 5 Spalten mal 5 Zeilen. Kugel in Spalte 1, Zeile 5, Ziel in Spalte 5, "
         "Zeile 5. Nach oben: Kugel rollt 4 Felder bis Spalte 1, Zeile 1. Nach unten: keine "
         "Bewegung. Nach links: keine Bewegung. Nach rechts: Kugel rollt 4 Felder bis Spalte "
         "5, Zeile 5 und löst die Aufgabe. Züge 0. Nicht gelöst."},
        {"two balls in a row", pair,
         "Aufgabe 7, 4 Spalten mal 2 Zeilen. Kugel 1 in Spalte 1, Zeile 1, Kugel 2 in Spalte "
         "3, Zeile 1. Ziele in Spalte 4, Zeile 1 und Spalte 3, Zeile 1. Nach oben: keine "
         "Bewegung. Nach unten: Kugel 1 rollt 1 Feld bis Spalte 1, Zeile 2; Kugel 2 rollt 1 "
         "Feld bis Spalte 3, Zeile 2. Nach links: Kugel 1 bleibt in Spalte 1, Zeile 1; Kugel 2 "
         "rollt 1 Feld bis Spalte 2, Zeile 1. Nach rechts: Kugel 1 rollt 2 Felder bis Spalte 3, "
         "Zeile 1; Kugel 2 rollt 1 Feld bis Spalte 4, Zeile 1 und löst die Aufgabe. Züge 0. "
         "Nicht gelöst."},
        {"two balls in a column against a wall", stacked,
         "Aufgabe 7, 2 Spalten mal 3 Zeilen. Kugel 1 in Spalte 1, Zeile 1, Kugel 2 in Spalte "
         "1, Zeile 2. Ziele in Spalte 2, Zeile 3 und Spalte 2, Zeile 1. Nach oben: keine "
         "Bewegung. Nach unten: keine Bewegung. Nach links: keine Bewegung. Nach rechts: Kugel 1 "
         "rollt 1 Feld bis Spalte "
         "2, Zeile 1; Kugel 2 rollt 1 Feld bis Spalte 2, Zeile 2. Züge 0. Nicht gelöst."},
        {"ball off the board", offBoard,
         "Aufgabe 7, 5 Spalten mal 5 Zeilen. Kugel in Spalte 0, Zeile 0, Ziel in Spalte 1, "
         "Zeile 1. Züge 0. Nicht gelöst."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frontend::boardDescription(c.state, c.state.gameNumber), c.expected) << c.what;
}

TEST(TiltAnnouncement, NamesTheDirectionTheRestingCellsAndTheCountOfATiltThatMoved) {
    GameState one = board(5, 5, {3, 1}, {5, 5});
    one.moveCount = 1;
    GameState two = twoBallBoard(6, 4, {2, 4}, {6, 1}, {1, 1}, {2, 2});
    two.moveCount = 12;
    const struct {
        const GameState& state;
        Direction d;
        bool moved;
        std::string expected;
    } cases[] = {
        {one, Direction::Right, true, "Rechts: Spalte 3, Zeile 1. Züge 1."},
        {two, Direction::Up, true,
         "Oben: Kugel 1 Spalte 2, Zeile 4; Kugel 2 Spalte 6, Zeile 1. Züge 12."},
        // The move label still shows the count before this tilt, so none is named.
        {one, Direction::Down, false, "Unten: keine Bewegung."},
        {two, Direction::Left, false, "Links: keine Bewegung."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frontend::tiltAnnouncement(c.state, c.d, c.moved), c.expected);
}

TEST(StartAnnouncement, NamesThePuzzleHowManyBallsAndWhereTheyStand) {
    EXPECT_EQ(frontend::startAnnouncement(board(5, 5, {1, 1}, {5, 5}), 1),
              "Aufgabe 1, eine Kugel in Spalte 1, Zeile 1.");
    EXPECT_EQ(frontend::startAnnouncement(twoBallBoard(6, 4, {2, 4}, {6, 1}, {1, 1}, {2, 2}), 15),
              "Aufgabe 15, zwei Kugeln: Spalte 2, Zeile 4 und Spalte 6, Zeile 1.");
}

// The game judges every cell of a one-ball roll; a roll over the target solves the puzzle.
TEST(BoardDescription, CountsARollOverTheTargetAsASolveAsTheGameDoes) {
    // Puzzle 14 after its stored solution and a tilt to the left: the ball on (8, 9) rolls
    // right over its target (9, 9) to (10, 9).
    GameState puzzle14;
    puzzle14.puzzleLines = builtInLines();
    game::loadPuzzleAnew(puzzle14, 14);
    for (const char letter : puzzle14.demoMoves + "l")
        game::tilt(puzzle14, *game::directionOf(letter));
    ASSERT_EQ(puzzle14.ball1, (Position{8, 9}));
    GameState tried = puzzle14;
    bool seenSolved = false;
    game::tilt(tried, Direction::Right,
               {[&] { seenSolved = seenSolved || game::isSolved(tried); }, {}});
    ASSERT_TRUE(seenSolved);
    EXPECT_NE(frontend::boardDescription(puzzle14, 14)
                  .find("Nach rechts: Kugel rollt 2 Felder bis Spalte 10, Zeile 9 und löst die "
                        "Aufgabe."),
              std::string::npos)
        << frontend::boardDescription(puzzle14, 14);
}

} // namespace
