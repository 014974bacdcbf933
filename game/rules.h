// The rolling rules: single steps, rolling one or two balls, tilting, the solved test.

#pragma once

#include "game/state.h"

#include <functional>
#include <optional>

namespace game {

enum class Direction { Up, Down, Left, Right };

inline constexpr Direction kDirections[] = {Direction::Up, Direction::Down, Direction::Left,
                                            Direction::Right};

// The letters "u", "d", "l", "r" of the stored solutions.
char letterOf(Direction d);
// The direction of a move letter; nullopt for any other character.
std::optional<Direction> directionOf(char letter);

// The cell next to `p` in direction `d`.
inline Position neighbour(Position p, Direction d) {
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

inline Direction opposite(Direction d) {
    switch (d) {
    case Direction::Up:
        return Direction::Down;
    case Direction::Down:
        return Direction::Up;
    case Direction::Left:
        return Direction::Right;
    case Direction::Right:
        return Direction::Left;
    }
    return d;
}

// Whether a ball on `p` may step one cell in `d`: the wall entry on that side is zero
// and the ball is not at that edge. Border entries never matter at the edge.
inline bool canStep(const GameState& s, Position p, Direction d) {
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

// Rolls one ball until it rests, calling onStep() after every cell; `ball` already
// holds the new cell when onStep runs.
template <class OnStep>
void rollOne(const GameState& s, Position& ball, Direction d, OnStep&& onStep) {
    while (canStep(s, ball, d)) {
        ball = neighbour(ball, d);
        onStep();
    }
}

// Whether `b` is further ahead than `a` in direction d.
inline bool ahead(Position b, Position a, Direction d) {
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

// The two-ball rule, given where a lone ball from a cell comes to rest in `d`
// (`restOf(cell)`, asked only about the cells of a and b): the ball further ahead in `d`
// leads (ball a on a tie) and rests where it would alone; the other rests where it would
// alone too, unless it shares the line of the tilt with the leader and would reach the
// leader's cell, in which case it stops right behind. A lone ball that reaches the
// leader's resting cell stops there, so that is the only way the two can meet; balls
// that start on one cell and cannot move stay on it together. Returns whether anything
// moved. rollTwo runs it on rollOne; the solver on a table of rollOne.
template <class RestOf> bool rollTwoOver(Position& a, Position& b, Direction d, RestOf&& restOf) {
    const bool bLeads = ahead(b, a, d);
    Position& leader = bLeads ? b : a;
    Position& follower = bLeads ? a : b;
    const bool vertical = d == Direction::Up || d == Direction::Down;
    const bool sameLine = vertical ? follower.x == leader.x : follower.y == leader.y;
    const Position leaderRest = restOf(leader);
    Position followerRest = restOf(follower);
    // Stopping behind the leader applies only to a follower that came to its cell, not
    // to one that started there with a leader that could not move.
    if (sameLine && followerRest == leaderRest && follower != leaderRest)
        followerRest = neighbour(leaderRest, opposite(d));
    const bool moved = leaderRest != leader || followerRest != follower;
    leader = leaderRest;
    follower = followerRest;
    return moved;
}

// Rolls two balls until both rest as rollTwoOver says, each alone by rollOne. Returns
// whether anything moved; the balls are shown only once, at rest.
bool rollTwo(const GameState& s, Position& a, Position& b, Direction d);

// How a tilt moves the balls on `ball1` and `ball2` (ball2 untouched with one ball):
// calls frame() after every cell of one ball, or once when two balls have moved to rest.
// Returns whether anything moved. tilt and tiltOnSide run it.
template <class Frame>
bool tiltBalls(const GameState& s, Position& ball1, Position& ball2, Direction d, Frame&& frame) {
    if (!s.twoBalls) {
        const Position from = ball1;
        rollOne(s, ball1, d, frame);
        return ball1 != from;
    }
    // One pass of rollTwo leaves both balls at rest, so at most one frame is shown.
    if (!rollTwo(s, ball1, ball2, d))
        return false;
    frame();
    return true;
}

// A tilt tried on the side, from `ball1` and `ball2` instead of where the balls are: moves
// them as tilt would and says whether one of its refreshes would see the puzzle solved;
// with one ball a roll over the target counts.
struct SideTilt {
    bool moved = false;
    bool solved = false;
};
SideTilt tiltOnSide(const GameState& s, Position& ball1, Position& ball2, Direction d);

// What a tilt does besides moving: `refresh` after every animation step (the new
// positions already in the state), then `pause`. Either may be empty.
struct TiltHooks {
    std::function<void()> refresh;
    std::function<void()> pause;
};

// One tilt of the puzzle in play: moveCount + 1 first, then one ball rolls cell by cell
// with refresh and pause after each cell, or two balls roll to rest followed by a single
// refresh and pause when anything moved. Needs the balls on a loaded board.
void tilt(GameState& s, Direction d, const TiltHooks& hooks = {});

// Whether the ball rests on its target, or both balls on the two targets in either
// assignment. ball2 and target2 are ignored while twoBalls is clear.
bool isSolved(const GameState& s);
// The same test for the balls on `ball1` and `ball2` instead of where they are, for a
// position tried on the side.
bool isSolvedWith(const GameState& s, Position ball1, Position ball2);

} // namespace game
