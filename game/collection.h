// The puzzle collection: finding a puzzle's block and loading it into the game state.

#pragma once

#include "game/state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Puzzles up to this number have one ball line; those above it have two.
inline constexpr int32_t kLastOneBallPuzzle = 14;

// A character of a wall line stands for the entry '0' + v, v from 0 to kMaxCells
// ("0" to "D"): the value of `c`, nullopt for any other character, and the character of v.
inline std::optional<int32_t> wallValueOf(char c) {
    const int32_t v = static_cast<unsigned char>(c) - '0';
    return v >= 0 && v <= kMaxCells ? std::optional<int32_t>(v) : std::nullopt;
}
inline char wallCharOf(int32_t v) {
    return static_cast<char>('0' + v);
}

// Line `index` (0-based) of `lines`; throws GameError
// "Listenindex überschreitet das Maximum (<index>)" past the end.
const std::string& lineAt(const std::vector<std::string>& lines, size_t index);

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
