#include "rules.h"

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

Position neighbour(Position p, Direction d) {
    switch (d) {
    case Direction::Up:
        return {p.x, p.y - 1};
    case Direction::Down:
        return {p.x, p.y + 1};
    case Direction::Left:
        return {p.x - 1, p.y};
    case Direction::Right:
        return {p.x + 1, p.y};
    }
    return p;
}

bool canStep(const GameState& s, Position p, Direction d) {
    switch (d) {
    case Direction::Up:
        return s.southWalls[p.x][p.y - 1] == 0 && p.y > 1;
    case Direction::Down:
        return s.southWalls[p.x][p.y] == 0 && p.y < s.rows;
    case Direction::Left:
        return s.eastWalls[p.x - 1][p.y] == 0 && p.x > 1;
    case Direction::Right:
        return s.eastWalls[p.x][p.y] == 0 && p.x < s.columns;
    }
    return false;
}

namespace {

bool vertical(Direction d) { return d == Direction::Up || d == Direction::Down; }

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

} // namespace

bool rollTwo(const GameState& s, Position& a, Position& b, Direction d) {
    const bool bLeads = ahead(b, a, d);
    Position& leader = bLeads ? b : a;
    Position& follower = bLeads ? a : b;
    bool moved = false;
    while (canStep(s, leader, d) || canFollow(s, follower, leader, d)) {
        while (canStep(s, leader, d))
            leader = neighbour(leader, d);
        while (canFollow(s, follower, leader, d))
            follower = neighbour(follower, d);
        moved = true;
    }
    return moved;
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
