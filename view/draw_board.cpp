// The board's drawing steps on the canvas.

#include "view/draw_board.h"

#include <algorithm>
#include <cstdint>

namespace view {

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);

// Where the cells lie in the image. Wide, so that no cell position can overflow; the
// canvas gets every coordinate through px().
struct Layout {
    int64_t cell;
    int64_t left;
    int64_t top;
    int64_t cellLeft(int64_t x) const { return left + (x - 1) * cell; }
    int64_t cellRight(int64_t x) const { return left + x * cell; }
    int64_t cellTop(int64_t y) const { return top + (y - 1) * cell; }
    int64_t cellBottom(int64_t y) const { return top + y * cell; }
};

// A coordinate for the canvas, clamped to +-2^24, far beyond any board area.
int px(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, -(1 << 24), 1 << 24));
}

// Draws the circle of cell `at`, inset by `near` from its top-left and by `far` from its
// bottom-right corner.
void circle(Canvas& canvas, const Layout& l, game::Position at, int32_t near, int32_t far) {
    canvas.ellipse(px(l.cellLeft(at.x) + near), px(l.cellTop(at.y) + near),
                   px(l.cellRight(at.x) - far), px(l.cellBottom(at.y) - far));
}

} // namespace

void paintBoard(Canvas& canvas, game::GameState& state) {
    const int64_t columns = state.columns, rows = state.rows;
    const bool boardFits =
        columns >= 1 && columns <= game::kMaxCells && rows >= 1 && rows <= game::kMaxCells;
    if (!boardFits) {
        state.cellSize = 0; // nothing to place, and the wall grids hold no such board
        return;
    }
    // Computed wide so that no area size can overflow; both results fit 32 bits.
    const int64_t width = canvas.width(), height = canvas.height();
    const auto cell =
        static_cast<int32_t>(std::min((height - 60) / (rows + 1), (width - 60) / (columns + 1)));
    state.cellSize = cell;
    if (cell < 1)
        return;
    const Layout l{cell, (width - columns * cell) / 2, (height - rows * cell) / 2};

    canvas.setBrushColor(kWhite);
    canvas.setPenColor(kSilver);
    canvas.setPenWidth(1);
    for (int32_t x = 1; x <= state.columns; ++x)
        for (int32_t y = 1; y <= state.rows; ++y)
            canvas.rectangle(px(l.cellLeft(x)), px(l.cellTop(y)), px(l.cellRight(x) + 1),
                             px(l.cellBottom(y) + 1));

    canvas.setPenColor(kBlack);
    canvas.setPenWidth(4);
    for (int32_t x = 1; x <= state.columns; ++x)
        for (int32_t y = 1; y <= state.rows; ++y)
            if (state.eastWalls[x][y] > 0) {
                canvas.moveTo(px(l.cellRight(x)), px(l.cellTop(y)));
                canvas.lineTo(px(l.cellRight(x)), px(l.cellBottom(y)));
            }

    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.rectangle(px(l.left), px(l.top), px(l.cellRight(columns) + 2),
                     px(l.cellBottom(rows) + 2));

    for (int32_t y = 1; y <= state.rows; ++y)
        for (int32_t x = 1; x <= state.columns; ++x)
            if (state.southWalls[x][y] > 0) {
                canvas.moveTo(px(l.cellLeft(x)), px(l.cellBottom(y)));
                canvas.lineTo(px(l.cellRight(x)), px(l.cellBottom(y)));
            }

    canvas.setPenWidth(2);
    canvas.setPenColor(kRed);
    canvas.setBrushColor(kYellow); // solid again after the clear frame
    circle(canvas, l, state.target1, 6, 5);
    if (state.twoBalls)
        circle(canvas, l, state.target2, 6, 5);

    canvas.setPenWidth(1);
    canvas.setBrushColor(kRed);
    circle(canvas, l, state.ball1, 10, 9);
    if (state.twoBalls)
        circle(canvas, l, state.ball2, 10, 9);
}

QImage drawBoard(game::GameState& state, int width, int height) {
    Canvas canvas(width, height);
    paintBoard(canvas, state);
    return canvas.takeImage();
}

} // namespace view
