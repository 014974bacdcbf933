// Reading, writing and judging the inner walls of a board.

#include "tools/walls.h"

#include "game/collection.h"
#include "game/rules.h"
#include "game/solver.h"

#include <algorithm>
#include <optional>

namespace tools {

// Lists, writes, checks and judges the inner walls of a board, each named by a cell and whether
// the wall is on its east or south side. wallSlots gives the places where one can stand, leaving
// out the border, and entry leads from such a place to the state's wall arrays. wallLines and
// wallLineFault share one text form, a line per row and then per column. idleWalls builds on
// wallSlots and entry to try the board without each wall in turn.
std::vector<Wall> wallSlots(const game::GameState& s) {
    std::vector<Wall> slots;
    for (int32_t y = 1; y <= s.rows; ++y)
        for (int32_t x = 1; x < s.columns; ++x)
            slots.push_back({true, x, y});
    for (int32_t x = 1; x <= s.columns; ++x)
        for (int32_t y = 1; y < s.rows; ++y)
            slots.push_back({false, x, y});
    return slots;
}

// Returns a reference, so that idleWalls can take a wall out of its scratch board and put it back;
// the const overload only reads.
int32_t& entry(game::GameState& s, const Wall& w) {
    return w.east ? s.eastWalls[w.x][w.y] : s.southWalls[w.x][w.y];
}

int32_t entry(const game::GameState& s, const Wall& w) {
    return w.east ? s.eastWalls[w.x][w.y] : s.southWalls[w.x][w.y];
}

std::vector<std::string> wallLines(const game::GameState& s) {
    std::vector<std::string> lines;
    const auto line = [](auto set, int32_t border) {
        std::string text;
        // Counting upwards and stopping before the border gives the strictly rising values that
        // wallLineFault asks for.
        for (int32_t v = 1; v < border; ++v)
            if (set(v))
                text += game::wallCharOf(v);
        return text.empty() ? std::string("0") : text;
    };
    for (int32_t y = 1; y <= s.rows; ++y)
        lines.push_back(line([&](int32_t x) { return s.eastWalls[x][y] != 0; }, s.columns));
    for (int32_t x = 1; x <= s.columns; ++x)
        lines.push_back(line([&](int32_t y) { return s.southWalls[x][y] != 0; }, s.rows));
    return lines;
}

std::string wallLineFault(const std::string& line, int32_t border) {
    // A lone "0" stands for no walls and must pass before the loop, which rejects the value 0.
    if (line == "0")
        return {};
    if (line.empty())
        return "leere Wandzeile statt \"0\"";
    int32_t previous = 0;
    for (const char c : line) {
        const std::optional<int32_t> v = game::wallValueOf(c);
        // An empty v equals neither 0 nor border, so an unknown character falls through to the
        // range check below.
        if (v == 0)
            return "Randwert 0 in \"" + line + "\"";
        if (v == border)
            return "Randwert " + std::to_string(border) + " in \"" + line + "\"";
        if (!v || *v > border)
            return "Wandzeichen '" + std::string(1, c) + "' außerhalb des Spielfelds";
        // With border 5, the values 1, 3 pass, while 3, 1 and 1, 1 both fail at the second
        // character.
        if (*v <= previous)
            return "Wandzeichen nicht aufsteigend ohne Wiederholung in \"" + line + "\"";
        previous = *v;
    }
    return {};
}

bool walledIn(const game::GameState& s, game::Position c) {
    return std::none_of(std::begin(game::kDirections), std::end(game::kDirections),
                        [&](game::Direction d) { return game::canStep(s, c, d); });
}

std::vector<game::Position> enclosedCells(const game::GameState& s) {
    std::vector<game::Position> cells;
    for (int32_t y = 1; y <= s.rows; ++y)
        for (int32_t x = 1; x <= s.columns; ++x)
            if (walledIn(s, {x, y}))
                cells.push_back({x, y});
    return cells;
}

// A wall is idle when removing it alone, with all others standing, changes no tilt from a
// reachable placement. Two idle walls may therefore still matter when both are removed.
std::vector<Wall> idleWalls(const game::GameState& s) {
    // Taking a board that differs by a wall or two works out only their rows and columns
    // again and says which rests changed; only the reachable placements with a ball on
    // such a cell are tilted again.
    game::TiltSpace tilts;
    tilts.take(s);
    // This must run while tilts still holds the full board; r.next is what each later board is
    // compared with.
    const game::Reachable r = game::reachable(s, tilts);
    std::vector<std::vector<size_t>> onCell(static_cast<size_t>(tilts.cells()));
    for (size_t i = 0; i < r.placements.size(); ++i) {
        const auto [first, second] = game::cellsOf(s, r.placements[i]);
        onCell[static_cast<size_t>(first)].push_back(i);
        // A placement is listed under both balls' cells, since a changed rest under either can
        // alter the tilt.
        if (s.twoBalls)
            onCell[static_cast<size_t>(second)].push_back(i);
    }
    // The board alone: a loaded state also carries the whole collection.
    game::GameState without;
    without.columns = s.columns;
    without.rows = s.rows;
    without.twoBalls = s.twoBalls;
    without.target1 = s.target1;
    without.target2 = s.target2;
    without.eastWalls = s.eastWalls;
    without.southWalls = s.southWalls;
    std::vector<Wall> idle;
    for (const Wall& w : wallSlots(s)) {
        if (entry(s, w) == 0)
            continue;
        entry(without, w) = 0;
        tilts.take(without);
        // The wall goes back at once, so the next board differs from this one by two walls: this
        // one restored and the next removed.
        entry(without, w) = 1;
        const auto same = [&](const game::TiltSpace::Change& c) {
            const std::vector<size_t>& placed = onCell[static_cast<size_t>(c.cell)];
            // A changed cell on which no reachable placement has a ball gives an empty list and
            // counts as the same.
            return std::all_of(placed.begin(), placed.end(), [&](size_t i) {
                // r.next holds four results per placement in the order of kDirections: placement 3
                // in direction 2 is at index 14.
                return tilts.tilt(r.placements[i], game::kDirections[c.direction]).next ==
                       r.next[i * 4 + c.direction];
            });
        };
        if (std::all_of(tilts.changes().begin(), tilts.changes().end(), same))
            idle.push_back(w);
    }
    return idle;
}

std::string cellText(game::Position p) {
    std::string text(1, '(');
    text += std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    return text;
}

// Wall {false, 2, 3} reads "südlich von (2, 3)".
std::string wallText(const Wall& w) {
    return std::string(w.east ? "östlich" : "südlich") + " von " + cellText({w.x, w.y});
}

} // namespace tools
