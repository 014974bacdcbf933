// The picture of the board: frame, walls, targets and balls.

#pragma once

#include "game/state.h"
#include "view/canvas.h"

#include <QImage>

namespace view {

// Composes the picture of the puzzle in play into a new image of width x height pixels;
// stores the cell size in state.cellSize. Never fails: when the area leaves no cell of at
// least one pixel, or the board size lies outside 1 to game::kMaxCells, the image stays
// white (sizes below 1 give a null image).
QImage drawBoard(game::GameState& state, int width, int height);

// The drawing steps of drawBoard on a canvas of the board area's size; stores the cell
// size in state.cellSize.
void paintBoard(Canvas& canvas, game::GameState& state);

} // namespace view
