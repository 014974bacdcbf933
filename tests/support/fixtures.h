// Small collections for the tests, benchmarks and fuzz targets: the fixed blocks of
// puzzles 1, 10 and 15, two blocks on boards that are not square, collections made of blocks, a
// puzzle loaded from them, and a walled board to draw.

#pragma once

#include "game/builtin.h"
#include "game/collection.h"
#include "game/state.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The built-in collection's lines as a list of its own.
inline std::vector<std::string> builtInLines() {
    const auto lines = game::builtInPuzzleLines();
    return {lines.begin(), lines.end()};
}

// The block of puzzle `number` as the built-in collection holds it: header, size, ball
// line(s), east-wall lines row by row, south-wall lines column by column, solution.
inline std::vector<std::string> builtInBlock(int32_t number) {
    game::GameState s;
    s.puzzleLines = builtInLines();
    game::loadPuzzle(s, number);
    const auto header = static_cast<std::ptrdiff_t>(*game::findHeader(s.puzzleLines, number));
    const auto size = static_cast<std::ptrdiff_t>(
        game::BlockLayout{s.columns, s.rows, game::ballLinesOf(number)}.lines());
    return {s.puzzleLines.begin() + header, s.puzzleLines.begin() + header + size};
}

// The blocks of puzzles 1, 10 and 15, which the puzzle tool writes out as they stand.
inline const std::vector<std::string> kPuzzle1 = builtInBlock(1);
inline const std::vector<std::string> kPuzzle10 = builtInBlock(10);
inline const std::vector<std::string> kPuzzle15 = builtInBlock(15);
// The collection's closing line.
inline const std::string kClosingLine = builtInLines().back();

// Two-ball blocks on boards that are not square, with walls: 3 x 6 and 6 x 3.
inline const std::vector<std::string> kNarrowTwoBall = {
    "[15", "3,6", "1,1:3,6", "2,6:1,3", "1", "0", "2", "12", "0", "1", "2", "35", "14"};
inline const std::vector<std::string> kWideTwoBall = {
    "[15", "6,3", "1,1:6,3", "6,1:2,2", "24", "15", "3", "1", "0", "2", "12", "1", "0"};

// A collection made of a count line, the given blocks in order, and the closing line.
inline std::vector<std::string>
collectionOf(std::initializer_list<std::vector<std::string>> blocks) {
    std::vector<std::string> lines{std::to_string(blocks.size())};
    for (const auto& b : blocks)
        lines.insert(lines.end(), b.begin(), b.end());
    lines.push_back(kClosingLine);
    return lines;
}

// A 5 x 5 block with the given ball lines and no inner walls; headed "[1" for one ball,
// "[15" for two, as the loader expects.
inline std::vector<std::string> openBlock(const std::vector<std::string>& ballLines) {
    std::vector<std::string> block{ballLines.size() == 2 ? "[15" : "[1", "5,5"};
    block.insert(block.end(), ballLines.begin(), ballLines.end());
    block.insert(block.end(), 10, "0");
    return block;
}

// Replaces line `index` of `lines`. Moving a string in keeps GCC 12 from a false
// -Wrestrict on assigning a literal to an element.
inline void setLine(std::vector<std::string>& lines, size_t index, std::string text) {
    lines.at(index) = std::move(text);
}

// A board of `columns` x `rows` (at least 2 columns) with two balls and walls on a good
// share of the entries, border entries included; for drawing, not for playing.
inline game::GameState walledBoard(int columns, int rows) {
    game::GameState s;
    s.columns = columns;
    s.rows = rows;
    for (int x = 0; x <= columns; ++x)
        for (int y = 0; y <= rows; ++y) {
            s.eastWalls[x][y] = (x * 7 + y * 3) % 4 == 0;
            s.southWalls[x][y] = (x * 5 + y * 11) % 3 == 0;
        }
    s.ball1 = {1, 1};
    s.target1 = {columns, rows};
    s.twoBalls = true;
    s.ball2 = {2, 1};
    s.target2 = {columns - 1, rows};
    return s;
}

inline game::GameState stateWith(std::vector<std::string> lines) {
    game::GameState s;
    s.puzzleLines = std::move(lines);
    return s;
}

// A fresh state holding `lines` with puzzle `number` loaded from them.
inline game::GameState loaded(std::vector<std::string> lines, int32_t number) {
    game::GameState s = stateWith(std::move(lines));
    game::loadPuzzle(s, number);
    return s;
}
