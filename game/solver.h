// Breadth-first search over ball placements: shortest solutions and their count.

#pragma once

#include "game/rules.h"
#include "game/state.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

// Counts of shortest solutions stop growing here.
inline constexpr uint64_t kCountLimit = std::numeric_limits<uint64_t>::max();

struct Solution {
    int32_t length = -1; // tilts of a shortest solution; -1 when the puzzle cannot be solved
    // The first shortest solution in the order of shortestSolutions(), in the letters
    // u, d, l, r; empty when there is none.
    std::string moves;
    uint64_t count = 0; // distinct shortest solutions, saturating at kCountLimit
    size_t reached = 0; // placements the search reached, the start included: its work
};

// How many placements a board of `columns` x `rows` has: its cells, or with two balls
// their square.
inline int32_t placementCount(int32_t columns, int32_t rows, bool twoBalls) {
    const int32_t cells = columns * rows;
    return twoBalls ? cells * cells : cells;
}
// The most tilts a shortest solution can have on such a board. Before each of its tilts
// the balls rest on a placement they never rested on before, and on none that is solved,
// or an earlier tilt would have solved: so there are fewer tilts than placements by the
// solved ones, the target cell with one ball, the two targets in either assignment with
// two (one placement when both targets are one cell).
inline int32_t longestShortest(int32_t columns, int32_t rows, bool twoBalls,
                               bool sharedTarget = false) {
    return placementCount(columns, rows, twoBalls) - (twoBalls && !sharedTarget ? 2 : 1);
}
inline constexpr int32_t kMaxPlacements = kMaxCells * kMaxCells * kMaxCells * kMaxCells;

// How the search and its users number the placements of the ball(s) on a board: the cell
// index (y - 1) * columns + (x - 1) of ball 1, with two balls times columns * rows plus
// the cell index of ball 2. Both balls on one cell is a placement too: the loader accepts
// such a start, and the tilt moves the leader off it.
inline int32_t cellIndex(const GameState& board, Position p) {
    return (p.y - 1) * board.columns + (p.x - 1);
}
inline int32_t placementOf(const GameState& board, Position ball1, Position ball2) {
    return board.twoBalls
               ? cellIndex(board, ball1) * board.columns * board.rows + cellIndex(board, ball2)
               : cellIndex(board, ball1);
}
// The cell of index `cell`, the cell indices of a placement's balls (ball 2 on 0 with one
// ball), and their cells (ball 2 at (0, 0) with one ball): the inverse of cellIndex and
// placementOf.
inline Position cellAt(const GameState& board, int32_t cell) {
    return {cell % board.columns + 1, cell / board.columns + 1};
}
inline std::pair<int32_t, int32_t> cellsOf(const GameState& board, int32_t placement) {
    if (!board.twoBalls)
        return {placement, 0};
    const int32_t cells = board.columns * board.rows;
    return {placement / cells, placement % cells};
}
// The placement of the start cells.
inline int32_t startPlacement(const GameState& board) {
    return placementOf(board, board.start1, board.start2);
}

// Where tilts leave the balls on one board: a lone ball's resting cell from every cell in
// every direction, worked out by rollOne, and for two balls rollTwoOver on those; isSolved
// judges. Taking a new board works out again only the rows and columns whose walls differ
// from the board taken before.
class TiltSpace {
  public:
    struct Tilt {
        int32_t next = -1;   // the placement at rest afterwards; -1 when nothing moved
        bool solved = false; // whether a refresh of this tilt saw the puzzle solved
    };

    // A lone ball's rest (or, with one ball, whether it passes the target) that the last
    // take() changed.
    struct Change {
        int32_t cell = 0;
        size_t direction = 0; // index into kDirections
    };

