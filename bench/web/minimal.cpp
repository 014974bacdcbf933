// The reference page for the page's start-up figure: Emscripten's least that paints one
// 657 x 571 canvas from WebAssembly, built with the page's own options.

#include <cstdint>
#include <emscripten.h>
#include <vector>

// clang-format off
EM_JS(void, paint, (const uint8_t* rgba, int width, int height), {
    const canvas = document.getElementById('pb1');
    canvas.getContext('2d').putImageData(
        new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)), width, height), 0, 0);
});
// clang-format on

int main() {
    constexpr int width = 657, height = 571;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0xff);
    for (size_t i = 0; i < rgba.size(); i += 4 * 7)
        rgba[i] = 0;
    paint(rgba.data(), width, height);
}
