// The window's handlers, free of any toolkit: the start-game command, the board refresh
// with its solved handling, the four tilts, the demonstration and the keys. The desktop
// window and the page each own one and turn their events into its calls.

#pragma once

#include "frontend/controls.h"
#include "game/rules.h"
#include "game/state.h"

#include <array>
#include <optional>
#include <string_view>

namespace frontend {

// The five keys that act wherever the focus is.
enum class Key { Up, Right, Down, Left, Enter };

class Handlers;

// An entry of the context menu PM1: its name, caption, key and the name shown for the
// key ("" for none), whether the menu shows it, and its handler.
struct MenuEntry {
    std::string_view name;
    std::string_view caption;
    Key key;
    std::string_view keyName;
    bool shown;
    void (Handlers::*handler)();
};

class Handlers {
  public:
    explicit Handlers(Controls& controls) : controls_(controls) {}

    game::GameState& state() { return state_; }
    const game::GameState& state() const { return state_; }

    void FormCreate();   // the collection into puzzleLines, then the start-game command
    void FormDestroy();  // timer off, puzzleLines freed
    void Button2click(); // start the puzzle whose number stands in Edit1; shows its errors
    void pb1Paint();     // board refresh: number field, picture, move label, solved test
    void showBoard();    // the refresh without the solved test, for the platform's repaints
    void l1Click();      // tilt up
    void r1Click();      // tilt right
    void d1Click();      // tilt down
    void l2Click();      // tilt left
    void d3Click();      // start or abort the demonstration
    void Timer2Timer();  // next demonstration move
    void sayBoard();     // the board's description, as an announcement: the key Alt+B

    // Whether one of the five keys goes to its handler before the focused control sees it.
    static bool claimsKey(bool modifierHeld);

    static const std::array<MenuEntry, 5>& menu();

  private:
    void tiltBoard(game::Direction d);
    void announceSolved();
    void stopDemonstration(); // timer off, caption "Demonstration"
    void announceTilt();      // the running tilt's announcement, once

    Controls& controls_;
    game::GameState state_;
    int32_t puzzleOnBoard_ = 0; // the puzzle last loaded; gameNumber moves on when solved
    // The tilt under way, until it is announced: its direction, and whether a refresh
    // showed it (a tilt that moves nothing shows nothing).
    std::optional<game::Direction> tilting_;
    bool tiltShown_ = false;
};

} // namespace frontend
