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
//   web_reference trace N ACTIONS   puzzle N, then the actions, one a line of the standard
//                                   input (u r d l x as above, =TEXT puts TEXT in the
//                                   number field); after each a line: number field, move
//                                   label, description, solved messages, error boxes,
//                                   tab-separated
//   web_reference geometry N W H    puzzle N on a W x H board area: columns, rows, cell
//                                   size, board left and top
//   web_reference solution N        puzzle N's stored solution

#include "frontend/handlers.h"
#include "tests/support/recorded_controls.h"
#include "view/image.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The recording window with a board area of any size, counting its error boxes.
class Reference final : public RecordedControls {
  public:
    int width = frontend::windowLayout()["pb1"].rect.width;
    int height = frontend::windowLayout()["pb1"].rect.height;
    int errors = 0;

    int boardWidth() const override { return width; }
    int boardHeight() const override { return height; }
    void showError(const std::string& text) override {
        RecordedControls::showError(text);
        ++errors;
    }
};

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    Reference controls;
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
    // Each letter is the caption of PM1's entry that its key runs, as in the page.
    const auto press = [&](char key) {
        for (const frontend::MenuEntry& entry : frontend::Handlers::menu())
            if (entry.caption == std::string_view(&key, 1))
                (handlers.*entry.handler)();
    };
    if (mode == "roll" && argc == 4) {
        // Every picture of the tilts, in order.
        controls.number = argv[2];
        handlers.Button2click();
        controls.onPicture = [](view::Image& picture) {
            const std::span<const uint8_t> rgba = view::toRgba(picture);
            std::fwrite(rgba.data(), 1, rgba.size(), stdout);
        };
        for (const char key : std::string(argv[3]))
            press(key);
        return 0;
    }
    if (mode == "message") {
        controls.number.assign(std::istreambuf_iterator<char>(std::cin), {});
        handlers.Button2click();
        std::cout << controls.error;
        return 0;
    }
    if (mode == "trace" && argc == 3) {
        controls.number = argv[2];
        handlers.Button2click();
        for (std::string action; std::getline(std::cin, action);) {
            if (!action.empty() && action[0] == '=')
                controls.number = action.substr(1);
            else if (action.size() == 1)
                press(action[0]);
            std::cout << controls.number << '\t' << controls.moves << '\t' << controls.description
                      << '\t' << controls.messages << '\t' << controls.errors << '\n';
        }
        return 0;
    }
    if (mode == "solution" && argc == 3) {
        controls.number = argv[2];
        handlers.Button2click();
        std::cout << handlers.state().demoMoves << '\n';
        return 0;
    }
    if (mode == "geometry" && argc == 5) {
        controls.width = std::stoi(argv[3]);
        controls.height = std::stoi(argv[4]);
        controls.number = argv[2];
        handlers.Button2click();
        const game::GameState& s = handlers.state();
        const int left = (controls.width - s.columns * s.cellSize) / 2;
        const int top = (controls.height - s.rows * s.cellSize) / 2;
        std::cout << s.columns << ' ' << s.rows << ' ' << s.cellSize << ' ' << left << ' ' << top
                  << '\n';
        return 0;
    }
    if (mode == "replay" && argc == 4) {
        controls.number = argv[2];
        handlers.Button2click();
        for (const char key : std::string(argv[3]))
            press(key);
        std::cout << controls.number << '\n'
                  << controls.moves << '\n'
                  << controls.description << '\n'
                  << controls.messages << '\n';
        return 0;
    }
    std::cerr << "usage: web_reference pictures | roll N KEYS | message | replay N KEYS |\n"
                 "       trace N | geometry N W H | solution N\n";
    return 2;
}
