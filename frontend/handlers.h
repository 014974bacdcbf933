// The window's handlers, free of any toolkit: the start-game command, the board refresh
// with its solved handling, the four tilts, the demonstration and the keys. The desktop
// window and the page each own one and turn their events into its calls.

#pragma once

#include "frontend/controls.h"
#include "game/rules.h"
#include "game/state.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace frontend {

// The keys that act wherever the focus is; each front end names its own for them.
enum class Key { Up, Right, Down, Left, Enter, S, B };

// The modifier keys held with a key, as bits. A front end counts any other modifier that
// its platform knows as Meta, so that no unknown chord acts as a bare key.
enum Held : unsigned { kBare = 0, kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8 };

class Handlers;
using Handler = void (Handlers::*)();

// An entry of the context menu PM1: its name, caption, key and the name shown for the
// key ("" for none), whether the menu shows it, and its handler.
struct MenuEntry {
    std::string_view name;
    std::string_view caption;
    Key key;
    std::string_view keyName;
    bool shown;
    Handler handler;
};

// A key with exactly the modifiers `held`, and the handler it runs before the focused
// control sees it.
struct KeyBinding {
    Key key;
    unsigned held;
    Handler handler;
};

class Handlers {
  public:
    explicit Handlers(Controls& controls) : controls_(controls) {}

    game::GameState& state() { return state_; }
    const game::GameState& state() const { return state_; }

    void FormCreate();    // the collection into puzzleLines, then the start-game command
    void FormDestroy();   // timer off, puzzleLines freed
    void Button2click();  // start the puzzle whose number stands in Edit1; shows its errors
    void pb1Paint();      // board refresh: number field, picture, move label, solved test
    void showBoard();     // the refresh without the solved test, for the platform's repaints
    void l1Click();       // tilt up
    void r1Click();       // tilt right
    void d1Click();       // tilt down
    void l2Click();       // tilt left
    void d3Click();       // start or abort the demonstration
    void Timer2Timer();   // next demonstration move
    void Edit1Shortcut(); // Alt+S: the number field focused, its text selected to replace
    void sayBoard();      // Alt+B: the board's description, as an announcement

    // Timer2 rang. The tick falls due, but waits behind the input that was queued before
    // it: the front end runs that input, then runDueTick. Rings while a tick is due make
    // one tick, so a late tick is not made up.
    void timerRang();
    bool tickDue() const { return tickDue_; }
    // The due tick, unless the queued input switched the replay over or solved the board.
    void runDueTick();

    static constexpr int kDemoInterval = 300; // ms between the demonstration's ticks

    static const std::array<MenuEntry, 5>& menu();
    // Every key of the window: PM1's shortcuts, bare only, then the others.
    static std::span<const KeyBinding> keys();
    // The binding of `key` with `held`, or nullptr when the key goes on to the focused
    // control.
    static const KeyBinding* bindingFor(Key key, unsigned held);

  private:
    void tiltBoard(game::Direction d);
    void announceSolved();
    void stopDemonstration(); // timer off, caption "Demonstration"
    void runTimer();
    void haltTimer();

    Controls& controls_;
    game::GameState state_;
    int32_t puzzleOnBoard_ = 0; // the puzzle last loaded; gameNumber moves on when solved
    // The tilt under way, until it is announced: its direction, and whether a refresh
    // showed it (a tilt that moves nothing shows nothing).
    std::optional<game::Direction> tilting_;
    bool tiltShown_ = false;
    bool tickDue_ = false; // Timer2 rang and its tick waits behind queued input
};

} // namespace frontend
