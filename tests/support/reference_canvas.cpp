// The QPainter reference: rectangles and lines through QPainter, ellipses from the canvas.

#include "tests/support/reference_canvas.h"

#include "window/picture.h"

#include <QPainter>
#include <QRegion>
#include <utility>

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);

} // namespace

// Starts from the canvas's own white image, so that both begin alike.
ReferenceCanvas::ReferenceCanvas(int width, int height)
    : width_(width), height_(height), image_(qtView(view::Canvas(width, height).image()).copy()) {}

ReferenceCanvas::~ReferenceCanvas() = default;

QImage ReferenceCanvas::takeImage() {
    painter_.reset(); // ends the painting before the image leaves
    return std::exchange(image_, QImage());
}

QPainter& ReferenceCanvas::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
    }
    painter_->setPen(
        QPen(QColor(penColor()), penWidth(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    if (brushStyle() == view::BrushStyle::Clear)
        painter_->setBrush(Qt::NoBrush);
    else
        painter_->setBrush(QColor(brushColor()));
    return *painter_;
}

void ReferenceCanvas::rectangle(int x1, int y1, int x2, int y2) {
    if (image_.isNull() || x2 <= x1 || y2 <= y1)
        return;
    // QPainter's rectangle includes its right and bottom edges.
    painter().drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void ReferenceCanvas::ellipse(int x1, int y1, int x2, int y2) {
    if (image_.isNull() || x2 <= x1 || y2 <= y1)
        return;
    // The canvas draws the ellipse on a piece just large enough, once in its colours and
    // once all black to tell which pixels it covers (a white brush covers as well).
    const int margin = penWidth(); // the pen reaches w / 2 beyond the box
    const int left = x1 - margin, top = y1 - margin;
    const int w = x2 - x1 + 2 * margin, h = y2 - y1 + 2 * margin;
    view::Canvas colours(w, h), cover(w, h);
    for (view::Canvas* c : {&colours, &cover}) {
        c->setPenWidth(penWidth());
        c->setPenColor(c == &colours ? penColor() : qRgb(0, 0, 0));
        c->setBrushColor(c == &colours ? brushColor() : qRgb(0, 0, 0));
        c->setBrushStyle(brushStyle());
        c->ellipse(margin, margin, x2 - left, y2 - top);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (cover.image().pixel(x, y) != kWhite && image_.rect().contains(left + x, top + y))
                image_.setPixel(left + x, top + y, colours.image().pixel(x, y));
}

void ReferenceCanvas::moveTo(int x, int y) {
    currentX_ = x;
    currentY_ = y;
}

void ReferenceCanvas::lineTo(int x, int y) {
    const int fromX = std::exchange(currentX_, x);
    const int fromY = std::exchange(currentY_, y);
    if (image_.isNull())
        return;
    QPainter& p = painter();
    if (penWidth() > 1) {
        p.drawLine(QPoint(fromX, fromY), QPoint(x, y));
        return;
    }
    // QPainter's flat cap drops whichever end comes last in its own order, which is not
    // always the end point: draw both ends and clip the end point away. save/restore
    // rather than setClipping(false), after which Qt 6.4 ignored the next clip region.
    p.save();
    p.setClipRegion(QRegion(image_.rect()).subtracted(QRegion(x, y, 1, 1)));
    p.drawLine(QPoint(fromX, fromY), QPoint(x, y));
    p.restore();
}
