#include "solver.h"

#include "rules.h"

#include <algorithm>

namespace game {

namespace {

uint64_t saturatingAdd(uint64_t a, uint64_t b) {
    return a > kCountLimit - b ? kCountLimit : a + b;
}

// What one tilt does to a placement.
struct Step {
    int32_t next = 0;    // the placement at rest afterwards
    bool moved = false;  // whether any ball moved
    bool solved = false; // whether a refresh of this tilt saw the puzzle solved
};

// The placements of one board: one ball is a cell index, two balls are
// first * cells + second. Tilts run on a private copy of the board fields through
// rollOne and rollTwo, and isSolved judges them, so the search sees exactly what the
// game's refresh would.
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
        placements_ = puzzle.twoBalls ? cells_ * cells_ : cells_;
        start_ = puzzle.twoBalls ? indexOf(puzzle.start1) * cells_ + indexOf(puzzle.start2)
                                 : indexOf(puzzle.start1);
    }

    int32_t placements() const { return placements_; }
    int32_t start() const { return start_; }

    Step step(int32_t placement, Direction d) {
        Step result;
        if (!board_.twoBalls) {
            const Position from = cellAt(placement);
            board_.ball1 = from;
            rollOne(board_, board_.ball1, d,
                    [this, &result] { result.solved = result.solved || isSolved(board_); });
            result.moved = board_.ball1 != from;
            result.next = indexOf(board_.ball1);
            return result;
        }
        board_.ball1 = cellAt(placement / cells_);
        board_.ball2 = cellAt(placement % cells_);
        result.moved = rollTwo(board_, board_.ball1, board_.ball2, d);
        result.solved = result.moved && isSolved(board_);
        result.next = indexOf(board_.ball1) * cells_ + indexOf(board_.ball2);
        return result;
    }

    bool startSolved() {
        board_.ball1 = cellAt(board_.twoBalls ? start_ / cells_ : start_);
        board_.ball2 = cellAt(board_.twoBalls ? start_ % cells_ : 0);
        return isSolved(board_);
    }

  private:
    int32_t indexOf(Position p) const { return (p.y - 1) * board_.columns + (p.x - 1); }
    Position cellAt(int32_t index) const {
        return {index % board_.columns + 1, index / board_.columns + 1};
    }

    GameState board_;
    int32_t cells_ = 0;
    int32_t placements_ = 0;
    int32_t start_ = 0;
};

// Breadth-first layers from the start up to the first layer that holds a solving tilt.
struct Layers {
    static constexpr int32_t kUnseen = -1;
    std::vector<int32_t> distance;
    std::vector<uint64_t> count;       // shortest paths from the start
    std::vector<int32_t> parent;       // a placement one layer nearer the start
    std::vector<Direction> parentTilt; // the tilt from parent to here
    Solution solution;
    int32_t lastFrom = -1; // where the first solving tilt found starts
    Direction lastTilt = Direction::Up;
};

Layers search(Search& space) {
    Layers l;
    const auto n = static_cast<size_t>(space.placements());
    l.distance.assign(n, Layers::kUnseen);
    l.count.assign(n, 0);
    l.parent.assign(n, -1);
    l.parentTilt.assign(n, Direction::Up);
    if (space.startSolved()) {
        l.solution = {0, "", 1};
        return l;
    }
    std::vector<int32_t> frontier{space.start()};
    std::vector<int32_t> next;
    l.distance[space.start()] = 0;
    l.count[space.start()] = 1;
    for (int32_t depth = 0; !frontier.empty(); ++depth) {
        next.clear();
        uint64_t solving = 0;
        for (const int32_t p : frontier) {
            for (const Direction d : kDirections) {
                const Step s = space.step(p, d);
                if (!s.moved)
                    continue;
                if (s.solved) {
                    if (solving == 0) {
                        l.lastFrom = p;
                        l.lastTilt = d;
                    }
                    solving = saturatingAdd(solving, l.count[p]);
                    continue;
                }
                if (l.distance[s.next] == Layers::kUnseen) {
                    l.distance[s.next] = depth + 1;
                    l.count[s.next] = l.count[p];
                    l.parent[s.next] = p;
                    l.parentTilt[s.next] = d;
                    next.push_back(s.next);
                } else if (l.distance[s.next] == depth + 1) {
                    l.count[s.next] = saturatingAdd(l.count[s.next], l.count[p]);
                }
            }
        }
        if (solving > 0) {
            l.solution.length = depth + 1;
            l.solution.count = solving;
            std::string moves(1, letterOf(l.lastTilt));
            for (int32_t p = l.lastFrom; p != space.start(); p = l.parent[p])
                moves += letterOf(l.parentTilt[p]);
            std::reverse(moves.begin(), moves.end());
            l.solution.moves = std::move(moves);
            return l;
        }
        frontier.swap(next);
    }
    return l;
}

// Walks the layers from `p` at `depth` and collects every shortest solution through it.
void collect(Search& space, const Layers& l, int32_t p, std::string& path,
             std::vector<std::string>& out, size_t limit) {
    const int32_t depth = static_cast<int32_t>(path.size());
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
        } else if (!s.solved && l.distance[s.next] == depth + 1) {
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
    const int32_t cells = board.columns * board.rows;
    std::vector<int32_t> table(static_cast<size_t>(space.placements()) * 4, -1);
    for (int32_t p = 0; p < space.placements(); ++p) {
        if (board.twoBalls && p / cells == p % cells)
            continue;
        for (size_t i = 0; i < 4; ++i) {
            const Step s = space.step(p, kDirections[i]);
            if (s.moved)
                table[static_cast<size_t>(p) * 4 + i] = s.next;
        }
    }
    return table;
}

size_t reachablePlacements(const GameState& puzzle) {
    Search space(puzzle);
    std::vector<bool> seen(static_cast<size_t>(space.placements()), false);
    std::vector<int32_t> queue{space.start()};
    seen[space.start()] = true;
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const Direction d : kDirections) {
            const Step s = space.step(queue[i], d);
            if (s.moved && !seen[s.next]) {
                seen[s.next] = true;
                queue.push_back(s.next);
            }
        }
    }
    return queue.size();
}

} // namespace game