    // Takes the board fields, targets and twoBalls of `board`.
    void take(const GameState& board);
    // What the last take() changed; every rest after one of another size, kind or targets.
    // A tilt of a placement can change only where one of its balls' rests did.
    const std::vector<Change>& changes() const { return changes_; }
    int32_t cells() const { return cells_; }
    int32_t placements() const {
        return placementCount(board_.columns, board_.rows, board_.twoBalls);
    }
    bool twoBalls() const { return board_.twoBalls; }

    // The tilt of the balls on cell indices `first` and `second` (0 with one ball).
    Tilt tilt(int32_t first, int32_t second, Direction d) {
        const auto at = [d](int32_t cell) { return static_cast<size_t>(cell) * 4 + order(d); };
        if (!board_.twoBalls) {
            const int32_t rest = rest_[at(first)];
            return {rest == first ? -1 : rest, passes_[at(first)] != 0};
        }
        board_.ball1 = cellAt_[static_cast<size_t>(first)];
        board_.ball2 = cellAt_[static_cast<size_t>(second)];
        const bool moved = rollTwoOver(board_.ball1, board_.ball2, d, [&](Position p) {
            return cellAt_[static_cast<size_t>(rest_[at(cellIndex(board_, p))])];
        });
        if (!moved)
            return {};
        return {placementOf(board_, board_.ball1, board_.ball2), isSolved(board_)};
    }
    // The same for a placement number.
    Tilt tilt(int32_t placement, Direction d) {
        const auto [first, second] = cellsOf(board_, placement);
        return tilt(first, second, d);
    }

  private:
    static size_t order(Direction d) { return static_cast<size_t>(d); }
    void restLine(bool row, int32_t line, bool fresh);

    bool taken_ = false;
    GameState board_; // the board taken; its balls are scratch for rollOne and isSolved
    int32_t cells_ = 0;
    std::vector<Position> cellAt_; // cellAt of every cell index: a lookup saves two divisions
    std::vector<int32_t> rest_;    // [cell * 4 + direction]: a lone ball's resting cell
    std::vector<uint8_t> passes_;  // one ball: whether that roll saw the puzzle solved
    std::vector<Change> changes_;
};

// Memory for searches, kept between them: the arrays grow to the largest board searched,
// and each search clears only the entries the one before it touched. Also keeps the
// TiltSpace of the last board, so that a board that differs by a few walls costs only
// those lines. Searches of the same workspace give the same results as fresh ones.
class Workspace {
  public:
    Workspace();
    ~Workspace();

  private:
    friend struct SearchAccess;
    struct Memory;
    std::unique_ptr<Memory> memory_;
};

// Breadth-first search from start1 (and start2) of `puzzle` with the rolling rules of
// tilt. A sequence of tilts solves when its last tilt makes isSolved true at one of its
// refreshes and no earlier tilt did: with one ball a roll over the target counts, with
// two balls only the resting cells count, in either assignment to the targets. A tilt
// that moves nothing is never part of a solution. Reads only the board fields, starts,
// targets and twoBalls; the puzzle must be loaded (balls and targets on the board).
// A puzzle that starts solved has the empty solution, length 0, count 1.
Solution solve(const GameState& puzzle, Workspace& workspace);
Solution solve(const GameState& puzzle);

// The shortest solutions of `puzzle` as solve() defines them, at most `limit` of them,
// in the order u, d, l, r of their first differing tilt.
std::vector<std::string> shortestSolutions(const GameState& puzzle, size_t limit,
                                           Workspace& workspace);
std::vector<std::string> shortestSolutions(const GameState& puzzle, size_t limit);

// The placements reachable from the start cells by tilts that move something, the start
// first and the rest in the order a breadth-first walk finds them, going on past solved
// placements as the board allows; each followed by where its four tilts go.
struct Reachable {
    std::vector<int32_t> placements;
    std::vector<int32_t> next; // [i * 4 + k]: TiltSpace::tilt(placements[i], kDirections[k])
};
// On the board `tilts` last took, which must be that of `puzzle`.
Reachable reachable(const GameState& puzzle, TiltSpace& tilts);

} // namespace game
