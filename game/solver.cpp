// Breadth-first search over ball placements on flat arrays.

#include "game/solver.h"

#include "game/rules.h"

#include <algorithm>

namespace game {

namespace {

uint64_t saturatingAdd(uint64_t a, uint64_t b) {
    return a > kCountLimit - b ? kCountLimit : a + b;
}

// The balls' cells as indices (y - 1) * columns + (x - 1); second is 0 with one ball.
struct Placement {
    int32_t first = 0;
    int32_t second = 0;
};

// What one tilt does to a placement.
struct Step {
    Placement next;      // the placement at rest afterwards
    bool moved = false;  // whether any ball moved
    bool solved = false; // whether a refresh of this tilt saw the puzzle solved
};

// The placements of one board, numbered first * cells + second with two balls, first
// with one. Tilts run on a private copy of the board fields through rollOne and
// rollTwo, and isSolved judges them, so the search sees exactly what the game's refresh
// would.
class Search {
  public:
    explicit Search(const GameState& puzzle) {
        board_.columns = puzzle.columns;
        board_.rows = puzzle.rows;
        board_.eastWalls = puzzle.eastWalls;
        board_.southWalls = puzzle.southWalls;
        board_.target1 = puzzle.target1;
        board_.target2 = puzzle.target2;
        board_.twoBalls = puzzle.twoBalls;
        cells_ = puzzle.columns * puzzle.rows;
        for (int32_t y = 1; y <= puzzle.rows; ++y)
            for (int32_t x = 1; x <= puzzle.columns; ++x)
                cellAt_.push_back({x, y});
        placements_ = puzzle.twoBalls ? cells_ * cells_ : cells_;
        start_ = {indexOf(puzzle.start1), puzzle.twoBalls ? indexOf(puzzle.start2) : 0};
    }

    int32_t cells() const { return cells_; }
    int32_t placements() const { return placements_; }
    Placement start() const { return start_; }
    size_t number(Placement p) const {
        return static_cast<size_t>(board_.twoBalls ? p.first * cells_ + p.second : p.first);
    }

    Step step(Placement from, Direction d) {
        Step result;
        board_.ball1 = cellAt(from.first);
        if (!board_.twoBalls) {
            rollOne(board_, board_.ball1, d,
                    [this, &result] { result.solved = result.solved || isSolved(board_); });
            result.next = {indexOf(board_.ball1), 0};
            result.moved = result.next.first != from.first;
            return result;
        }
        board_.ball2 = cellAt(from.second);
        result.moved = rollTwo(board_, board_.ball1, board_.ball2, d);
        result.solved = result.moved && isSolved(board_);
        result.next = {indexOf(board_.ball1), indexOf(board_.ball2)};
        return result;
    }

    bool startSolved() {
        board_.ball1 = cellAt(start_.first);
        board_.ball2 = cellAt(start_.second);
        return isSolved(board_);
    }

  private:
    int32_t indexOf(Position p) const { return (p.y - 1) * board_.columns + (p.x - 1); }
    // A table, since the search turns every placement it visits back into cells.
    Position cellAt(int32_t index) const { return cellAt_[static_cast<size_t>(index)]; }

