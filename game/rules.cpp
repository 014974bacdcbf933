// The rolling rules and the tilt with its refresh and pause hooks.

#include "game/rules.h"

namespace game {

// Applies the rolling rules to the balls in play or to positions tried on the side. tilt and
// tiltOnSide both run tiltBalls, so a trial moves exactly as a real tilt does; they differ in the
// frame callback, which shows the step in one and tests for a solution in the other.
char letterOf(Direction d) {
    switch (d) {
    case Direction::Up:
        return 'u';
    case Direction::Down:
        return 'd';
    case Direction::Left:
        return 'l';
    case Direction::Right:
        return 'r';
    }
    return '?';
}

std::optional<Direction> directionOf(char letter) {
    switch (letter) {
    case 'u':
        return Direction::Up;
    case 'd':
        return Direction::Down;
    case 'l':
        return Direction::Left;
    case 'r':
        return Direction::Right;
    default:
        return std::nullopt;
    }
}

bool rollTwo(const GameState& s, Position& a, Position& b, Direction d) {
    // The lambda rolls a copy, so a and b change only once both rests are known.
    return rollTwoOver(a, b, d, [&](Position p) {
        rollOne(s, p, d, [] {});
        return p;
    });
}

void tilt(GameState& s, Direction d, const TiltHooks& hooks) {
    const auto frame = [&] {
        if (hooks.refresh)
            hooks.refresh();
        if (hooks.pause)
            hooks.pause();
    };
    ++s.moveCount;
    tiltBalls(s, s.ball1, s.ball2, d, frame);
}

SideTilt tiltOnSide(const GameState& s, Position& ball1, Position& ball2, Direction d) {
    SideTilt t;
    // The callback sees the moved balls through the references. When nothing moves it is not
    // called, so `solved` stays false even on the target.
    t.moved = tiltBalls(s, ball1, ball2, d,
                        [&] { t.solved = t.solved || isSolvedWith(s, ball1, ball2); });
    return t;
}

bool isSolved(const GameState& s) {
    return isSolvedWith(s, s.ball1, s.ball2);
}

bool isSolvedWith(const GameState& s, Position ball1, Position ball2) {
    if (!s.twoBalls)
        return ball1 == s.target1;
    return (ball1 == s.target1 && ball2 == s.target2) || (ball1 == s.target2 && ball2 == s.target1);
}

} // namespace game
