// The board's drawing steps, for the canvas and for any surface that takes the same calls.

#pragma once

#include "game/state.h"
#include "view/canvas.h"

#include <algorithm>
#include <cstdint>

namespace view {

namespace board_detail {

inline constexpr Rgb kWhite = rgb(255, 255, 255);
inline constexpr Rgb kSilver = rgb(192, 192, 192);
inline constexpr Rgb kBlack = rgb(0, 0, 0);
inline constexpr Rgb kRed = rgb(255, 0, 0);
inline constexpr Rgb kYellow = rgb(255, 255, 0);

// Where the cells lie in the image.
struct Layout {
    int32_t cell;
    int32_t left;
    int32_t top;
    int32_t cellLeft(int32_t x) const { return left + (x - 1) * cell; }
    int32_t cellRight(int32_t x) const { return left + x * cell; }
    int32_t cellTop(int32_t y) const { return top + (y - 1) * cell; }
    int32_t cellBottom(int32_t y) const { return top + y * cell; }
};

// Draws the circle of cell `at`, inset by `near` from its top-left and by `far` from its
// bottom-right corner.
template <class Surface>
void circle(Surface& surface, const Layout& l, game::Position at, int32_t near, int32_t far) {
    surface.ellipse(l.cellLeft(at.x) + near, l.cellTop(at.y) + near, l.cellRight(at.x) - far,
                    l.cellBottom(at.y) - far);
}

} // namespace board_detail

// The drawing steps of drawBoard on a surface of the board area's size, with the calls of
// Canvas; stores the cell size in state.cellSize. A template so that the tests can send
// the very same calls to their QPainter reference.
template <class Surface> void paintBoard(Surface& surface, game::GameState& state) {
    using namespace board_detail;
    const int32_t columns = state.columns, rows = state.rows;
    if (columns < 1 || columns > game::kMaxCells || rows < 1 || rows > game::kMaxCells) {
        state.cellSize = 0; // nothing to place, and the wall grids hold no such board
        return;
    }
    const int32_t width = surface.width(), height = surface.height();
    const int32_t cell = std::min((height - 60) / (rows + 1), (width - 60) / (columns + 1));
    state.cellSize = cell;
    if (cell < 1)
        return;
    const Layout l{cell, (width - columns * cell) / 2, (height - rows * cell) / 2};

    surface.setBrushColor(kWhite);
    surface.setPenColor(kSilver);
    surface.setPenWidth(1);
    for (int32_t x = 1; x <= columns; ++x)
        for (int32_t y = 1; y <= rows; ++y)
            surface.rectangle(l.cellLeft(x), l.cellTop(y), l.cellRight(x) + 1, l.cellBottom(y) + 1);

    surface.setPenColor(kBlack);
    surface.setPenWidth(4);
    for (int32_t x = 1; x <= columns; ++x)
        for (int32_t y = 1; y <= rows; ++y)
            if (state.eastWalls[x][y] > 0) {
                surface.moveTo(l.cellRight(x), l.cellTop(y));
                surface.lineTo(l.cellRight(x), l.cellBottom(y));
            }

    surface.setBrushStyle(BrushStyle::Clear);
    surface.rectangle(l.left, l.top, l.cellRight(columns) + 2, l.cellBottom(rows) + 2);

    for (int32_t y = 1; y <= rows; ++y)
        for (int32_t x = 1; x <= columns; ++x)
            if (state.southWalls[x][y] > 0) {
                surface.moveTo(l.cellLeft(x), l.cellBottom(y));
                surface.lineTo(l.cellRight(x), l.cellBottom(y));
            }

    surface.setPenWidth(2);
    surface.setPenColor(kRed);
    surface.setBrushColor(kYellow); // solid again after the clear frame
    circle(surface, l, state.target1, 6, 5);
    if (state.twoBalls)
        circle(surface, l, state.target2, 6, 5);

    surface.setPenWidth(1);
    surface.setBrushColor(kRed);
    circle(surface, l, state.ball1, 10, 9);
    if (state.twoBalls)
        circle(surface, l, state.ball2, 10, 9);
}

} // namespace view
