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

// Rolls two balls until both rest: the one further ahead in `d` leads (ball a on a
// tie), the other follows and stops behind it. Returns whether anything moved; the
// balls are shown only once, at rest.
bool rollTwo(const GameState& s, Position& a, Position& b, Direction d);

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

} // namespace game
