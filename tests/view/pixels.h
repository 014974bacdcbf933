#pragma once

#include "view/image.h"
#include "window/picture.h"

#include <QImage>
#include <QRect>
#include <optional>
#include <sstream>
#include <string>

inline constexpr QRgb kWhite = qRgb(255, 255, 255);
inline constexpr QRgb kSilver = qRgb(192, 192, 192);
inline constexpr QRgb kBlack = qRgb(0, 0, 0);
inline constexpr QRgb kRed = qRgb(255, 0, 0);
inline constexpr QRgb kYellow = qRgb(255, 255, 0);

// A copy of `picture` that Qt's image functions can read.
inline QImage toQImage(const view::Image& picture) {
    return qtView(picture).copy();
}
// The QPainter reference's pictures are Qt's already.
inline QImage toQImage(QImage picture) {
    return picture;
}

// Pixels of `colour` inside `area`.
inline int countOf(const QImage& img, QRgb colour, QRect area) {
    area &= img.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += img.pixel(x, y) == colour;
    return n;
}

// The smallest rectangle holding every pixel inside `area` that is not white; null when
// there is none.
inline QRect boundsOf(const QImage& img, QRect area) {
    area &= img.rect();
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixel(x, y) != kWhite)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Where two images first differ, as text; nullopt when they are equal.
inline std::optional<std::string> firstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                std::ostringstream out;
                out << "pixel (" << x << ", " << y << "): " << std::hex << a.pixel(x, y) << " vs "
                    << b.pixel(x, y);
                return out.str();
            }
    return std::nullopt;
}
