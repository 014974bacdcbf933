// The board's plain picture as Qt reads it.

#pragma once

#include "view/image.h"

#include <QImage>

// A QImage over `picture`'s pixels, without a copy: Format_RGB32 holds 0xffRRGGBB, as the
// picture does. Valid while `picture` lives unchanged.
inline QImage qtView(const view::Image& picture) {
    return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                  picture.height, static_cast<qsizetype>(picture.width) * 4, QImage::Format_RGB32);
}
