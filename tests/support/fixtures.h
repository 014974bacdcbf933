// Small collections for the tests, benchmarks and fuzz targets: the fixed blocks of
// puzzles 1, 10 and 15, collections made of blocks, and a puzzle loaded from them.

#pragma once

#include "game/builtin.h"
#include "game/collection.h"
#include "game/state.h"
#include "tools/table.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The blocks of puzzles 1, 10 and 15 as the built-in collection holds them: header, size,
// ball line(s), east-wall lines row by row, south-wall lines column by column, solution.
// Their one home is the tool's table, which writes them out as they stand.
inline const std::vector<std::string>& kPuzzle1 = tools::collectionTable()[0].block;
inline const std::vector<std::string>& kPuzzle10 = tools::collectionTable()[9].block;
inline const std::vector<std::string>& kPuzzle15 = tools::collectionTable()[14].block;

// A collection made of a count line, the given blocks in order, and the closing line.
inline std::vector<std::string>
collectionOf(std::initializer_list<std::vector<std::string>> blocks) {
    std::vector<std::string> lines{std::to_string(blocks.size())};
    for (const auto& b : blocks)
        lines.insert(lines.end(), b.begin(), b.end());
    lines.push_back(tools::kClosingLine);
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

// The built-in collection's lines as a list of its own.
inline std::vector<std::string> builtInLines() {
    const auto lines = game::builtInPuzzleLines();
    return {lines.begin(), lines.end()};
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
