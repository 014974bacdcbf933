// The canvas: axis-aligned lines, outlines, fills and ellipses written into the image.

#include "view/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace view {

namespace {

constexpr Rgb kWhite = rgb(255, 255, 255);

} // namespace

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    if (width > 0 && height > 0) {
        image_.width = width;
        image_.height = height;
        image_.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kWhite);
        firstDrawn_.assign(static_cast<size_t>(height), width);
        lastDrawn_.assign(static_cast<size_t>(height), -1);
    }
}

Image Canvas::takeImage() {
    return std::exchange(image_, Image());
}

void Canvas::fill(long long x0, long long y0, long long x1, long long y1, Rgb color) {
    x0 = std::max(x0, 0LL);
    y0 = std::max(y0, 0LL);
    x1 = std::min(x1, static_cast<long long>(image_.width) - 1);
    y1 = std::min(y1, static_cast<long long>(image_.height) - 1);
    if (x0 > x1 || y0 > y1)
        return;
    if (color == kWhite) {
        // Only the rows' drawn stretches need it; often none does.
        while (y0 <= y1 && (x1 < firstDrawn_[y0] || x0 > lastDrawn_[y0]))
            ++y0;
        while (y1 >= y0 && (x1 < firstDrawn_[y1] || x0 > lastDrawn_[y1]))
            --y1;
        if (y0 > y1)
            return;
    } else {
        for (long long y = y0; y <= y1; ++y) {
            firstDrawn_[y] = std::min(firstDrawn_[y], static_cast<int>(x0));
            lastDrawn_[y] = std::max(lastDrawn_[y], static_cast<int>(x1));
        }
    }
    Rgb* const bits = image_.pixels.data();
    const long long stride = image_.width;
    const long long count = x1 - x0 + 1;
    if (count <= 8) {
        // Narrow bands (outline sides, vertical walls): a plain loop beats the set-up of a
        // vectorised fill on every row.
        for (long long y = y0; y <= y1; ++y) {
            Rgb* const p = bits + y * stride + x0;
            for (long long i = 0; i < count; ++i)
                p[i] = color;
        }
        return;
    }
    for (long long y = y0; y <= y1; ++y) {
        Rgb* const row = bits + y * stride;
        std::fill(row + x0, row + x1 + 1, color);
    }
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    const long long before = penWidth() / 2;      // pen pixels before the path
    const long long after = (penWidth() - 1) / 2; // pen pixels after the path
    // The path runs through the outermost pixels of the box: x1, x2 - 1, y1, y2 - 1.
    const long long left = x1, right = x2 - 1LL, top = y1, bottom = y2 - 1LL;
    // Outer bounds of the outline and the bounds of the interior it leaves free.
    const long long ox0 = left - before, ox1 = right + after;
    const long long oy0 = top - before, oy1 = bottom + after;
    const long long ix0 = left + after + 1, ix1 = right - before - 1;
    const long long iy0 = top + after + 1, iy1 = bottom - before - 1;
    const bool hollow = ix0 <= ix1 && iy0 <= iy1;
    if (brushStyle() == BrushStyle::Solid && hollow)
        fill(ix0, iy0, ix1, iy1, brushColor());
    if (!hollow) {
        fill(ox0, oy0, ox1, oy1, penColor());
        return;
    }
    fill(ox0, oy0, ox1, iy0 - 1, penColor()); // top
    fill(ox0, iy1 + 1, ox1, oy1, penColor()); // bottom
    fill(ox0, iy0, ix0 - 1, iy1, penColor()); // left
    fill(ix1 + 1, iy0, ox1, iy1, penColor()); // right
}

namespace {

// The pixels of row y inside the ellipse inscribed in the box (x1, y1, x2, y2): those whose
// centres lie inside it, tested exactly in integers. In doubled coordinates the centre of
// pixel (x, y) lies at u = 2x + 1 - (x1 + x2), v = 2y + 1 - (y1 + y2) from the ellipse's
// centre, and it is inside when u^2 B^2 + v^2 A^2 <= A^2 B^2 with A = x2 - x1, B = y2 - y1.
// Returns false for an empty row.
bool ellipseSpan(long long x1, long long y1, long long x2, long long y2, long long y,
                 long long& from, long long& to) {
    const long long a = x2 - x1, b = y2 - y1;
    if (a <= 0 || b <= 0 || y < y1 || y >= y2)
        return false;
    const long long v = 2 * y + 1 - (y1 + y2);
    const long long q = (a * a * b * b - v * v * a * a) / (b * b); // u^2 <= q
    auto u = static_cast<long long>(std::sqrt(static_cast<double>(q)));
    while (u * u > q)
        --u;
    while ((u + 1) * (u + 1) <= q)
        ++u;
    const long long s = x1 + x2;
    if ((u + s + 1) & 1) // u has the parity of s + 1
        --u;
    if (u < 0)
        return false;
    from = (s - 1 - u) / 2;
    to = (s - 1 + u) / 2;
    return true;
}

} // namespace

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1)
        return;
    const long long before = penWidth() / 2, after = (penWidth() - 1) / 2;
    // The pen covers the ellipse of the box widened by the pen less that of the box
    // narrowed by it, just as for rectangles; the brush fills the narrowed one.
    const long long ox1 = x1 - before, oy1 = y1 - before, ox2 = x2 + after, oy2 = y2 + after;
    const long long ix1 = x1 + after + 1, iy1 = y1 + after + 1, ix2 = x2 - 1 - before,
                    iy2 = y2 - 1 - before;
    const long long top = std::max(oy1, 0LL);
    const long long bottom = std::min(oy2, static_cast<long long>(image_.height));
    for (long long y = top; y < bottom; ++y) {
        long long of, ot, inf, intl;
        if (!ellipseSpan(ox1, oy1, ox2, oy2, y, of, ot))
            continue;
        if (!ellipseSpan(ix1, iy1, ix2, iy2, y, inf, intl)) {
            fill(of, y, ot, y, penColor());
            continue;
        }
        if (brushStyle() == BrushStyle::Solid)
            fill(inf, y, intl, y, brushColor());
        fill(of, y, std::min(ot, inf - 1), y, penColor());
        fill(std::max(of, intl + 1), y, ot, y, penColor());
    }
}

void Canvas::moveTo(int x, int y) {
    currentX_ = x;
    currentY_ = y;
}

void Canvas::lineTo(int x, int y) {
    const int fromX = std::exchange(currentX_, x);
    const int fromY = std::exchange(currentY_, y);
    const bool vertical = x == fromX && y != fromY;
    const bool horizontal = y == fromY && x != fromX;
    if (!vertical && !horizontal)
        return;
    // Along the line: a, b are the start and end coordinate, c the fixed one.
    const long long a = vertical ? fromY : fromX;
    const long long b = vertical ? y : x;
    const long long c = vertical ? x : y;
    long long lo, hi;
    if (penWidth() == 1) {
        lo = a < b ? a : b + 1; // the end point stays out
        hi = a < b ? b - 1 : a;
    } else {
        lo = std::min(a, b) - penWidth() / 2;
        hi = std::max(a, b) + (penWidth() - 1) / 2;
    }
    const long long c0 = c - penWidth() / 2, c1 = c + (penWidth() - 1) / 2;
    if (vertical)
        fill(c0, lo, c1, hi, penColor());
    else
        fill(lo, c0, hi, c1, penColor());
}

} // namespace view
