/*
 * Checks how a tilt rolls the balls, when it refreshes and pauses, and when a position counts as
 * solved. Most tests load a board into a GameState and tilt it through a Recorder, whose hooks
 * store a frame at each refresh and count the pauses. One ball gives a frame for each cell it
 * enters; two balls give one frame, at rest. tiltOnSide, which works on separate positions, is
 * then held against tilt over the whole collection, and the solve test and direction letters are
 * checked on their own.
 */
#include "game/collection.h"
#include "game/rules.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

using game::Direction;
using game::GameState;
using game::Position;

namespace {

// A copy of what one refresh sees. The positions are held by value because the balls roll on
// afterwards, and solved is worked out at that moment for the same reason.
struct Frame {
    Position ball1, ball2;
    bool solved;
    int pausesBefore; // pauses made before this refresh
};

// Records what every refresh would show; counts the pauses.
struct Recorder {
    // A reference, so the frames follow the state under test; that state must outlive the
    // recorder.
    GameState& s;
    std::vector<Frame> frames;
    int pauses = 0;

    // The hooks capture this and write into the recorder, so they must not be used after it is
    // gone.
    game::TiltHooks hooks() {
        return {[this] {
                    frames.push_back({s.ball1, s.ball2, game::isSolved(s), pauses});
                },
                [this] { ++pauses; }};
    }
    // The optional is dereferenced unchecked, so the letter has to be one that directionOf knows.
    void tilt(char letter) { game::tilt(s, *game::directionOf(letter), hooks()); }
};

TEST(Tilt, PuzzleOneRollsCellByCellAlongItsSolution) {
    // Puzzle 10 first: its larger walls must not matter on the 5 x 5 board.
    GameState s = loaded(collectionOf({kPuzzle10, kPuzzle1}), 10);
    game::loadPuzzle(s, 1);
    s.moveCount = 0;
    Recorder rec{s, {}};
    const Position rests[] = {{3, 1}, {3, 3}, {5, 3}, {5, 1}, {4, 1}, {4, 5}, {5, 5}};
    // One refresh for each cell entered: from (5, 1) the fifth tilt moves left by a single cell to
    // (4, 1), because of the wall east of (3, 1), and the sixth rolls four cells down to (4, 5).
    // The sum is 14.
    const size_t refreshes[] = {2, 2, 2, 2, 1, 4, 1};
    size_t before = 0;
    for (size_t i = 0; i < 7; ++i) {
        rec.tilt("rdruldr"[i]);
        EXPECT_EQ(s.ball1, rests[i]) << "after tilt " << i + 1;
        EXPECT_EQ(rec.frames.size() - before, refreshes[i]) << "tilt " << i + 1;
        EXPECT_EQ(rec.frames.back().ball1, s.ball1) << "the last frame shows the resting cell";
        before = rec.frames.size();
    }
    ASSERT_EQ(rec.frames.size(), 14u);
    EXPECT_EQ(rec.pauses, 14);
    // Frame i must find exactly i pauses behind it. A pause made before its refresh would shift
    // each number up by one.
    for (size_t i = 0; i < 14; ++i)
        EXPECT_EQ(rec.frames[i].pausesBefore, static_cast<int>(i)) << "refresh, then pause";
    for (size_t i = 0; i < 13; ++i)
        EXPECT_FALSE(rec.frames[i].solved) << "frame " << i + 1;
    EXPECT_TRUE(rec.frames[13].solved);
    EXPECT_EQ(s.moveCount, 7);
}

TEST(Tilt, CountsATiltThatMovesNothingWithoutAFrame) {
    struct Case {
        const char* name;
        std::vector<std::string> block;
        int number;
        const char* letters;
    };
    // The follower may not enter the leader's cell even when the leader cannot move. In puzzle 15
    // ball 2 at (2, 1) is held by the wall on its east side, so ball 1 at (1, 1) stays too.
    const Case cases[] = {
        {"one ball in the top-left corner", kPuzzle1, 1, "ul"},
        {"two balls: ball 1 leads at the edge, ball 2 may not enter its cell", kPuzzle15, 15, "l"},
        {"two balls: ball 2 leads against a wall, ball 1 may not enter its cell", kPuzzle15, 15,
         "r"},
    };
    for (const auto& c : cases) {
        GameState s = loaded(collectionOf({c.block}), c.number);
        const GameState before = s;
        Recorder rec{s, {}};
        for (const char* l = c.letters; *l; ++l)
            rec.tilt(*l);
        // Each letter counts as a move although nothing rolls: "ul" gives 2.
        EXPECT_EQ(s.moveCount, static_cast<int>(strlen(c.letters))) << c.name;
        EXPECT_TRUE(rec.frames.empty()) << c.name;
        EXPECT_EQ(rec.pauses, 0) << c.name;
        EXPECT_EQ(s.ball1, before.ball1) << c.name;
        EXPECT_EQ(s.ball2, before.ball2) << c.name;
    }
}

TEST(Tilt, PuzzleFifteenFollowerStopsBehindTheLeader) {
    GameState s = loaded(collectionOf({kPuzzle15}), 15);
    Recorder rec{s, {}};
    // Seven tilts bring both balls into row 4 with a gap between them, and the last two letters of
    // the stored solution are then checked singly.
    for (const char l : std::string("drdrul"))
        rec.tilt(l);
    rec.tilt('d');
    ASSERT_EQ(s.ball1, (Position{3, 4}));
    ASSERT_EQ(s.ball2, (Position{1, 4}));
    const size_t before = rec.frames.size();
    rec.tilt('r');
    // Ball 1 leads from (3, 4) to the edge at (5, 4); ball 2 rolls from (1, 4) and stops one cell
    // short, at (4, 4).
    EXPECT_EQ(s.ball1, (Position{5, 4}));
    EXPECT_EQ(s.ball2, (Position{4, 4}));
    EXPECT_EQ(rec.frames.size() - before, 1u) << "two balls are shown once, at rest";
    rec.tilt('d');
    EXPECT_EQ(s.ball1, (Position{5, 5}));
    EXPECT_EQ(s.ball2, (Position{4, 5}));
    // Each of the nine tilts moves a ball and so adds one frame; a frame for each cell would give
    // more.
    EXPECT_EQ(rec.frames.size(), 9u);
    EXPECT_EQ(rec.pauses, 9);
    for (size_t i = 0; i < rec.frames.size(); ++i)
        EXPECT_EQ(rec.frames[i].pausesBefore, static_cast<int>(i)) << "refresh, then pause";
    for (size_t i = 0; i < 8; ++i)
        EXPECT_FALSE(rec.frames[i].solved) << "frame " << i + 1;
    EXPECT_TRUE(rec.frames.back().solved);
    EXPECT_EQ(s.moveCount, 9);
}

TEST(Tilt, TwoBallsRollIndependentlyAcrossTheLineOfTheTilt) {
    struct Case {
        const char* ball1;
        const char* ball2;
        char letter;
        Position rest1, rest2;
    };
    // Balls in different rows or columns along the tilt do not block each other. In a shared one,
    // the ball farther along leads: tilted right, ball 1 goes from (4, 2) to (5, 2) and ball 2
    // from (1, 2) to (4, 2).
    const Case cases[] = {
        {"1,5:5,5", "3,5:4,5", 'u', {1, 1}, {3, 1}}, // one row tilted up
        {"2,1:5,5", "2,4:4,5", 'l', {1, 1}, {1, 4}}, // one column tilted left
        {"1,1:5,5", "1,3:4,5", 'd', {1, 4}, {1, 5}}, // one column tilted down: ball 2 leads
        {"4,2:5,5", "1,2:4,5", 'r', {5, 2}, {4, 2}}, // one row tilted right: ball 1 leads
        // A block may put both balls on one cell: ball 1 leads in every direction, ball 2
        // stops behind it, and against an edge neither moves.
        {"1,1:5,5", "1,1:4,5", 'r', {5, 1}, {4, 1}},
        {"1,1:5,5", "1,1:4,5", 'u', {1, 1}, {1, 1}},
        {"3,2:5,5", "3,2:4,5", 'u', {3, 1}, {3, 2}},
        {"3,2:5,5", "3,2:4,5", 'd', {3, 5}, {3, 4}},
        {"3,2:5,5", "3,2:4,5", 'l', {1, 2}, {2, 2}},
        {"3,2:5,5", "3,2:4,5", 'r', {5, 2}, {4, 2}},
    };
    for (const auto& c : cases) {
        GameState s = loaded(collectionOf({openBlock({c.ball1, c.ball2})}), 15);
        game::tilt(s, *game::directionOf(c.letter));
        EXPECT_EQ(s.ball1, c.rest1) << c.ball1 << " " << c.ball2 << " " << c.letter;
        EXPECT_EQ(s.ball2, c.rest2) << c.ball1 << " " << c.ball2 << " " << c.letter;
    }
}

TEST(Tilt, ARollOverTheTargetIsSolvedOnlyWhileOnIt) {
    // One ball on an open 5 x 5 board, target at (3, 1) in its path.
    GameState s = loaded(collectionOf({openBlock({"1,1:3,1"})}), 1);
    Recorder rec{s, {}};
    rec.tilt('r');
    // The ball enters x = 2, 3, 4 and 5, so the target at x = 3 is met in the second frame alone.
    ASSERT_EQ(rec.frames.size(), 4u);
    EXPECT_FALSE(rec.frames[0].solved);
    EXPECT_TRUE(rec.frames[1].solved);
    EXPECT_EQ(rec.frames[1].ball1, (Position{3, 1}));
    EXPECT_FALSE(rec.frames[2].solved);
    EXPECT_FALSE(rec.frames[3].solved);
}

// A tilt tried on the side moves the balls as tilt does and sees a solve where one of
// tilt's refreshes would, a roll over the target included: on every board of the
// collection, from every placement of its balls, in all four directions.
TEST(TiltOnSide, AgreesWithTiltAndItsRefreshes) {
    for (int32_t n = 1; n <= 42; ++n) {
        GameState board = loaded(builtInLines(), n);
        board.puzzleLines.clear(); // copied for every tilt below
        std::vector<Position> cells;
        for (int32_t y = 1; y <= board.rows; ++y)
            for (int32_t x = 1; x <= board.columns; ++x)
                cells.push_back({x, y});
        // A one-ball board gets a single default position for ball 2, so the loop below runs once
        // for each cell. A two-ball board pairs all cells with all cells, equal ones included: 25
        // x 25 placements on a 5 x 5 board.
        const std::vector<Position> seconds = board.twoBalls ? cells : std::vector<Position>{{}};
        for (const Position a : cells)
            for (const Position b : seconds)
                for (const game::Direction d : game::kDirections) {
                    GameState tilted = board;
                    tilted.ball1 = a;
                    tilted.ball2 = b;
                    bool solved = false;
                    int frames = 0;
                    game::tilt(tilted, d,
                               {[&] {
                                    ++frames;
                                    // The flag keeps a solve seen at an earlier refresh, since a
                                    // ball may roll over the target and come to rest elsewhere.
                                    solved = solved || game::isSolved(tilted);
                                },
                                {}});
                    // tiltOnSide moves these two copies, while board stays as it is for the next
                    // placement.
                    Position ball1 = a, ball2 = b;
                    const game::SideTilt side = game::tiltOnSide(board, ball1, ball2, d);
                    // A tilt refreshes only when something moved, so a frame count above zero
                    // stands for moved. The assertions end the test at the first difference
                    // instead of reporting thousands.
                    ASSERT_EQ(side.moved, frames > 0) << n;
                    ASSERT_EQ(side.solved, solved) << n;
                    ASSERT_EQ(ball1, tilted.ball1) << n;
                    ASSERT_EQ(ball2, tilted.ball2) << n;
                }
    }
}

TEST(IsSolved, AcceptsEitherBallOnEitherTargetAndIgnoresAStaleSecondBall) {
    GameState s;
    s.target1 = {5, 5};
    s.target2 = {4, 5};
    s.twoBalls = true;
    s.ball1 = {4, 5};
    // Ball 1 is on target 2 and ball 2 on target 1; the pairing does not matter as long as both
    // targets are covered.
    s.ball2 = {5, 5};
    EXPECT_TRUE(game::isSolved(s)) << "crossed assignment";
    s.ball2 = {3, 5};
    EXPECT_FALSE(game::isSolved(s));
    s.twoBalls = false;
    s.ball1 = {5, 5};
    EXPECT_TRUE(game::isSolved(s)) << "ball 2 is ignored without twoBalls";
    s.ball1 = {4, 5};
    EXPECT_FALSE(game::isSolved(s)) << "target 2 is ignored without twoBalls";
}

TEST(Directions, LettersRoundTrip) {
    for (const Direction d : game::kDirections)
        EXPECT_EQ(game::directionOf(game::letterOf(d)), d);
    // Directions have lower-case letters only; an upper-case or unknown one yields an empty
    // optional.
    EXPECT_FALSE(game::directionOf('U'));
    EXPECT_FALSE(game::directionOf('x'));
}

} // namespace
