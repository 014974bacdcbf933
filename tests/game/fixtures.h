#pragma once

#include "game/state.h"

#include <string>
#include <vector>

// The blocks of puzzles 1, 10 and 15 as the built-in collection holds them: header, size,
// ball line(s), east-wall lines row by row, south-wall lines column by column, solution.
// clang-format off
inline const std::vector<std::string> kPuzzle1 = {
    "[1", "5,5", "1,1:5,5",
    "3", "0", "1", "0", "3",
    "0", "14", "3", "0", "4",
    "rdruldr"};

inline const std::vector<std::string> kPuzzle10 = {
    "[10", "10,10", "1,1:10,10",
    "179", "2", "47", "37", "49", "59", "37", "36", "7", "259",
    "358", "6", "4579", "37", "0", "18", "357", "369", "5", "278",
    "druldldrdrdrululdldrurdruldrdldrd"};

inline const std::vector<std::string> kPuzzle15 = {
    "[15", "5,5", "1,1:5,5", "2,1:4,5",
    "23", "3", "0", "0", "12",
    "124", "23", "4", "3", "2",
    "drdruldrd"};
// clang-format on

// A collection made of a count line, the given blocks in order, and the closing line.
inline std::vector<std::string>
collectionOf(std::initializer_list<std::vector<std::string>> blocks) {
    std::vector<std::string> lines{std::to_string(blocks.size())};
    for (const auto& b : blocks)
        lines.insert(lines.end(), b.begin(), b.end());
    lines.push_back("[#");
    return lines;
}

inline game::GameState stateWith(std::vector<std::string> lines) {
    game::GameState s;
    s.puzzleLines = std::move(lines);
    return s;
}
