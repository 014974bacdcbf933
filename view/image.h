// A plain picture: the pixels the board drawing writes, free of any toolkit, so that the
// desktop and the page show the very same bytes.

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace view {

// A colour as 0xffRRGGBB: opaque, red in bits 16 to 23, green 8 to 15, blue 0 to 7.
using Rgb = uint32_t;

constexpr Rgb rgb(int red, int green, int blue) {
    return 0xff000000u | (static_cast<Rgb>(red & 0xff) << 16) |
           (static_cast<Rgb>(green & 0xff) << 8) | static_cast<Rgb>(blue & 0xff);
}

// width x height pixels, row by row from the top-left one; empty when either size is 0.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    bool isNull() const { return pixels.empty(); }
    Rgb pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// The pixels of `picture` as a canvas holds them: R, G, B, A bytes, into `out`, which keeps
// its capacity from one picture to the next.
inline void toRgba(const Image& picture, std::vector<uint8_t>& out) {
    out.resize(picture.pixels.size() * 4);
    uint8_t* at = out.data();
    for (const Rgb p : picture.pixels) {
        *at++ = static_cast<uint8_t>(p >> 16);
        *at++ = static_cast<uint8_t>(p >> 8);
        *at++ = static_cast<uint8_t>(p);
        *at++ = static_cast<uint8_t>(p >> 24);
    }
}

} // namespace view
