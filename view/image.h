// A plain picture: the pixels the board drawing writes, free of any toolkit, so that the
// desktop and the page show the very same bytes.

#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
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

// The pixels of `picture` turned, in place, into the bytes a canvas holds: R, G, B, A.
// Afterwards the picture's words hold those bytes and no longer 0xffRRGGBB.
inline std::span<const uint8_t> toRgba(Image& picture) {
    static_assert(std::endian::native == std::endian::little, "words laid out low byte first");
    // Swaps red and blue; green and alpha already lie where R, G, B, A bytes put them.
    for (Rgb& p : picture.pixels)
        p = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    return {reinterpret_cast<const uint8_t*>(picture.pixels.data()), picture.pixels.size() * 4};
}

} // namespace view
