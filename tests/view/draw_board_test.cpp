/*
 * Checks the board drawing pixel by pixel: each test builds a game state, lets view::drawBoard
 * turn it into a picture and compares colours, counts or bounds with expected values. Drawing also
 * stores the cell size in the state, so the states are not const and the size is read only after
 * the call. One test paints the same state through QPainter and wants an identical picture, and
 * the last compares with picture files, writing the drawn picture and a difference picture for
 * inspection when they disagree.
 */
#include "game/collection.h"
#include "tests/support/fixtures.h"
#include "tests/support/reference_canvas.h"
#include "tests/view/pixels.h"
#include "view/draw_board.h"
#include "view/paint_board.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

using game::GameState;

namespace {

// On square boards the smaller height decides the cell size. Both numbers are odd, so centring a
// board of even size leaves half a pixel, which is dropped: (657 - 425) / 2 = 116 and (571 - 425)
// / 2 = 73.
constexpr int kWidth = 657; // the board area of the window
constexpr int kHeight = 571;

// 5 x 5, a ball resting on its target in (5, 5), walls east and south of (1, 1) only.
GameState cornerWalls() {
    // The last argument is the puzzle's number, matching "[1" in the record, and not a position in
    // the list; other tests load number 15 from the front of a list.
    return loaded(
        collectionOf({{"[1", "5,5", "5,5:5,5", "1", "0", "0", "0", "0", "1", "0", "0", "0", "0"}}),
        1);
}

struct Pixel {
    int x, y;
    QRgb colour;
    // Only shown when the check fails. The pointer is not owned, so it has to outlive the check,
    // as string literals do.
    const char* what;
};

// Uses EXPECT, so one wrong pixel does not hide the others and a shifted edge shows up as a group
// of failures. Every coordinate must lie inside the image, because QImage::pixel gives no
// meaningful colour outside it.
void expectPixels(const QImage& img, std::initializer_list<Pixel> pixels) {
    for (const Pixel& p : pixels)
        EXPECT_EQ(img.pixel(p.x, p.y), p.colour) << p.what << " at (" << p.x << ", " << p.y << ")";
}

// 5 x 5 in the window's area: cellSize 85, board from (116, 73); the frame is the box
// (116, 73, 543, 500), cell (5, 5) holds the target (462, 419, 536, 493) and the ball
// (466, 423, 532, 489).
TEST(DrawBoard, FiveByFiveInTheWindowArea) {
    GameState s = cornerWalls();
    const QImage img = toQImage(view::drawBoard(s, kWidth, kHeight));
    // Stops the test on a wrong size, since the coordinates below reach the last pixel, (656,
    // 570).
    ASSERT_EQ(img.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(s.cellSize, 85);
    // The samples mostly come in neighbouring pairs on both sides of an edge, so a shift by one
    // pixel fails. Grid line n lies at 116 + 85n across and 73 + 85n down: the line after column 2
    // is at x = 286. Walls are 4 pixels thick, from 2 before their line to 1 after it, so the east
    // wall of (1, 1), on x = 201, covers 199 to 202.
    expectPixels(img,
                 {
                     {286, 200, kSilver, "line shared by cells (2, 2) and (3, 2)"},
                     {285, 200, kWhite, "inside cell (2, 2)"},
                     {287, 200, kWhite, "inside cell (3, 2)"},
                     {328, 243, kSilver, "line shared by cells (3, 2) and (3, 3)"},
                     {328, 242, kWhite, "inside cell (3, 2)"},
                     {328, 244, kWhite, "inside cell (3, 3)"},
                     {286, 158, kSilver, "grid crossing"},
                     {113, 300, kWhite, "left of the frame"},
                     {114, 300, kBlack, "frame, left side"},
                     {117, 300, kBlack, "frame, left side"},
                     {118, 300, kWhite, "inside cell (1, 3)"},
                     {539, 300, kWhite, "inside cell (5, 3)"},
                     {540, 300, kBlack, "frame, right side"},
                     {543, 300, kBlack, "frame, right side"},
                     {544, 300, kWhite, "right of the frame"},
                     {300, 70, kWhite, "above the frame"},
                     {300, 71, kBlack, "frame, top"},
                     {300, 74, kBlack, "frame, top"},
                     {300, 75, kWhite, "inside cell (3, 1)"},
                     {300, 496, kWhite, "inside cell (3, 5)"},
                     {300, 497, kBlack, "frame, bottom"},
                     {300, 500, kBlack, "frame, bottom"},
                     {300, 501, kWhite, "below the frame"},
                     {198, 115, kWhite, "left of the east wall of (1, 1)"},
                     {199, 115, kBlack, "east wall of (1, 1)"},
                     {202, 115, kBlack, "east wall of (1, 1)"},
                     {203, 115, kWhite, "right of the east wall of (1, 1)"},
                     {158, 155, kWhite, "above the south wall of (1, 1)"},
                     {158, 156, kBlack, "south wall of (1, 1)"},
                     {158, 159, kBlack, "south wall of (1, 1)"},
                     {158, 160, kWhite, "below the south wall of (1, 1)"},
                     {202, 159, kBlack, "corner closed by the square wall ends"},
                     {203, 160, kWhite, "beyond the corner"},
                     {201, 200, kSilver, "no east wall on (1, 2)"},
                     {199, 200, kWhite, "no east wall on (1, 2)"},
                     // Across the middle row of cell (5, 5): ring, yellow band, ball, and back.
                     {460, 456, kWhite, "between cell outline and ring"},
                     {461, 456, kRed, "ring"},
                     {462, 456, kRed, "ring"},
                     {463, 456, kYellow, "yellow band"},
                     {465, 456, kYellow, "yellow band"},
                     {466, 456, kRed, "ball"},
                     {499, 456, kRed, "ball"},
                     {531, 456, kRed, "ball"},
                     {532, 456, kYellow, "yellow band"},
                     {533, 456, kYellow, "yellow band"},
                     {534, 456, kRed, "ring"},
                     {535, 456, kRed, "ring"},
                     {536, 456, kWhite, "between ring and frame"},
                     // Down the middle column of cell (5, 5).
                     {499, 417, kWhite, "between cell outline and ring"},
                     {499, 418, kRed, "ring"},
                     {499, 420, kYellow, "yellow band"},
                     {499, 423, kRed, "ball"},
                     {499, 488, kRed, "ball"},
                     {499, 489, kYellow, "yellow band"},
                     {499, 492, kRed, "ring"},
                     {499, 493, kWhite, "between ring and frame"},
                     {0, 0, kWhite, "outside the board"},
                     {656, 570, kWhite, "outside the board"},
                     {60, 300, kWhite, "outside the board"},
                     {600, 300, kWhite, "outside the board"},
                 });
    // The ball's middle row and column are red from edge to edge of its box.
    EXPECT_EQ(countOf(img, kRed, QRect(466, 456, 66, 1)), 66);
    // The box's right and bottom edges are exclusive, so the ball spans 532 - 466 = 66 pixels, and
    // 489 - 423 = 66 down.
    EXPECT_EQ(countOf(img, kRed, QRect(499, 423, 1, 66)), 66);
}

// Without a target under it, a ball in (5, 5) stands on white.
TEST(DrawBoard, BallAloneStandsOnWhite) {
    GameState s = cornerWalls();
    // Changed after loading, so only the target moves: the ball must keep the same box as in the
    // test above, with white where the yellow band was.
    s.target1 = {3, 3};
    const QImage img = toQImage(view::drawBoard(s, kWidth, kHeight));
    expectPixels(img, {
                          {456, 456, kSilver, "cell outline"},
                          {457, 456, kWhite, "white band"},
                          {465, 456, kWhite, "white band"},
                          {466, 456, kRed, "ball"},
                          {531, 456, kRed, "ball"},
                          {532, 456, kWhite, "white band"},
                          {499, 422, kWhite, "white band"},
                          {499, 423, kRed, "ball"},
                          {499, 488, kRed, "ball"},
                          {499, 489, kWhite, "white band"},
                      });
    // The 86 x 86 area takes in the whole cell with the grid lines or frame on all four sides, 456
    // to 541 across and 413 to 498 down, so a stray yellow pixel anywhere in it is found.
    EXPECT_EQ(countOf(img, kYellow, QRect(456, 413, 86, 86)), 0);
}

// Puzzle 10 at the start: cellSize 46, frame (98, 55, 560, 517), the ball in (1, 1) is
// the ellipse (108, 65, 135, 92), the target in (10, 10) the ellipse (518, 475, 553, 510).
TEST(DrawBoard, TenByTenInTheWindowArea) {
    GameState s = loaded(collectionOf({kPuzzle10}), 10);
    const QImage img = toQImage(view::drawBoard(s, kWidth, kHeight));
    EXPECT_EQ(s.cellSize, 46);
    // Inside cell (1, 1) and (10, 10), clear of frame, grid lines and walls.
    EXPECT_EQ(boundsOf(img, QRect(QPoint(100, 57), QPoint(140, 99))),
              QRect(QPoint(108, 65), QPoint(134, 91)));
    // Red and white pixels together must fill the ball's whole 27 x 27 box. A blended edge colour,
    // as smoothing would produce, would leave the sum short.
    EXPECT_EQ(countOf(img, kRed, QRect(QPoint(108, 65), QPoint(134, 91))) +
                  countOf(img, kWhite, QRect(QPoint(108, 65), QPoint(134, 91))),
              27 * 27);
    // The target's bounds start one pixel before its ellipse, at 517 instead of 518, because the 2
    // pixel ring straddles the outline. The search area stays clear of the grid line at x = 512
    // and the frame from x = 557, which boundsOf would otherwise count as not white.
    EXPECT_EQ(boundsOf(img, QRect(QPoint(514, 471), QPoint(555, 512))),
              QRect(QPoint(517, 474), QPoint(552, 509)));
    expectPixels(img, {
                          {95, 300, kWhite, "left of the frame"},
                          {96, 300, kBlack, "frame, left side"},
                          {99, 300, kBlack, "frame, left side"},
                          {560, 300, kBlack, "frame, right side"},
                          {561, 300, kWhite, "right of the frame"},
                          {300, 52, kWhite, "above the frame"},
                          {300, 53, kBlack, "frame, top"},
                          {300, 517, kBlack, "frame, bottom"},
                          {300, 518, kWhite, "below the frame"},
                          {143, 80, kBlack, "east wall of (1, 1)"},
                          {535, 492, kYellow, "target fill"},
                      });
}

// cellSize, boardLeft and boardTop for the board sizes of the collection and others, read
// back from the frame, which lies 2 pixels outside the board's edges.
TEST(DrawBoard, CellSizeAndPlacement) {
    struct Case {
        int columns, rows, cell, left, top;
    };
    // The expected cells fit the smaller of (657 - 60) / (columns + 1) and (571 - 60) / (rows +
    // 1), rounded down, with the board centred. For 20 x 5 the width decides: 597 / 21 = 28,
    // against 511 / 6 = 85, and the left edge is (657 - 560) / 2 = 48.
    const Case cases[] = {
        {5, 5, 85, 116, 73},  {6, 6, 73, 109, 66},   {7, 7, 63, 108, 65},
        {8, 8, 56, 104, 61},  {9, 9, 51, 99, 56},    {10, 10, 46, 98, 55},
        {20, 5, 28, 48, 215}, {1, 1, 255, 201, 158}, {20, 20, 24, 88, 45},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.columns << " x " << k.rows);
        GameState s;
        s.columns = k.columns;
        s.rows = k.rows;
        // Ball and target go into the last cell, away from the samples in cell (1, 1). On the 1 x
        // 1 board they share that cell, but the ring starts 5 pixels in, so the samples 2 pixels
        // in are still white.
        s.ball1 = s.target1 = {k.columns, k.rows};
        const QImage img = toQImage(view::drawBoard(s, kWidth, kHeight));
        EXPECT_EQ(s.cellSize, k.cell);
        // For 20 x 5 this gives right = 48 + 20 * 28 = 608 and bottom = 215 + 5 * 28 = 355.
        const int right = k.left + k.columns * k.cell, bottom = k.top + k.rows * k.cell;
        const int midY = k.top + k.cell / 2, midX = k.left + k.cell / 2;
        expectPixels(img, {
                              {k.left - 3, midY, kWhite, "left of the frame"},
                              {k.left - 2, midY, kBlack, "frame, left side"},
                              {k.left + 2, midY, kWhite, "inside cell (1, 1)"},
                              {right + 2, midY, kBlack, "frame, right side"},
                              {right + 3, midY, kWhite, "right of the frame"},
                              {midX, k.top - 3, kWhite, "above the frame"},
                              {midX, k.top - 2, kBlack, "frame, top"},
                              {midX, k.top + 2, kWhite, "inside cell (1, 1)"},
                              {midX, bottom + 2, kBlack, "frame, bottom"},
                              {midX, bottom + 3, kWhite, "below the frame"},
                          });
        // With a single column, left + cell is the board's right edge, where the frame is black,
        // so there is no silver line to look for.
        if (k.columns > 1) {
            EXPECT_EQ(img.pixel(k.left + k.cell, midY), kSilver) << "grid line after column 1";
        }
    }
}

// After a two-ball puzzle, a one-ball puzzle keeps the old ball2 and target2, which must
// not show.
TEST(DrawBoard, SecondBallOnlyWhileTwoBalls) {
    const auto lines = collectionOf({kPuzzle15, kPuzzle1});
    GameState s = loaded(lines, 15);
    // These are x, y, width and height, for a 5 x 5 board. Each starts one pixel past the cell's
    // grid lines and is 84 wide, so the lines stay out: cell (2, 1) begins at 116 + 85 = 201 and
    // is searched from 202 to 285.
    const QRect ball2Cell(202, 74, 84, 84), target2Cell(372, 414, 84, 84); // (2, 1), (4, 5)
    QImage img = toQImage(view::drawBoard(s, kWidth, kHeight));
    EXPECT_GT(countOf(img, kRed, ball2Cell), 0);
    // Counts yellow for the target, because its ring is red like a ball.
    EXPECT_GT(countOf(img, kYellow, target2Cell), 0);

    // Loads into the same state on purpose: the leftovers of the two-ball puzzle are what the rest
    // of the test needs.
    game::loadPuzzleAnew(s, 1);
    // If loading cleared these positions, the zero counts below would prove nothing, so the test
    // stops here.
    ASSERT_EQ(s.ball2, (game::Position{2, 1}));
    ASSERT_EQ(s.target2, (game::Position{4, 5}));
    img = toQImage(view::drawBoard(s, kWidth, kHeight));
    EXPECT_EQ(countOf(img, kRed, ball2Cell), 0);
    EXPECT_EQ(countOf(img, kYellow, target2Cell), 0);
    EXPECT_GT(countOf(img, kRed, QRect(117, 74, 84, 84)), 0) << "ball 1 in (1, 1)";
}

TEST(DrawBoard, BorderEntries) {
    // East and south border entries are drawn along the frame, one pixel inside it.
    GameState s = cornerWalls();
    // Drawn first without border entries, to show that the two sampled pixels are white until the
    // entries are set.
    QImage img = toQImage(view::drawBoard(s, kWidth, kHeight));
    EXPECT_EQ(img.pixel(539, 285), kWhite);
    EXPECT_EQ(img.pixel(328, 496), kWhite);
    // Both grids are indexed [column][row]. A wall on the right edge, x = 541, covers 539 to 542
    // while the frame covers 540 to 543, so only column 539 changes. At the bottom, y = 498, only
    // row 496 changes in the same way.
    s.eastWalls[5][3] = 1;
    s.southWalls[3][5] = 1;
    img = toQImage(view::drawBoard(s, kWidth, kHeight));
    EXPECT_EQ(img.pixel(539, 285), kBlack);
    EXPECT_EQ(img.pixel(538, 285), kWhite);
    EXPECT_EQ(img.pixel(328, 496), kBlack);
    EXPECT_EQ(img.pixel(328, 495), kWhite);

    // West and north border entries, which puzzle 1 sets, change nothing.
    GameState p = loaded(collectionOf({kPuzzle1}), 1);
    // Makes sure the picture used for comparison comes from a state that really has a west border
    // entry.
    ASSERT_EQ(p.eastWalls[0][2], 1);
    const QImage asLoaded = toQImage(view::drawBoard(p, kWidth, kHeight));
    for (int i = 0; i <= game::kMaxCells; ++i)
        p.eastWalls[0][i] = p.southWalls[i][0] = 1;
    EXPECT_EQ(firstDifference(toQImage(view::drawBoard(p, kWidth, kHeight)), asLoaded),
              std::nullopt);
    // Clearing is tested as well as setting, because the entries puzzle 1 already had stay 1 in
    // the first loop and would not show there if they were drawn.
    for (int i = 0; i <= game::kMaxCells; ++i)
        p.eastWalls[0][i] = p.southWalls[i][0] = 0;
    EXPECT_EQ(firstDifference(toQImage(view::drawBoard(p, kWidth, kHeight)), asLoaded),
              std::nullopt);
}

// An area too small for a cell of one pixel, or a board beyond the grids, gives a white
// picture of the area's size; the cell size is stored all the same (division truncates
// toward zero).
TEST(DrawBoard, NothingToPlaceGivesWhite) {
    struct Case {
        int width, height, columns, rows, cell;
    };
    // Worked examples: (80 - 60) / 21 gives 0, (30 - 60) / 6 gives -5, and (-7 - 60) / 6 is
    // -11.17, stored as -11, where rounding down would give -12. In the last row the area is large
    // enough, but the column or row count is out of range, and 0 is expected.
    const Case cases[] = {
        {80, 80, 20, 20, 0}, {61, 571, 1, 1, 0},   {657, 65, 5, 5, 0},
        {100, 30, 5, 5, -5}, {-7, 100, 5, 5, -11}, {0, 0, 5, 5, -10},
        {657, 571, 0, 5, 0}, {657, 571, 5, 21, 0}, {657, 571, -1, 5, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message()
                     << k.width << " x " << k.height << ", board " << k.columns << " x " << k.rows);
        GameState s;
        s.columns = k.columns;
        s.rows = k.rows;
        // A value no case expects, so a drawing that returns early without storing the cell size
        // is caught.
        s.cellSize = 99;
        s.ball1 = s.target1 = {1, 1};
        const QImage img = toQImage(view::drawBoard(s, k.width, k.height));
        EXPECT_EQ(s.cellSize, k.cell);
        // A width or height of zero or less cannot make a picture, so a null image is expected
        // there.
        if (k.width > 0 && k.height > 0) {
            ASSERT_EQ(img.size(), QSize(k.width, k.height));
            EXPECT_EQ(countOf(img, kWhite, img.rect()), k.width * k.height);
        } else {
            EXPECT_TRUE(img.isNull());
        }
    }
}

// The board drawn on the canvas equals the one whose lines and rectangles QPainter drew,
// for the window's area and for every cell size from 1 to 30 pixels.
TEST(DrawBoard, SameAsQPainterDrawing) {
    // Takes the state by value, so the cell size stored while drawing stays in this copy. Both
    // drawings use that one copy, and the cell size must be the same after the second.
    auto compare = [](GameState s, int width, int height) {
        const QImage drawn = toQImage(view::drawBoard(s, width, height));
        const int cell = s.cellSize;
        ReferenceCanvas reference(width, height);
        view::paintBoard(reference, s);
        EXPECT_EQ(s.cellSize, cell);
        EXPECT_EQ(firstDifference(drawn, reference.takeImage()), std::nullopt)
            << width << " x " << height << ", cellSize " << cell;
    };
    compare(loaded(collectionOf({kPuzzle1}), 1), kWidth, kHeight);
    compare(loaded(collectionOf({kPuzzle10}), 10), kWidth, kHeight);
    compare(loaded(collectionOf({kPuzzle15}), 15), kWidth, kHeight);
    compare(walledBoard(20, 20), kWidth, kHeight);
    compare(walledBoard(20, 5), kWidth, kHeight);
    // A 20 x 20 board divides by 21, so a width of 60 + 21 * cell gives exactly that cell size.
    // The extra cell / 2 of height is at most 15, too little for another pixel per cell, but it
    // makes the top margin differ from the left one.
    for (int cell = 1; cell <= 30; ++cell)
        compare(walledBoard(20, 20), 60 + 21 * cell, 60 + 21 * cell + cell / 2);
}

// The picture against the reference, pixel for pixel. When they differ, writes the
// picture and a difference picture (differing pixels magenta on a faded reference) into
// MW_PICTURE_DIR and returns the fault with their paths; nullopt when they are equal.
std::optional<std::string> differenceFromReference(const QImage& img, const QString& name) {
    // The directory macros must expand to string literals, since they are joined with "/" at
    // compile time.
    const QString referencePath = QStringLiteral(MW_REFERENCE_DIR "/") + name;
    const QString actualPath = QStringLiteral(MW_PICTURE_DIR "/") + name;
    // Works on a copy because replace changes the string in place: "puzzle1.png" becomes
    // "puzzle1-diff.png".
    const QString diffPath =
        QStringLiteral(MW_PICTURE_DIR "/") + QString(name).replace(".png", "-diff.png");
    // A file that cannot be loaded gives a null image, which stays null through the conversion.
    // RGB32 makes the reference's pixels opaque, so whole pixel values can be compared.
    const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_RGB32);
    // A missing reference is handled first, so that it is reported as such and not as a difference
    // in size.
    const std::optional<std::string> first = reference.isNull()
                                                 ? std::optional<std::string>("no reference")
                                                 : firstDifference(img, reference);
    if (!first)
        return std::nullopt;
    std::ostringstream fault;
    fault << referencePath.toStdString() << ", drawn vs reference: " << *first;
    // A difference picture needs the same coordinates in both images, so it is left out when the
    // reference is missing or has another size. The drawn picture is still written below.
    if (!reference.isNull() && reference.size() == img.size()) {
        QImage diff(img.size(), QImage::Format_RGB32);
        int differing = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb r = reference.pixel(x, y);
                const bool same = img.pixel(x, y) == r;
                differing += !same;
                // Fading lifts each channel to between 191 and 254: black becomes 191, 191, 191
                // and red 254, 191, 191. Green never falls below 191, so no matching pixel can
                // look magenta.
                diff.setPixel(x, y,
                              same
                                  ? qRgb(191 + qRed(r) / 4, 191 + qGreen(r) / 4, 191 + qBlue(r) / 4)
                                  : qRgb(255, 0, 255));
            }
        fault << ", " << differing << " pixels differ; differences in "
              << (diff.save(diffPath) ? diffPath.toStdString() : "(not written)");
    }
    // Saving fails when the directory does not exist, and the text then says so instead of naming
    // a path. The test fails either way, since a fault is returned.
    fault << "; the picture drawn is "
          << (img.save(actualPath) ? actualPath.toStdString() : "(not written)")
          << " (copy it over the reference if the change is meant)";
    return fault.str();
}

// Puzzles 1 and 15 at the start, against the committed pictures.
TEST(DrawBoard, ReferencePictures) {
    const auto lines = collectionOf({kPuzzle15, kPuzzle1});
    // Each number has its own file name, so when both puzzles differ, the output of one does not
    // overwrite that of the other.
    for (int number : {1, 15}) {
        GameState s = loaded(lines, number);
        const QImage img = toQImage(view::drawBoard(s, kWidth, kHeight));
        const auto fault = differenceFromReference(img, QStringLiteral("puzzle%1.png").arg(number));
        EXPECT_EQ(fault, std::nullopt);
    }
}

} // namespace
