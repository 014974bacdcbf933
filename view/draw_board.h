// The picture of the board: frame, walls, targets and balls.

#pragma once

#include "game/state.h"
#include "view/image.h"

namespace view {

// Composes the picture of the puzzle in play into a new image of width x height pixels;
// stores the cell size in state.cellSize. The window's board area is 657 x 571; areas up
// to 2^15 pixels a side are drawn alike. Never fails: when the area leaves no cell of at
// least one pixel, or the board size lies outside 1 to game::kMaxCells, the image stays
// white (sizes below 1 give an empty image).
Image drawBoard(game::GameState& state, int width, int height);

} // namespace view
