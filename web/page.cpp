// The page's side of the window: the shared handlers drive the page's elements through
// the script in page.js. The script queues the player's input and runs one handler at a
// time through mw_run. A handler runs to its end at once; what it does to the window from
// its first pause or box on, pictures, pauses and boxes included, the script plays
// afterwards in its order, one picture per frame, and runs the next input only once all
// of it has been played.

#include "frontend/controls.h"
#include "frontend/error_text.h"
#include "frontend/handlers.h"
#include "frontend/layout.h"
#include "frontend/texts.h"
#include "view/image.h"

#include <cstdint>
#include <emscripten.h>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// clang-format off
EM_JS(void, pageSetText, (const char* id, const char* text), {
    mwPage.setText(UTF8ToString(id), UTF8ToString(text));
});
EM_JS(void, pageSetAttribute, (const char* id, const char* name, const char* value), {
    mwPage.setAttribute(UTF8ToString(id), UTF8ToString(name), UTF8ToString(value));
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
EM_JS(void, pageWindow, (int width, int height, int fontHeight, int bold, const char* families), {
    mwPage.window(width, height, fontHeight, !!bold, UTF8ToString(families));
});
EM_JS(void, pagePlace, (const char* id, int kind, int left, int top, int width, int height, int fontHeight, int bold, int background, const char* text), {
    mwPage.place(UTF8ToString(id), kind, left, top, width, height, fontHeight, !!bold, background, UTF8ToString(text));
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
// The key that mw_key asks about: its DOM key and code, cut to the buffers, and the held
// modifiers as frontend::Held bits.
EM_JS(int, pageKey, (char* key, int keySize, char* code, int codeSize), {
    const k = mwPage.key;
    stringToUTF8(k.key, key, keySize);
    stringToUTF8(k.code, code, codeSize);
    return k.held;
});
EM_JS(void, pageSelectNumber, (), { mwPage.selectNumber(); });
EM_JS(void, pageRunTimer, (int ms), { mwPage.runTimer(ms); });
EM_JS(void, pageHaltTimer, (), { mwPage.haltTimer(); });
EM_JS(void, pageBox, (const char* title, const char* text, int error), {
    mwPage.box(UTF8ToString(title), UTF8ToString(text), !!error);
});
EM_JS(void, pagePause, (int ms), { mwPage.pause(ms); });
// clang-format on

// The DOM's names of the keys the handlers know: a named key by its `key`, a letter by
// its `code`, the key's place, which Alt does not change (Alt+S gives "ß" on some systems).
struct DomKey {
    frontend::Key key;
    std::string_view name;
    std::string_view code;
};
constexpr DomKey kDomKeys[] = {
    {frontend::Key::Up, "ArrowUp", ""},     {frontend::Key::Right, "ArrowRight", ""},
    {frontend::Key::Down, "ArrowDown", ""}, {frontend::Key::Left, "ArrowLeft", ""},
    {frontend::Key::Enter, "Enter", ""},    {frontend::Key::S, "s", "KeyS"},
    {frontend::Key::B, "b", "KeyB"},
};

const char* domKeyName(frontend::Key key) {
    for (const DomKey& k : kDomKeys)
        if (k.key == key)
            return k.name.data();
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
    // Answered at once, also while the script still plays: the layout's size where the page
    // shows the desktop's window, else the size in device pixels that a small screen gives
    // the board now. A new size brings a repaint of its own.
    int boardWidth() const override { return pageBoardWidth(); }
    int boardHeight() const override { return pageBoardHeight(); }
    void showPicture(view::Image picture) override {
        pageShowPicture(view::toRgba(picture).data(), picture.width, picture.height);
    }
    void describeBoard(const std::string& description) override {
        // An attribute of the board itself, set in its turn of the script: Chromium hands a
        // screen reader each new value, which it did not for the text of a hidden element
        // that the board pointed to.
        pageSetAttribute("pb1", "aria-description", description.c_str());
    }
    void announce(const std::string& text) override { pageSetText("live", text.c_str()); }
    void setDemoShown(bool shown) override { pageSetDemoShown(shown); }
    void setDemoCaption(const std::string& text) override { pageSetText("d3", text.c_str()); }
    void selectNumber() override { pageSelectNumber(); }
    // The timer's state is the handlers' at once; the page's timer follows when the
    // script plays the switch.
    void runTimer(int intervalMs) override {
        timerRuns_ = true;
        pageRunTimer(intervalMs);
    }
    void haltTimer() override {
        timerRuns_ = false;
        pageHaltTimer();
    }
    bool timerRuns() const override { return timerRuns_; }
    void showMessage(const std::string& text) override { box(text, false); }
    void showError(const std::string& text) override { box(text, true); }
    void pauseFor(int ms) override { pagePause(ms); }

  private:
    static void box(const std::string& text, bool error) {
        pageBox(std::string(frontend::kTitle).c_str(), text.c_str(), error ? 1 : 0);
    }

    bool timerRuns_ = false;
};

Page page;
frontend::Handlers handlers(page);

// What mw_run's codes after the menu's entries stand for; kRepaint is the platform's
// repaint after the board changed its size; kKey + i is the key binding i.
// The page ends with its tab, which frees all of the program at once: no FormDestroy.
enum Code { kStartButton = 100, kDemoButton, kTick, kRepaint, kKey = 200 };

} // namespace

extern "C" {

// Lays out the page's window, texts and menu, then creates the window as the desktop does.
EMSCRIPTEN_KEEPALIVE void mw_create() {
    const frontend::WindowLayout& layout = frontend::windowLayout();
    std::string families;
    for (const std::string_view family : frontend::kFontFamilies)
        families += "\"" + std::string(family) + "\", ";
    pageWindow(layout.width, layout.height, layout.font.pixelHeight, layout.font.bold ? 1 : 0,
               (families + "sans-serif").c_str());
    for (const frontend::ControlLayout& c : layout.controls)
        pagePlace(std::string(c.id).c_str(), static_cast<int>(c.kind), c.rect.left, c.rect.top,
                  c.rect.width, c.rect.height, c.font.pixelHeight, c.font.bold ? 1 : 0,
                  c.background, c.text.c_str());
    pageSetText("title", std::string(frontend::kTitle).c_str());
    // What assistive technology calls the controls that show no name of their own.
    pageSetAttribute("pb1", "aria-label", std::string(frontend::kBoardName).c_str());
    pageSetAttribute("p4M1", "aria-label", std::string(frontend::kHelpName).c_str());
    pageSetAttribute("Edit1", "aria-description", std::string(frontend::kNumberKeyHint).c_str());
    const auto& menu = frontend::Handlers::menu();
    for (size_t i = 0; i < menu.size(); ++i)
        pageAddMenuEntry(static_cast<int>(i), std::string(menu[i].caption).c_str(),
                         domKeyName(menu[i].key), std::string(menu[i].keyName).c_str(),
                         menu[i].shown ? 1 : 0);
    pageCodes(kStartButton, kDemoButton, kTick, kRepaint);
    handlers.FormCreate();
}

// The code that mw_run takes for the key in mwPage.key, or -1 when the key goes on to the
// focused element.
EMSCRIPTEN_KEEPALIVE int mw_key() {
    char key[32], code[32];
    const int held = pageKey(key, sizeof key, code, sizeof code);
    for (const DomKey& k : kDomKeys) {
        if (k.code.empty() ? k.name != key : k.code != code)
            continue;
        const std::span<const frontend::KeyBinding> keys = frontend::Handlers::keys();
        const frontend::KeyBinding* b =
            frontend::Handlers::bindingFor(k.key, static_cast<unsigned>(held));
        return b ? kKey + static_cast<int>(b - keys.data()) : -1;
    }
    return -1;
}

// Timer2 rang: its tick waits until the input queued before it has run (mw_tick_due, then
// mw_run's kTick).
EMSCRIPTEN_KEEPALIVE void mw_timer_rang() {
    handlers.timerRang();
}
EMSCRIPTEN_KEEPALIVE int mw_tick_due() {
    return handlers.tickDue() ? 1 : 0;
}

// Runs one handler: a menu entry by its index (the context menu), the start button, the
// demonstration button, the due tick of Timer2 or a key's binding.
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
        handlers.runDueTick();
        break;
    case kRepaint:
        handlers.showBoard();
        break;
    default:
        if (const auto keys = frontend::Handlers::keys();
            code >= kKey && static_cast<size_t>(code - kKey) < keys.size())
            (handlers.*keys[static_cast<size_t>(code - kKey)].handler)();
        break;
    }
}

} // extern "C"
