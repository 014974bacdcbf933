// drawBoard: the board's drawing steps on a fresh canvas of the board area's size.

#include "view/draw_board.h"

#include "view/canvas.h"
#include "view/paint_board.h"

namespace view {

Image drawBoard(game::GameState& state, int width, int height) {
    Canvas canvas(width, height);
    paintBoard(canvas, state);
    return canvas.takeImage();
}

} // namespace view
