// The board in words, for a player who listens rather than looks.

#include "window/description.h"

namespace window {

namespace {

// The column comes from x and the row from y, so {3, 1} reads "Spalte 3, Zeile 1".
std::string cellName(game::Position p) {
    return "Spalte " + std::to_string(p.x) + ", Zeile " + std::to_string(p.y);
}

// A value that none of the cases names yields an empty string, never a null pointer, so callers
// can append the result unchecked.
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

// Cells count from 1: column 0 is off the board, column s.columns is still on it.
bool onBoard(const game::GameState& s, game::Position p) {
    return p.x >= 1 && p.x <= s.columns && p.y >= 1 && p.y <= s.rows;
}

// Where the balls rest, as a sentence part: "Kugel in Spalte 1, Zeile 1" or both balls.
std::string ballsAt(const game::GameState& s, game::Position ball1, game::Position ball2) {
    if (!s.twoBalls)
        return "Kugel in " + cellName(ball1);
    return "Kugel 1 in " + cellName(ball1) + ", Kugel 2 in " + cellName(ball2);
}

} // namespace

std::string boardDescription(const game::GameState& s) {
    // Guards the trial rolls below: with a size out of range or a ball in play off the board, the
    // tilt sentences are left out and the rest is still told.
    const bool playable = s.columns >= 1 && s.columns <= game::kMaxCells && s.rows >= 1 &&
                          s.rows <= game::kMaxCells && onBoard(s, s.ball1) &&
                          (!s.twoBalls || onBoard(s, s.ball2));
    std::string text = "Aufgabe " + std::to_string(s.gameNumber) + ", " +
                       std::to_string(s.columns) + " Spalten mal " + std::to_string(s.rows) +
                       " Zeilen. ";
    if (!s.twoBalls)
        text += "Kugel in " + cellName(s.ball1) + ", Ziel in " + cellName(s.target1) + ". ";
    else
        text += "Kugel 1 in " + cellName(s.ball1) + ", Kugel 2 in " + cellName(s.ball2) +
                ". Ziele in " + cellName(s.target1) + " und " + cellName(s.target2) + ". ";
    if (playable)
        for (const game::Direction d : game::kDirections) {
            // Fresh copies for each direction, so every trial starts from the resting balls and
            // not from where the previous trial ended.
            game::Position a = s.ball1, b = s.ball2;
            // rollTwo's result says whether anything moved; for one ball the comma expression
            // rolls first, then compares. A ball still at {1, 1} after Left gives "Nach links:
            // keine Bewegung."
            const bool moves = s.twoBalls ? game::rollTwo(s, a, b, d)
                                          : (game::rollOne(s, a, d, [] {}), a != s.ball1);
            text += std::string("Nach ") + directionName(d) + ": " +
                    (moves ? ballsAt(s, a, b) : std::string("keine Bewegung")) + ". ";
        }
    text += "Züge " + std::to_string(s.moveCount) + ". ";
    text += game::isSolved(s) ? "Gelöst." : "Nicht gelöst.";
    return text;
}

// Rolls nothing itself: `s` must already hold the balls and move count as they are after the tilt
// in direction `d`.
std::string tiltAnnouncement(const game::GameState& s, game::Direction d) {
    return std::string("Nach ") + directionName(d) + " gekippt: " + ballsAt(s, s.ball1, s.ball2) +
           ". Züge " + std::to_string(s.moveCount) + ".";
}

} // namespace window
