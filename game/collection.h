// The puzzle collection: finding a puzzle's block and loading it into the game state.

#pragma once

#include "game/state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Puzzles up to this number have one ball line; those above it have two.
inline constexpr int32_t kLastOneBallPuzzle = 14;

// How many ball lines the block of puzzle `number` has.
inline int32_t ballLinesOf(int32_t number) {
    return number > kLastOneBallPuzzle ? 2 : 1;
}

// Where the lines of a block stand, counted from its header line (0): the size line, the
// ball lines, the east-wall lines row by row, the south-wall lines column by column and
// the solution line. The loader reads by it, the puzzle tool checks and writes by it.
struct BlockLayout {
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t balls = 1;

    static constexpr size_t kSize = 1;
    constexpr size_t ball(int32_t b) const { return 2 + static_cast<size_t>(b); } // b from 0
    constexpr size_t eastWalls(int32_t y) const { return ball(balls - 1) + static_cast<size_t>(y); }
    constexpr size_t southWalls(int32_t x) const {
        return eastWalls(rows) + static_cast<size_t>(x);
    }
    constexpr size_t solution() const { return southWalls(columns) + 1; }
    constexpr size_t lines() const { return solution() + 1; } // header and solution line included
};

// The four number texts of a ball line as the loader cuts them: the start before the
// first ":" and the target after it, cut to 25 characters; each split at its first ","
// into x before it and y after it, cut to 20 characters. Without ":" the start is empty;
// a half without "," has an empty x.
struct BallLineTexts {
    std::string_view startX, startY, targetX, targetY;
};
BallLineTexts splitBallLine(std::string_view line);

// Puts the balls back on their start cells, as a demonstration or a replay begins.
inline void ballsToStart(GameState& s) {
    s.ball1 = s.start1;
    s.ball2 = s.start2;
}

// A character of a wall line stands for the entry '0' + v, v from 0 to kMaxCells
// ("0" to "D"): the value of `c`, nullopt for any other character, and the character of v.
inline std::optional<int32_t> wallValueOf(char c) {
    const int32_t v = static_cast<unsigned char>(c) - '0';
    return v >= 0 && v <= kMaxCells ? std::optional<int32_t>(v) : std::nullopt;
}
inline char wallCharOf(int32_t v) {
    return static_cast<char>('0' + v);
}

// Line `index` (0-based) of `lines`; throws GameError with pastTheEnd(index) past the end.
const std::string& lineAt(const std::vector<std::string>& lines, size_t index);
// "Listenindex überschreitet das Maximum (<index>)".
std::string pastTheEnd(size_t index);

// The header line of puzzle `number`: "[" followed by the number in decimal.
std::string headerOf(int32_t number);

// The 0-based index of the first line of `lines` that equals headerOf(number) as a whole
// ("[1" never matches "[14"); nullopt when no line does.
std::optional<size_t> findHeader(const std::vector<std::string>& lines, int32_t number);

// The number of puzzles: line 1 of state.puzzleLines, converted anew on every call.
int32_t puzzleCount(const GameState& state);

// Loads the block headed "[<number>" into the board fields of `state` (size, balls,
// starts, targets, the wall entries the new board uses, demoMoves; twoBalls is set for
// numbers above kLastOneBallPuzzle, never cleared). Returns whether the block has a
// solution line. On failure throws GameError; fields written before the failing step
// keep their new values. A block that breaks the board limits (1 to 20 cells, wall
// characters "0" to "D", balls and targets on the board) is rejected before the
// offending value is stored, so nothing ever lands outside the grids.
bool loadPuzzle(GameState& state, int32_t number);

// Loads as the start command does: clears twoBalls first, so that a one-ball puzzle
// loaded after a two-ball one has one ball, then loadPuzzle. Returns and throws as
// loadPuzzle; twoBalls stays cleared when the load fails before the second ball line.
bool loadPuzzleAnew(GameState& state, int32_t number);

} // namespace game
