// The page's side of the window: the shared handlers drive the page's elements through
// the script in page.js. The script queues the player's input and runs one handler at a
// time through mw_run; a handler that pauses or shows a box suspends until the page
// resumes it (Asyncify), and the script calls in nothing meanwhile.

#include "frontend/controls.h"
#include "frontend/error_text.h"
#include "frontend/handlers.h"
#include "frontend/texts.h"
#include "view/image.h"

#include <cstdint>
#include <emscripten.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// clang-format off
EM_JS(void, pageSetText, (const char* id, const char* text), {
    mwPage.setText(UTF8ToString(id), UTF8ToString(text));
});
EM_JS(void, pageSetAttribute, (const char* id, const char* name, const char* value), {
    document.getElementById(UTF8ToString(id)).setAttribute(UTF8ToString(name), UTF8ToString(value));
});
// The field's text as UTF-8 with its length, since it may hold NUL characters.
EM_JS(char*, pageNumberText, (int* length), {
    const text = mwPage.numberText();
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    HEAP32[length >> 2] = size - 1;
    return copy;
});
EM_JS(void, pageAddMenuEntry, (int index, const char* caption, const char* key, const char* keyName, int shown), {
    mwPage.addMenuEntry(index, UTF8ToString(caption), UTF8ToString(key), UTF8ToString(keyName), !!shown);
});
EM_JS(void, pageClaimsKeys, (int bare, int modified), {
    mwPage.claimsKeys(!!bare, !!modified);
});
EM_JS(void, pageShowPicture, (const uint8_t* rgba, int width, int height), {
    mwPage.showPicture(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, pageCodes, (int start, int demo, int tick, int repaint), {
    mwPage.codes(start, demo, tick, repaint);
});
EM_JS(int, pageBoardWidth, (), { return mwPage.boardWidth(); });
EM_JS(int, pageBoardHeight, (), { return mwPage.boardHeight(); });
EM_JS(void, pageSetDemoShown, (int shown), { mwPage.setDemoShown(!!shown); });
EM_JS(void, pageStartTimer, (), { mwPage.startTimer(); });
EM_JS(void, pageStopTimer, (), { mwPage.stopTimer(); });
EM_JS(int, pageTimerActive, (), { return mwPage.timerActive() ? 1 : 0; });
EM_ASYNC_JS(void, pageBox, (const char* title, const char* text, int error), {
    await mwPage.box(UTF8ToString(title), UTF8ToString(text), !!error);
});
EM_ASYNC_JS(void, pagePause, (int ms), { await mwPage.pause(ms); });
// clang-format on

// The DOM's name of each key the handlers know.
const char* domKey(frontend::Key key) {
    switch (key) {
    case frontend::Key::Up:
        return "ArrowUp";
    case frontend::Key::Right:
        return "ArrowRight";
    case frontend::Key::Down:
        return "ArrowDown";
    case frontend::Key::Left:
        return "ArrowLeft";
    case frontend::Key::Enter:
        return "Enter";
    }
    return "";
}

class Page final : public frontend::Controls {
  public:
    std::string numberText() const override {
        int length = 0;
        const std::unique_ptr<char, decltype(&free)> text(pageNumberText(&length), &free);
        return std::string(text.get(), static_cast<size_t>(length));
    }
    void setNumberText(const std::string& text) override { pageSetText("Edit1", text.c_str()); }
    void setCountCaption(const std::string& text) override { pageSetText("L4", text.c_str()); }
    void setMoveCaption(const std::string& text) override { pageSetText("L7", text.c_str()); }
    // 657 x 571 as on the desktop, or the size in device pixels that a small screen gives.
    int boardWidth() const override { return pageBoardWidth(); }
    int boardHeight() const override { return pageBoardHeight(); }
    void showPicture(view::Image picture) override {
        // 0xffRRGGBB words become the canvas's R, G, B, A bytes.
        rgba_.resize(picture.pixels.size() * 4);
        uint8_t* out = rgba_.data();
        for (const view::Rgb p : picture.pixels) {
            *out++ = static_cast<uint8_t>(p >> 16);
            *out++ = static_cast<uint8_t>(p >> 8);
            *out++ = static_cast<uint8_t>(p);
            *out++ = static_cast<uint8_t>(p >> 24);
        }
        pageShowPicture(rgba_.data(), picture.width, picture.height);
    }
    void describeBoard(const std::string& description) override {
        pageSetText("pb1desc", description.c_str());
    }
    void announce(const std::string& text) override { pageSetText("live", text.c_str()); }
    void setDemoShown(bool shown) override { pageSetDemoShown(shown); }
    void setDemoCaption(const std::string& text) override { pageSetText("d3", text.c_str()); }
    void startTimer() override { pageStartTimer(); }
    void stopTimer() override { pageStopTimer(); }
    bool timerActive() const override { return pageTimerActive() != 0; }
    void showMessage(const std::string& text) override { box(text, false); }
    void showError(const std::string& text) override { box(text, true); }
    void pauseFor(int ms) override { pagePause(ms); }

  private:
    static void box(const std::string& text, bool error) {
        pageBox(std::string(frontend::kTitle).c_str(), text.c_str(), error ? 1 : 0);
    }

    std::vector<uint8_t> rgba_; // kept, so that a roll converts without allocating
};

Page page;
frontend::Handlers handlers(page);

std::string helpText() {
    std::string text;
    for (size_t i = 0; i < frontend::kHelpLines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += frontend::kHelpLines[i];
    }
    return text;
}

// What mw_run's codes after the menu's entries stand for; kRepaint is the platform's
// repaint after the board changed its size.
// The page ends with its tab, which frees all of the program at once: no FormDestroy.
enum Code { kStartButton = 100, kDemoButton, kTick, kRepaint };

} // namespace

extern "C" {

// Lays out the page's texts and menu, then creates the window as the desktop does.
EMSCRIPTEN_KEEPALIVE void mw_create() {
    pageSetText("title", std::string(frontend::kTitle).c_str());
    pageSetText("D2", std::string(frontend::kStartCaption).c_str());
    pageSetText("L3", std::string(frontend::kNumberCaption).c_str());
    pageSetText("d3", std::string(frontend::kDemoCaption).c_str());
    // The controls' texts at creation, as on the desktop; the first start overwrites them.
    pageSetText("Edit1", "1");
    pageSetText("L4", ".");
    pageSetText("L7", "Züge 0");
    pageSetText("p4M1", helpText().c_str());
    // What assistive technology calls the controls that show no name of their own.
    pageSetAttribute("pb1", "aria-label", std::string(frontend::kBoardName).c_str());
    pageSetAttribute("p4M1", "aria-label", std::string(frontend::kHelpName).c_str());
    pageSetAttribute("Edit1", "aria-description", std::string(frontend::kNumberKeyHint).c_str());
    const auto& menu = frontend::Handlers::menu();
    for (size_t i = 0; i < menu.size(); ++i)
        pageAddMenuEntry(static_cast<int>(i), std::string(menu[i].caption).c_str(),
                         domKey(menu[i].key), std::string(menu[i].keyName).c_str(),
                         menu[i].shown ? 1 : 0);
    pageClaimsKeys(frontend::Handlers::claimsKey(false), frontend::Handlers::claimsKey(true));
    pageCodes(kStartButton, kDemoButton, kTick, kRepaint);
    handlers.FormCreate();
}

// Runs one handler: a menu entry by its index (the keys and the context menu), the start
// button, the demonstration button or a tick of Timer2.
EMSCRIPTEN_KEEPALIVE void mw_run(int code) {
    const auto& menu = frontend::Handlers::menu();
    if (code >= 0 && static_cast<size_t>(code) < menu.size()) {
        (handlers.*menu[static_cast<size_t>(code)].handler)();
        return;
    }
    switch (code) {
    case kStartButton:
        handlers.Button2click();
        break;
    case kDemoButton:
        handlers.d3Click();
        break;
    case kTick:
        handlers.Timer2Timer();
        break;
    case kRepaint:
        handlers.showBoard();
        break;
    default:
        break;
    }
}

} // extern "C"
