// What the built-in collection must hold: sizes, balls and lengths of its 42 puzzles.

#pragma once

#include "game/state.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// What the built-in collection must hold for one puzzle.
struct PuzzleEntry {
    int32_t number = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<std::string> ballLines; // "bx,by:tx,ty", one per ball
    int32_t length = 0;                 // letters of the stored solution
    int32_t headerLine = 0;             // 1-based line of "[number"
    std::string solution;               // the stored solution when it is prescribed, else empty
    std::vector<game::Position> ends;   // where the balls rest after it, when prescribed
    std::vector<std::string> block;     // the whole block when it stands fixed, else empty
};

inline constexpr int32_t kPuzzles = 42;
inline constexpr int32_t kCollectionLines = 706;
inline constexpr const char* kClosingLine = "[#";

// Puzzles 1 to kPuzzles in order.
const std::vector<PuzzleEntry>& collectionTable();

} // namespace tools
