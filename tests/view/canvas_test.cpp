#include "tests/support/reference_canvas.h"
#include "tests/view/pixels.h"
#include "view/canvas.h"

#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <type_traits>
#include <vector>

using view::BrushStyle;
using view::Canvas;

namespace {

// Runs check once with the canvas and once with the QPainter reference, so that the rules
// hold for both and the comparisons of the two mean something.
template <class Check> void onCanvasAndReference(Check check) {
    {
        SCOPED_TRACE("canvas");
        check(std::type_identity<Canvas>{});
    }
    {
        SCOPED_TRACE("QPainter reference");
        check(std::type_identity<ReferenceCanvas>{});
    }
}

TEST(Canvas, StartsWhiteWithBlackPenAndWhiteSolidBrush) {
    Canvas c(7, 5);
    EXPECT_EQ(c.penColor(), kBlack);
    EXPECT_EQ(c.penWidth(), 1);
    EXPECT_EQ(c.brushColor(), kWhite);
    EXPECT_EQ(c.brushStyle(), BrushStyle::Solid);
    const QImage img = toQImage(c.takeImage());
    ASSERT_EQ(img.size(), QSize(7, 5));
    EXPECT_EQ(countOf(img, kWhite, img.rect()), 35);
}

// Rectangles and ellipses occupy x1..x2-1 and y1..y2-1, in both rasterisations.
TEST(Canvas, BoxesLeaveOutTheirRightAndBottomEdges) {
    onCanvasAndReference([](auto surface) {
        typename decltype(surface)::type c(40, 30);
        c.setBrushColor(kYellow);
        c.rectangle(3, 4, 15, 20);
        c.ellipse(20, 5, 33, 26);
        const QImage img = toQImage(c.takeImage());
        EXPECT_EQ(boundsOf(img, QRect(0, 0, 18, 30)), QRect(QPoint(3, 4), QPoint(14, 19)));
        EXPECT_EQ(boundsOf(img, QRect(18, 0, 22, 30)), QRect(QPoint(20, 5), QPoint(32, 25)));
        // Outline with the pen, interior with the brush.
        EXPECT_EQ(img.pixel(3, 10), kBlack);
        EXPECT_EQ(img.pixel(14, 10), kBlack);
        EXPECT_EQ(img.pixel(8, 19), kBlack);
        EXPECT_EQ(img.pixel(8, 18), kYellow);
        EXPECT_EQ(img.pixel(4, 5), kYellow);
        EXPECT_EQ(img.pixel(20, 15), kBlack);
        EXPECT_EQ(img.pixel(32, 15), kBlack);
        EXPECT_EQ(img.pixel(26, 15), kYellow);
    });
}

TEST(Canvas, BoxesWithoutExtentDrawNothing) {
    Canvas c(20, 20);
    c.setBrushColor(kRed);
    c.rectangle(5, 5, 5, 9);
    c.rectangle(5, 5, 9, 5);
    c.rectangle(9, 9, 5, 5);
    c.ellipse(9, 9, 5, 5);
    const QImage img = toQImage(c.takeImage());
    EXPECT_EQ(countOf(img, kWhite, img.rect()), 400);
}

// A one-pixel line starts on its first point and stops just before the end point, in
// every direction.
TEST(Canvas, OnePixelLineLeavesOutItsEndPoint) {
    struct Case {
        QPoint from, to, first, last, beyond;
        int pixels;
    };
    const Case cases[] = {
        {{4, 10}, {12, 10}, {4, 10}, {11, 10}, {12, 10}, 8},
        {{12, 10}, {4, 10}, {12, 10}, {5, 10}, {4, 10}, 8},
        {{10, 3}, {10, 15}, {10, 3}, {10, 14}, {10, 15}, 12},
        {{10, 15}, {10, 3}, {10, 15}, {10, 4}, {10, 3}, 12},
    };
    onCanvasAndReference([&](auto surface) {
        for (const Case& k : cases) {
            typename decltype(surface)::type c(20, 20);
            c.moveTo(k.from.x(), k.from.y());
            c.lineTo(k.to.x(), k.to.y());
            const QImage img = toQImage(c.takeImage());
            SCOPED_TRACE(testing::Message() << "from " << k.from.x() << "," << k.from.y());
            EXPECT_EQ(img.pixel(k.first), kBlack);
            EXPECT_EQ(img.pixel(k.last), kBlack);
            EXPECT_EQ(img.pixel(k.beyond), kWhite);
            EXPECT_EQ(countOf(img, kBlack, img.rect()), k.pixels);
        }
    });
}

// The board has no slanted walls and no wall without length: such lines draw nothing, but
// the next line starts at their end.
TEST(Canvas, SlantedOrPointLinesDrawNothing) {
    Canvas c(20, 20);
    c.setPenWidth(4);
    c.moveTo(3, 3);
    c.lineTo(9, 9);
    c.lineTo(9, 15);
    c.moveTo(16, 3);
    c.lineTo(16, 3);
    const QImage img = toQImage(c.takeImage());
    EXPECT_EQ(boundsOf(img, img.rect()), QRect(QPoint(7, 7), QPoint(10, 16)));
}

// A wide pen covers p - w/2 .. p + (w-1)/2 across its path; a wide line reaches as far
// beyond both ends.
TEST(Canvas, WidePenIsCentredOnItsPath) {
    onCanvasAndReference([](auto surface) {
        for (int w : {2, 3, 4, 5}) {
            typename decltype(surface)::type c(60, 40);
            c.setPenWidth(w);
            c.moveTo(10, 5);
            c.lineTo(10, 25);
            c.setBrushStyle(BrushStyle::Clear);
            c.rectangle(30, 10, 50, 30);
            const QImage img = toQImage(c.takeImage());
            SCOPED_TRACE(testing::Message() << "width " << w);
            const int before = w / 2, after = (w - 1) / 2;
            EXPECT_EQ(boundsOf(img, QRect(0, 0, 25, 40)),
                      QRect(QPoint(10 - before, 5 - before), QPoint(10 + after, 25 + after)));
            EXPECT_EQ(boundsOf(img, QRect(25, 0, 35, 40)),
                      QRect(QPoint(30 - before, 10 - before), QPoint(49 + after, 29 + after)));
            // The clear brush leaves the inside of the outline alone.
            EXPECT_EQ(img.pixel(30 + after + 1, 20), kWhite);
            EXPECT_EQ(img.pixel(30 + after, 20), kBlack);
        }
    });
}

// Choosing a colour after the clear style makes the brush solid again.
TEST(Canvas, BrushColourAfterClearStyleFillsAgain) {
    Canvas c(30, 10);
    c.setBrushColor(kYellow);
    c.setBrushStyle(BrushStyle::Clear);
    EXPECT_EQ(c.brushColor(), kWhite);
    c.rectangle(0, 0, 10, 10);
    c.setBrushColor(kRed);
    EXPECT_EQ(c.brushStyle(), BrushStyle::Solid);
    c.rectangle(10, 0, 20, 10);
    c.setBrushStyle(BrushStyle::Clear);
    c.setBrushStyle(BrushStyle::Solid); // solid in the clear style's white
    c.rectangle(20, 0, 30, 10);
    c.setPenColor(kRed);
    const QImage img = toQImage(c.takeImage());
    EXPECT_EQ(img.pixel(5, 5), kWhite);
    EXPECT_EQ(img.pixel(15, 5), kRed);
    EXPECT_EQ(img.pixel(25, 5), kWhite);
}

// The canvas's own writes give the same pixels as QPainter for every kind of shape.
TEST(Canvas, RectanglesAndLinesMatchTheQPainterReference) {
    std::mt19937 random(20240611);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const QRgb colours[] = {kBlack, kRed, kYellow, kSilver, qRgb(10, 20, 30)};
    for (int round = 0; round < 40; ++round) {
        Canvas canvas(97, 83);
        ReferenceCanvas painter(97, 83);
        for (int shape = 0; shape < 30; ++shape) {
            const int kind = pick(0, 4);
            // Even widths: for odd ones QPainter breaks the ties on pixel centres unevenly.
            const int width = std::max(1, 2 * pick(0, 4));
            const QRgb pen = colours[pick(0, 4)];
            const QRgb brush = colours[pick(0, 4)];
            const bool clear = pick(0, 3) == 0;
            // Off the image's edges: QPainter's clipping misplaces pixels next to them.
            const int x1 = pick(8, 50), y1 = pick(8, 35);
            const int x2 = x1 + pick(2, 38), y2 = y1 + pick(2, 38);
            SCOPED_TRACE(testing::Message() << "round " << round << " shape " << shape << " kind "
                                            << kind << " width " << width << " box " << x1 << ","
                                            << y1 << "," << x2 << "," << y2 << " clear " << clear);
            auto draw = [&](auto& c) {
                c.setPenWidth(width);
                c.setPenColor(pen);
                c.setBrushColor(brush);
                if (clear)
                    c.setBrushStyle(BrushStyle::Clear);
                switch (kind) {
                case 0:
                case 1:
                    c.rectangle(x1, y1, x2, y2);
                    break;
                case 2: // the canvas's own in both, here for what it overlaps
                    c.ellipse(x1, y1, x2, y2);
                    break;
                case 3: // vertical, either way
                    c.moveTo(x1, shape % 2 ? y1 : y2);
                    c.lineTo(x1, shape % 2 ? y2 : y1);
                    break;
                default: // horizontal, either way
                    c.moveTo(shape % 2 ? x1 : x2, y1);
                    c.lineTo(shape % 2 ? x2 : x1, y1);
                }
            };
            draw(canvas);
            draw(painter);
            ASSERT_EQ(firstDifference(toQImage(canvas.image()), painter.image()), std::nullopt);
        }
    }
}

// An ellipse holds the pixels whose centres lie inside the ellipse inscribed in its box;
// the pen widens and narrows the box as for rectangles. The picture is thus symmetric,
// reaches exactly the pen's bounds, and its ring is closed and w pixels thick.
TEST(Canvas, EllipseFollowsItsInscribedEllipse) {
    struct Case {
        int width, height, pen;
    };
    const Case cases[] = {{74, 74, 2}, {66, 66, 1}, {27, 27, 1}, {12, 30, 1},
                          {5, 5, 1},   {35, 9, 4},  {13, 13, 2}, {40, 21, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.width << " x " << k.height << ", pen " << k.pen);
        Canvas c(100, 100);
        c.setPenWidth(k.pen);
        c.setPenColor(kRed);
        c.setBrushColor(kYellow);
        const int x1 = 10, y1 = 10, x2 = x1 + k.width, y2 = y1 + k.height;
        c.ellipse(x1, y1, x2, y2);
        const QImage img = toQImage(c.takeImage());
        const int before = k.pen / 2, after = (k.pen - 1) / 2;
        const QRect bounds(QPoint(x1 - before, y1 - before),
                           QPoint(x2 - 1 + after, y2 - 1 + after));
        ASSERT_EQ(boundsOf(img, img.rect()), bounds);
        for (int y = bounds.top(); y <= bounds.bottom(); ++y)
            for (int x = bounds.left(); x <= bounds.right(); ++x) {
                const int mx = bounds.left() + bounds.right() - x;
                const int my = bounds.top() + bounds.bottom() - y;
                ASSERT_EQ(img.pixel(x, y), img.pixel(mx, y))
                    << "mirrored left-right at " << x << "," << y;
                ASSERT_EQ(img.pixel(x, y), img.pixel(x, my))
                    << "mirrored up-down at " << x << "," << y;
            }
        // The middle row and column: pen, brush, pen, k.pen pixels of pen on each side.
        const int midX = (bounds.left() + bounds.right()) / 2;
        const int midY = (bounds.top() + bounds.bottom()) / 2;
        EXPECT_EQ(countOf(img, kRed, QRect(bounds.left(), midY, bounds.width(), 1)), 2 * k.pen);
        EXPECT_EQ(countOf(img, kRed, QRect(midX, bounds.top(), 1, bounds.height())), 2 * k.pen);
        EXPECT_EQ(img.pixel(midX, midY), kYellow);
        // Closed ring: from the middle, stepping over anything but the pen never gets out.
        std::vector<QPoint> todo{{midX, midY}};
        std::vector<bool> seen(100 * 100);
        int inside = 0;
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            if (!img.rect().contains(p) || seen[p.y() * 100 + p.x()] || img.pixel(p) == kRed)
                continue;
            seen[p.y() * 100 + p.x()] = true;
            ++inside;
            ASSERT_TRUE(bounds.contains(p)) << "the ring leaks at " << p.x() << "," << p.y();
            for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                todo.push_back(p + d);
        }
        EXPECT_EQ(inside, countOf(img, kYellow, img.rect()));
    }
}

