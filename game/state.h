// The game state: board size, walls, balls, targets, counters and the collection.

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// A cell: x is the column (1 = leftmost), y the row (1 = top).
struct Position {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

// Largest board edge in cells; the wall grids hold indices 0 to kMaxCells.
inline constexpr int32_t kMaxCells = 20;
inline constexpr int32_t kGridSize = kMaxCells + 1;

// Indexed [x][y]; every entry is 0 (open) or 1 (wall).
using WallGrid = std::array<std::array<int32_t, kGridSize>, kGridSize>;

// The one record of the puzzle in play. Plain data: the loader, the tilts, the
// drawing and the window read and write its fields directly.
struct GameState {
    int32_t columns = 0; // board width in cells, 1 to 20 once loaded
    int32_t rows = 0;    // board height in cells, 1 to 20 once loaded
    Position ball1;
    Position target1;
    Position ball2;   // meaningful only while twoBalls is set
    Position target2; // meaningful only while twoBalls is set
    int32_t gameNumber = 0;
    int32_t demoStep = 0; // 1-based position in demoMoves of the next demonstration move
    Position start1;
    Position start2;
    int32_t moveCount = 0; // tilts since the start or the last demonstration start
    bool twoBalls = false;
    std::string demoMoves; // stored solution: letters u, d, l, r; empty when there is none
    // eastWalls[x][y]: wall east of (x, y); x = 0 is the west border of row y.
    WallGrid eastWalls{};
    // southWalls[x][y]: wall south of (x, y); y = 0 is the north border of column x.
    WallGrid southWalls{};
    std::vector<std::string> puzzleLines; // working copy of the collection
    int32_t cellSize = 0;                 // pixels, set by every drawing of the board
};

} // namespace game
