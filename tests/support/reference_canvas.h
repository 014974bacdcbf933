// The canvas's calls drawn through QPainter: the reference for the canvas's own writes.

#pragma once

#include "view/canvas.h"

#include <QImage>
#include <QRgb>
#include <memory>

class QPainter;

// Takes the calls of view::Canvas, with the same pen and brush, and draws
// rectangles and lines with QPainter, so that the canvas's rectangles and lines must
// match it pixel for pixel. Lines may also be slanted here. Ellipses are the canvas's
// own, since QPainter rasterises them a little differently (and not quite symmetrically);
// they are drawn here for what they overlap.
class ReferenceCanvas : public view::PenAndBrush {
  public:
    ReferenceCanvas(int width, int height);
    ~ReferenceCanvas();
    ReferenceCanvas(const ReferenceCanvas&) = delete;
    ReferenceCanvas& operator=(const ReferenceCanvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    void rectangle(int x1, int y1, int x2, int y2);
    void ellipse(int x1, int y1, int x2, int y2);
    void moveTo(int x, int y);
    void lineTo(int x, int y);

    const QImage& image() const { return image_; }
    QImage takeImage();

  private:
    // The painter, set up with the current pen and brush.
    QPainter& painter();

    int width_;
    int height_;
    QImage image_;
    std::unique_ptr<QPainter> painter_; // made on first use
    int currentX_ = 0;
    int currentY_ = 0;
};
