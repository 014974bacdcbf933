// drawBoard in the window's board area against the floor that every drawing pays: a new
// white image of the same size.
#include "game/collection.h"
#include "tests/support/fixtures.h"
#include "tests/support/reference_canvas.h"
#include "view/draw_board.h"
#include "view/paint_board.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 657;
constexpr int kHeight = 571;

void newWhiteImage(benchmark::State& st) {
    for (auto _ : st) {
        view::Image img{kWidth, kHeight,
                        std::vector<view::Rgb>(size_t{kWidth} * kHeight, view::rgb(255, 255, 255))};
        benchmark::DoNotOptimize(img.pixels.data());
    }
}

void draw(benchmark::State& st, game::GameState s) {
    for (auto _ : st) {
        view::Image img = view::drawBoard(s, kWidth, kHeight);
        benchmark::DoNotOptimize(img.pixels.data());
    }
}

// The same picture with every line and rectangle sent through QPainter, for comparison:
// the tests' reference.
void drawWithPainter(benchmark::State& st, game::GameState s) {
    for (auto _ : st) {
        ReferenceCanvas canvas(kWidth, kHeight);
        view::paintBoard(canvas, s);
        QImage img = canvas.takeImage();
        benchmark::DoNotOptimize(img.constBits());
    }
}

} // namespace

BENCHMARK(newWhiteImage);
BENCHMARK_CAPTURE(draw, puzzle1_5x5, loaded(collectionOf({kPuzzle1}), 1));
BENCHMARK_CAPTURE(draw, puzzle10_10x10, loaded(collectionOf({kPuzzle10}), 10));
BENCHMARK_CAPTURE(draw, puzzle15_5x5_two_balls, loaded(collectionOf({kPuzzle15}), 15));
BENCHMARK_CAPTURE(draw, walled_20x20, walledBoard(20, 20));
BENCHMARK_CAPTURE(drawWithPainter, puzzle10_10x10, loaded(collectionOf({kPuzzle10}), 10));
BENCHMARK_CAPTURE(drawWithPainter, walled_20x20, walledBoard(20, 20));
