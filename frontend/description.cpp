// The board in words, for a player who listens rather than looks. Each of the four
// "Nach …:" sentences says where the balls would come to rest, so the listener can plan
// the next tilt without knowing the walls.

#include "frontend/description.h"

#include <cstdlib>

namespace frontend {

namespace {

std::string cellName(game::Position p) {
    return "Spalte " + std::to_string(p.x) + ", Zeile " + std::to_string(p.y);
}

const char* directionName(game::Direction d) {
    switch (d) {
    case game::Direction::Up:
        return "oben";
    case game::Direction::Down:
        return "unten";
    case game::Direction::Left:
        return "links";
    case game::Direction::Right:
        return "rechts";
    }
    return "";
}

bool onBoard(const game::GameState& s, game::Position p) {
    return p.x >= 1 && p.x <= s.columns && p.y >= 1 && p.y <= s.rows;
}

// "rollt 3 Felder bis Spalte 4, Zeile 1" or "bleibt in Spalte 1, Zeile 1". A tilt rolls
// along one line, so the distance is the difference in one coordinate.
std::string rollOf(game::Position from, game::Position to) {
    if (from == to)
        return "bleibt in " + cellName(to);
    const int cells = std::abs(to.x - from.x) + std::abs(to.y - from.y);
    return "rollt " + std::to_string(cells) + (cells == 1 ? " Feld" : " Felder") + " bis " +
           cellName(to);
}

// The sentence for a tilt in `d`: where the balls would go and whether that solves it.
std::string tiltPreview(const game::GameState& s, game::Direction d) {
    game::Position ball1 = s.ball1, ball2 = s.ball2;
    const game::SideTilt tilt = game::tiltOnSide(s, ball1, ball2, d);
    std::string text = std::string("Nach ") + directionName(d) + ": ";
    if (!tilt.moved)
        return text + "keine Bewegung. ";
    if (s.twoBalls)
        text += "Kugel 1 " + rollOf(s.ball1, ball1) + "; Kugel 2 " + rollOf(s.ball2, ball2);
    else
        text += "Kugel " + rollOf(s.ball1, ball1);
    if (tilt.solved)
        text += " und löst die Aufgabe";
    return text + ". ";
}

} // namespace

std::string boardDescription(const game::GameState& s, int32_t puzzle) {
    const bool playable = s.columns >= 1 && s.columns <= game::kMaxCells && s.rows >= 1 &&
                          s.rows <= game::kMaxCells && onBoard(s, s.ball1) &&
                          (!s.twoBalls || onBoard(s, s.ball2));
    std::string text = "Aufgabe " + std::to_string(puzzle) + ", " + std::to_string(s.columns) +
                       " Spalten mal " + std::to_string(s.rows) + " Zeilen. ";
    if (!s.twoBalls)
        text += "Kugel in " + cellName(s.ball1) + ", Ziel in " + cellName(s.target1) + ". ";
    else
        text += "Kugel 1 in " + cellName(s.ball1) + ", Kugel 2 in " + cellName(s.ball2) +
                ". Ziele in " + cellName(s.target1) + " und " + cellName(s.target2) + ". ";
    if (playable)
        for (const game::Direction d : game::kDirections)
            text += tiltPreview(s, d);
    text += "Züge " + std::to_string(s.moveCount) + ". ";
    text += game::isSolved(s) ? "Gelöst." : "Nicht gelöst.";
    return text;
}

std::string tiltAnnouncement(const game::GameState& s, game::Direction d, bool moved) {
    std::string text = directionName(d);
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    if (!moved)
        return text + ": keine Bewegung.";
    if (!s.twoBalls)
        text += ": " + cellName(s.ball1);
    else
        text += ": Kugel 1 " + cellName(s.ball1) + "; Kugel 2 " + cellName(s.ball2);
    return text + ". Züge " + std::to_string(s.moveCount) + ".";
}

std::string startAnnouncement(const game::GameState& s, int32_t puzzle) {
    const std::string text = "Aufgabe " + std::to_string(puzzle);
    if (!s.twoBalls)
        return text + ", eine Kugel in " + cellName(s.ball1) + ".";
    return text + ", zwei Kugeln: " + cellName(s.ball1) + " und " + cellName(s.ball2) + ".";
}

} // namespace frontend
