// The rolling rules and the tilt with its refresh and pause hooks.

#include "game/rules.h"

namespace game {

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

namespace {

bool vertical(Direction d) {
    return d == Direction::Up || d == Direction::Down;
}

// Whether `b` is further ahead than `a` in direction d.
bool ahead(Position b, Position a, Direction d) {
    switch (d) {
    case Direction::Up:
        return b.y < a.y;
    case Direction::Down:
        return b.y > a.y;
    case Direction::Left:
        return b.x < a.x;
    case Direction::Right:
        return b.x > a.x;
    }
    return false;
}

// The follower steps like a lone ball but never into the leader's cell when both
// share the line of the tilt.
bool canFollow(const GameState& s, Position follower, Position leader, Direction d) {
    const bool sameLine = vertical(d) ? follower.x == leader.x : follower.y == leader.y;
    return canStep(s, follower, d) && !(sameLine && neighbour(follower, d) == leader);
}

// rollTwo for a direction known at compile time, so that no step dispatches on it. The
// balls roll in locals and are written back once both rest.
template <Direction d> bool rollTwoTowards(const GameState& s, Position& a, Position& b) {
    const bool bLeads = ahead(b, a, d);
    Position leader = bLeads ? b : a;
    Position follower = bLeads ? a : b;
    bool moved = false;
    while (canStep(s, leader, d) || canFollow(s, follower, leader, d)) {
        while (canStep(s, leader, d))
            leader = neighbour(leader, d);
        while (canFollow(s, follower, leader, d))
            follower = neighbour(follower, d);
        moved = true;
    }
    (bLeads ? b : a) = leader;
    (bLeads ? a : b) = follower;
    return moved;
}

} // namespace

bool rollTwo(const GameState& s, Position& a, Position& b, Direction d) {
    switch (d) {
    case Direction::Up:
        return rollTwoTowards<Direction::Up>(s, a, b);
    case Direction::Down:
        return rollTwoTowards<Direction::Down>(s, a, b);
    case Direction::Left:
        return rollTwoTowards<Direction::Left>(s, a, b);
    case Direction::Right:
        return rollTwoTowards<Direction::Right>(s, a, b);
    }
    return false;
}

void tilt(GameState& s, Direction d, const TiltHooks& hooks) {
    const auto frame = [&] {
        if (hooks.refresh)
            hooks.refresh();
        if (hooks.pause)
            hooks.pause();
    };
    ++s.moveCount;
    if (!s.twoBalls) {
        rollOne(s, s.ball1, d, frame);
        return;
    }
    // One pass of rollTwo leaves both balls at rest, so at most one frame is shown.
    if (rollTwo(s, s.ball1, s.ball2, d))
        frame();
}

bool isSolved(const GameState& s) {
    if (!s.twoBalls)
        return s.ball1 == s.target1;
    return (s.ball1 == s.target1 && s.ball2 == s.target2) ||
           (s.ball1 == s.target2 && s.ball2 == s.target1);
}

} // namespace game
