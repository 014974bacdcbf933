// Inner walls of a loaded board: their places, lines, and which of them stop nothing.

#pragma once

#include "game/state.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// One inner wall: east of (x, y) or south of (x, y).
struct Wall {
    bool east = true;
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Wall&, const Wall&) = default;
};

// Every place an inner wall can stand on the board of `s`, east walls first.
std::vector<Wall> wallSlots(const game::GameState& s);
int32_t& entry(game::GameState& s, const Wall& w);
int32_t entry(const game::GameState& s, const Wall& w);

// The east-wall lines (row 1 first) and south-wall lines (column 1 first) of the inner
// walls of `s`, written as the collection writes them: values ascending, "0" when none.
std::vector<std::string> wallLines(const game::GameState& s);

// What is wrong with a wall line as the collection writes it, whose border value is
// `border` (columns for east lines, rows for south lines); empty when nothing is.
std::string wallLineFault(const std::string& line, int32_t border);

// Whether a ball on `c` could not roll in any direction: walls or edges on all four sides.
bool walledIn(const game::GameState& s, game::Position c);

// The cells that are walled in.
std::vector<game::Position> enclosedCells(const game::GameState& s);

// Inner walls whose removal changes no tilt of any placement reachable from the start
// cells: they stop no ball that can ever roll against them.
std::vector<Wall> idleWalls(const game::GameState& s);

// "(x, y)" and "x,y".
std::string cellText(game::Position p);
std::string wallText(const Wall& w);

} // namespace tools