    GameState board_;
    std::vector<Position> cellAt_;
    int32_t cells_ = 0;
    int32_t placements_ = 0;
    Placement start_;
};

// Breadth-first layers from the start up to the first layer that holds a solving tilt;
// indexed by placement number.
struct Layers {
    static constexpr int32_t kUnseen = -1;
    std::vector<int32_t> distance;
    std::vector<uint64_t> count; // shortest paths from the start
    // A placement one layer nearer the start, times 4, plus the tilt from there to here.
    std::vector<int32_t> parent;
    Solution solution;
    size_t lastFrom = 0; // where the first solving tilt found starts
    Direction lastTilt = Direction::Up;
};

Layers search(Search& space) {
    Layers l;
    const auto n = static_cast<size_t>(space.placements());
    l.distance.assign(n, Layers::kUnseen);
    l.count.assign(n, 0);
    l.parent.assign(n, 0);
    if (space.startSolved()) {
        l.solution = {0, "", 1};
        return l;
    }
    const size_t start = space.number(space.start());
    std::vector<Placement> frontier{space.start()};
    std::vector<Placement> next;
    l.distance[start] = 0;
    l.count[start] = 1;
    for (int32_t depth = 0; !frontier.empty(); ++depth) {
        next.clear();
        uint64_t solving = 0;
        for (const Placement p : frontier) {
            const size_t from = space.number(p);
            for (size_t tilt = 0; tilt < 4; ++tilt) {
                const Direction d = kDirections[tilt];
                const Step s = space.step(p, d);
                if (!s.moved)
                    continue;
                if (s.solved) {
                    if (solving == 0) {
                        l.lastFrom = from;
                        l.lastTilt = d;
                    }
                    solving = saturatingAdd(solving, l.count[from]);
                    continue;
                }
                const size_t to = space.number(s.next);
                if (l.distance[to] == Layers::kUnseen) {
                    l.distance[to] = depth + 1;
                    l.count[to] = l.count[from];
                    l.parent[to] = static_cast<int32_t>(from * 4 + tilt);
                    next.push_back(s.next);
                } else if (l.distance[to] == depth + 1) {
                    l.count[to] = saturatingAdd(l.count[to], l.count[from]);
                }
            }
        }
        if (solving > 0) {
            l.solution.length = depth + 1;
            l.solution.count = solving;
            std::string moves(1, letterOf(l.lastTilt));
            for (size_t p = l.lastFrom; p != start; p = static_cast<size_t>(l.parent[p]) / 4)
                moves += letterOf(kDirections[l.parent[p] % 4]);
            std::reverse(moves.begin(), moves.end());
            l.solution.moves = std::move(moves);
            return l;
        }
        frontier.swap(next);
    }
    return l;
}

// Walks the layers from `p`, reached by `path`, and collects every shortest solution
// through it.
void collect(Search& space, const Layers& l, Placement p, std::string& path,
             std::vector<std::string>& out, size_t limit) {
    const auto depth = static_cast<int32_t>(path.size());
    for (const Direction d : kDirections) {
        if (out.size() >= limit)
            return;
        const Step s = space.step(p, d);
        if (!s.moved)
            continue;
        path.push_back(letterOf(d));
        if (depth + 1 == l.solution.length) {
            if (s.solved)
                out.push_back(path);
        } else if (!s.solved && l.distance[space.number(s.next)] == depth + 1) {
            collect(space, l, s.next, path, out, limit);
        }
        path.pop_back();
    }
}

} // namespace

Solution solve(const GameState& puzzle) {
    Search space(puzzle);
    return search(space).solution;
}

std::vector<std::string> shortestSolutions(const GameState& puzzle, size_t limit) {
    Search space(puzzle);
    const Layers l = search(space);
    std::vector<std::string> out;
    if (l.solution.length == 0 && limit > 0)
        out.emplace_back();
    if (l.solution.length <= 0)
        return out;
    std::string path;
    collect(space, l, space.start(), path, out, limit);
    return out;
}

std::vector<int32_t> tiltTable(const GameState& board) {
    Search space(board);
    std::vector<int32_t> table(static_cast<size_t>(space.placements()) * 4, -1);
    const int32_t seconds = board.twoBalls ? space.cells() : 1;
    for (int32_t first = 0; first < space.cells(); ++first) {
        for (int32_t second = 0; second < seconds; ++second) {
            if (board.twoBalls && first == second)
                continue;
            const Placement p{first, second};
            for (size_t i = 0; i < 4; ++i) {
                const Step s = space.step(p, kDirections[i]);
                if (s.moved)
                    table[space.number(p) * 4 + i] = static_cast<int32_t>(space.number(s.next));
            }
        }
    }
    return table;
}

size_t reachablePlacements(const GameState& puzzle) {
    Search space(puzzle);
    std::vector<bool> seen(static_cast<size_t>(space.placements()), false);
    std::vector<Placement> queue{space.start()};
    seen[space.number(space.start())] = true;
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const Direction d : kDirections) {
            const Step s = space.step(queue[i], d);
            if (s.moved && !seen[space.number(s.next)]) {
                seen[space.number(s.next)] = true;
                queue.push_back(s.next);
            }
        }
    }
    return queue.size();
}

} // namespace game
