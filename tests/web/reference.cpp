// What the desktop's handlers make of the same input, for the page's tests to compare
// with: the shared handlers over recording controls, built natively.
//   web_reference pictures          the RGBA bytes of the 42 start pictures, in order
//   web_reference roll N KEYS       puzzle N, then the keys: the RGBA bytes of every
//                                   picture that the tilts show, in order
//   web_reference message           the error box's text for the number field's bytes,
//                                   read from the standard input
//   web_reference replay N KEYS     puzzle N, then the keys (u r d l, x for Enter): the
//                                   number field, the move label, the board's
//                                   description and the solved messages, one a line

#include "frontend/handlers.h"
#include "tests/support/recorded_controls.h"
#include "view/image.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    RecordedControls controls;
    frontend::Handlers handlers(controls);
    handlers.FormCreate();
    if (mode == "pictures") {
        for (int n = 1; n <= 42; ++n) {
            controls.number = std::to_string(n);
            handlers.Button2click();
            const std::span<const uint8_t> rgba = view::toRgba(controls.picture);
            std::fwrite(rgba.data(), 1, rgba.size(), stdout);
        }
        return 0;
    }
    if (mode == "roll" && argc == 4) {
        // Every picture of the tilts, in order.
        controls.number = argv[2];
        handlers.Button2click();
        for (const char key : std::string(argv[3]))
            for (const frontend::MenuEntry& entry : frontend::Handlers::menu())
                if (entry.caption == std::string_view(&key, 1)) {
                    controls.onPicture = [](view::Image& picture) {
                        const std::span<const uint8_t> rgba = view::toRgba(picture);
                        std::fwrite(rgba.data(), 1, rgba.size(), stdout);
                    };
                    (handlers.*entry.handler)();
                }
        return 0;
    }
    if (mode == "message") {
        controls.number.assign(std::istreambuf_iterator<char>(std::cin), {});
        handlers.Button2click();
        std::cout << controls.error;
        return 0;
    }
    if (mode == "replay" && argc == 4) {
        controls.number = argv[2];
        handlers.Button2click();
        // Each letter is the caption of PM1's entry that its key runs, as in the page.
        for (const char key : std::string(argv[3]))
            for (const frontend::MenuEntry& entry : frontend::Handlers::menu())
                if (entry.caption == std::string_view(&key, 1))
                    (handlers.*entry.handler)();
        std::cout << controls.number << '\n'
                  << controls.moves << '\n'
                  << controls.description << '\n'
                  << controls.messages << '\n';
        return 0;
    }
    std::cerr << "usage: web_reference pictures | roll N KEYS | message | replay N KEYS\n";
    return 2;
}