// QPainter rasterises ellipses a little differently (and not quite symmetrically); the
// canvas stays within a pixel of it: every differing pixel lies on an edge of one of the
// two pictures, and there are fewer of them than the box has edge pixels.
TEST(Canvas, EllipseStaysCloseToQPainter) {
    for (int pen : {1, 2, 4})
        for (int w = 4; w <= 80; w += 7)
            for (int h = 4; h <= 80; h += 5) {
                Canvas c(100, 100);
                c.setPenWidth(pen);
                c.setPenColor(kRed);
                c.setBrushColor(kYellow);
                c.ellipse(10, 10, 10 + w, 10 + h);
                const QImage ours = toQImage(c.takeImage());
                QImage theirs(100, 100, QImage::Format_RGB32);
                theirs.fill(kWhite);
                {
                    QPainter p(&theirs);
                    p.setPen(QPen(QColor(kRed), pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                    p.setBrush(QColor(kYellow));
                    p.drawEllipse(QRect(10, 10, w - 1, h - 1));
                }
                int differing = 0;
                for (int y = 1; y < 99; ++y)
                    for (int x = 1; x < 99; ++x) {
                        if (ours.pixel(x, y) == theirs.pixel(x, y))
                            continue;
                        ++differing;
                        bool onEdge = false;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                                onEdge = onEdge || ours.pixel(x + dx, y + dy) != ours.pixel(x, y) ||
                                         theirs.pixel(x + dx, y + dy) != theirs.pixel(x, y);
                        ASSERT_TRUE(onEdge) << w << " x " << h << ", pen " << pen << ": pixel " << x
                                            << "," << y << " differs away from any edge";
                    }
                EXPECT_LE(differing, 3 * (w + h) / 2) << w << " x " << h << ", pen " << pen;
            }
}

// Shapes crossing the edges keep the pixels they have inside: a canvas shows the same as
// the window of a larger one on which everything lies 20 pixels further right and down.
TEST(Canvas, ShapesCrossingTheEdgesAreClipped) {
    Canvas small(40, 30), large(80, 70);
    for (auto [c, d] : {std::pair{&small, 0}, {&large, 20}}) {
        c->setBrushColor(kSilver);
        c->rectangle(-2000000000, 25 + d, 2000000000, 2000000000); // far beyond every edge
        c->setPenWidth(4);
        c->setBrushColor(kYellow);
        c->rectangle(-5 + d, -3 + d, 12 + d, 40 + d);
        c->moveTo(-10 + d, 5 + d);
        c->lineTo(50 + d, 5 + d);
        c->moveTo(39 + d, 50 + d);
        c->lineTo(39 + d, -10 + d);
        c->setPenWidth(1);
        c->moveTo(20 + d, -1 + d);
        c->lineTo(20 + d, 30 + d);
        c->ellipse(30 + d, 20 + d, 50 + d, 40 + d);
    }
    EXPECT_EQ(
        firstDifference(toQImage(small.image()), toQImage(large.image()).copy(20, 20, 40, 30)),
        std::nullopt);
    EXPECT_EQ(toQImage(small.image()).pixel(15, 28), kSilver);
    EXPECT_EQ(toQImage(small.image()).pixel(0, 20), kYellow);
    EXPECT_EQ(toQImage(small.image()).pixel(20, 0), kBlack);
    EXPECT_EQ(toQImage(small.image()).pixel(39, 15), kBlack);
}

TEST(Canvas, EmptyCanvasIgnoresDrawing) {
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-3, -3}}) {
        Canvas c(w, h);
        EXPECT_EQ(c.width(), w);
        c.rectangle(0, 0, 5, 5);
        c.ellipse(0, 0, 5, 5);
        c.moveTo(0, 0);
        c.lineTo(3, 0);
        EXPECT_TRUE(toQImage(c.takeImage()).isNull());
    }
}

} // namespace
