// A small drawing surface over a plain image whose rectangles exclude their right and bottom
// edges.

#pragma once

#include "view/image.h"

#include <vector>

namespace view {

enum class BrushStyle { Solid, Clear };

// The pen and brush that a surface draws with, and the rules for setting them.
class PenAndBrush {
  public:
    void setPenColor(Rgb color) { penColor_ = color; }
    // Widths below 1 draw as 1.
    void setPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    // Makes the brush solid again if it was clear.
    void setBrushColor(Rgb color) {
        brushColor_ = color;
        brushStyle_ = BrushStyle::Solid;
    }
    // Clear also sets the brush colour to white.
    void setBrushStyle(BrushStyle style) {
        brushStyle_ = style;
        if (style == BrushStyle::Clear)
            brushColor_ = rgb(255, 255, 255);
    }

    Rgb penColor() const { return penColor_; }
    int penWidth() const { return penWidth_; }
    Rgb brushColor() const { return brushColor_; }
    BrushStyle brushStyle() const { return brushStyle_; }

  private:
    Rgb penColor_ = rgb(0, 0, 0);
    int penWidth_ = 1;
    Rgb brushColor_ = rgb(255, 255, 255);
    BrushStyle brushStyle_ = BrushStyle::Solid;
};

// A small drawing surface over an Image, with integer coordinates, no antialiasing
// and these rules:
// - x grows to the right, y downward; (0, 0) is the top-left pixel.
// - rectangle and ellipse take two corners (x1, y1), (x2, y2) and occupy the pixels x1 to
//   x2 - 1 and y1 to y2 - 1: the right and bottom edges are excluded; the ellipse is the
//   one inscribed in that box, and holds the pixels whose centres lie inside it. A box
//   with x2 <= x1 or y2 <= y1 draws nothing.
// - The outline is drawn with the pen, the interior filled with the brush unless clear.
// - A line runs from the current point to the point of lineTo, which becomes the new
//   current point. Lines are horizontal or vertical, as the board's walls; any other line
//   draws nothing.
// - Outlines and lines wider than one pixel are centred on their path: a pen of width w
//   on a path through pixel p covers p - w / 2 to p + (w - 1) / 2 across it (the spare
//   pixel of an even width lies before the path).
// - A one-pixel line leaves out its end point. A wider line has square ends reaching half
//   the pen width beyond both end points, so that walls meeting at a corner close it.
// - Rectangle outlines have square corners. The outline of an ellipse covers the ellipse
//   inscribed in the box that the same rectangle's outline would cover, less the ellipse
//   inscribed in the box that outline leaves free; the brush fills the latter.
// Whatever falls outside the image is clipped. Ellipses are at most 2^15 pixels wide and
// high (the board's are below 300), which keeps their exact test within 64 bits.
class Canvas : public PenAndBrush {
  public:
    // A new canvas of width x height pixels, every pixel white. Sizes below 1 give an
    // empty canvas on which every drawing call does nothing.
    Canvas(int width, int height);

    // The size asked for, also when the canvas is empty.
    int width() const { return width_; }
    int height() const { return height_; }

    void rectangle(int x1, int y1, int x2, int y2);
    void ellipse(int x1, int y1, int x2, int y2);
    void moveTo(int x, int y);
    void lineTo(int x, int y);

    // The picture drawn so far, valid until the next drawing call.
    const Image& image() const { return image_; }
    // The picture drawn so far; the canvas is empty afterwards.
    Image takeImage();

  private:
    // Sets the pixels x0..x1 by y0..y1 (inclusive; none when x1 < x0 or y1 < y0) that lie
    // in the image. Wide, so that shapes reaching far beyond the image clip alike.
    void fill(long long x0, long long y0, long long x1, long long y1, Rgb color);

    int width_;
    int height_;
    Image image_;
    // Per row of the image, the first and last pixel set to a colour other than white
    // (first > last while there is none): elsewhere the row is still the white it was
    // created, and a white fill there changes nothing, as with the board's cells.
    std::vector<int> firstDrawn_;
    std::vector<int> lastDrawn_;
    int currentX_ = 0;
    int currentY_ = 0;
};

} // namespace view
