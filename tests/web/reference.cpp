// What the desktop's handlers make of the same input, for the page's tests to compare
// with: the shared handlers over recording controls, built natively.
//   web_reference pictures          the RGBA bytes of the 42 start pictures, in order
//   web_reference message           the error box's text for the number field's bytes,
//                                   read from the standard input
//   web_reference replay N KEYS     puzzle N, then the keys (u r d l, x for Enter): the
//                                   number field, the move label, the board's
//                                   description and the solved messages, one a line

#include "frontend/controls.h"
#include "frontend/handlers.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

class Recorder final : public frontend::Controls {
  public:
    std::string number = "1", moves, description, error;
    view::Image picture;
    int solved = 0;

    std::string numberText() const override { return number; }
    void setNumberText(const std::string& text) override { number = text; }
    void setCountCaption(const std::string&) override {}
    void setMoveCaption(const std::string& text) override { moves = text; }
    int boardWidth() const override { return 657; }
    int boardHeight() const override { return 571; }
    void showPicture(view::Image p) override { picture = std::move(p); }
    void describeBoard(const std::string& text) override { description = text; }
    void announce(const std::string&) override {}
    void setDemoShown(bool) override {}
    void setDemoCaption(const std::string&) override {}
    void startTimer() override {}
    void stopTimer() override {}
    bool timerActive() const override { return false; }
    void showMessage(const std::string&) override { ++solved; }
    void showError(const std::string& text) override { error = text; }
    void pauseFor(int) override {}
};

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    Recorder controls;
    frontend::Handlers handlers(controls);
    handlers.FormCreate();
    if (mode == "pictures") {
        for (int n = 1; n <= 42; ++n) {
            controls.number = std::to_string(n);
            handlers.Button2click();
            for (const view::Rgb p : controls.picture.pixels) {
                const unsigned char rgba[4] = {
                    static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                    static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 24)};
                std::fwrite(rgba, 1, 4, stdout);
            }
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
                  << controls.solved << '\n';
        return 0;
    }
    std::cerr << "usage: web_reference pictures | message | replay N KEYS\n";
    return 2;
}
