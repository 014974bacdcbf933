// Breadth-first search over ball placements on flat arrays kept between searches.

#include "game/solver.h"

#include <algorithm>

namespace game {

// Finds shortest solutions by breadth-first search over placements, numbers that stand for where
// the balls lie. TiltSpace keeps, for each cell and direction, where a lone ball comes to rest,
// and recomputes only changed lines when a board of the same kind follows. prepare must run before
// search: it undoes the marks of the previous search and takes the new board. search then fills
// the distances, counts and parents layer by layer, and collect reads those distances, so it needs
// a finished search on the same workspace. reachable walks the placements with marks of its own.
static_assert(kDirections[0] == Direction::Up && kDirections[1] == Direction::Down &&
                  kDirections[2] == Direction::Left && kDirections[3] == Direction::Right,
              "TiltSpace keeps its rests in the order of kDirections");

void TiltSpace::take(const GameState& board) {
    // Besides the walls, the tables depend on the size, the number of balls and the targets, so a
    // difference in any of these forces a full rebuild. The second target is ignored with one
    // ball.
    const bool sameKind = taken_ && board.columns == board_.columns && board.rows == board_.rows &&
                          board.twoBalls == board_.twoBalls && board.target1 == board_.target1 &&
                          (!board.twoBalls || board.target2 == board_.target2);
    std::array<bool, kGridSize> rows{};
    std::array<bool, kGridSize> columns{};
    if (sameKind) {
        for (int32_t x = 0; x < kGridSize; ++x)
            for (int32_t y = 0; y < kGridSize; ++y) {
                // An east wall affects only rolls along its row, a south wall only rolls along its
                // column. One changed east wall in row 3 thus costs a new pass over row 3 alone.
                rows[y] = rows[y] || board.eastWalls[x][y] != board_.eastWalls[x][y];
                columns[x] = columns[x] || board.southWalls[x][y] != board_.southWalls[x][y];
            }
    } else {
        rows.fill(true);
        columns.fill(true);
        board_.columns = board.columns;
        board_.rows = board.rows;
        board_.twoBalls = board.twoBalls;
        board_.target1 = board.target1;
        board_.target2 = board.target2;
        cells_ = board.columns * board.rows;
        cellAt_.clear();
        for (int32_t cell = 0; cell < cells_; ++cell)
            cellAt_.push_back(cellAt(board_, cell));
        // Four entries per cell, one for each direction, found at cell * 4 + order(d).
        rest_.assign(static_cast<size_t>(cells_) * 4, 0);
        passes_.assign(static_cast<size_t>(cells_) * 4, 0);
        taken_ = true;
    }
    // Copied after the comparison above, which needs the old walls, and before restLine, which
    // rolls on board_.
    board_.eastWalls = board.eastWalls;
    board_.southWalls = board.southWalls;
    changes_.clear();
    for (int32_t y = 1; y <= board_.rows; ++y)
        if (rows[y])
            restLine(true, y, !sameKind);
    for (int32_t x = 1; x <= board_.columns; ++x)
        if (columns[x])
            restLine(false, x, !sameKind);
}

void TiltSpace::restLine(bool row, int32_t line, bool fresh) {
    const int32_t length = row ? board_.columns : board_.rows;
    const Direction ways[2] = {row ? Direction::Left : Direction::Up,
                               row ? Direction::Right : Direction::Down};
    for (int32_t i = 1; i <= length; ++i) {
        const Position from = row ? Position{i, line} : Position{line, i};
        const auto cell = static_cast<size_t>(cellIndex(board_, from));
        for (const Direction d : ways) {
            Position p = from;
            bool passes = false;
            // Only a lone ball is judged on its way; board_.ball1 is scratch for isSolved.
            rollOne(board_, p, d, [&] {
                board_.ball1 = p;
                // Runs after each step, so the resting cell counts as passed but the cell the ball
                // left from does not.
                passes = passes || (!board_.twoBalls && isSolved(board_));
            });
            const size_t at = cell * 4 + order(d);
            const int32_t rest = cellIndex(board_, p);
            // Must compare before the entries are overwritten. After a rebuild the old entries are
            // just zeros, and a true rest of 0 would look unchanged, so `fresh` reports every
            // entry.
            if (fresh || rest_[at] != rest || (passes_[at] != 0) != passes)
                changes_.push_back({static_cast<int32_t>(cell), order(d)});
            rest_[at] = rest;
            passes_[at] = passes ? 1 : 0;
        }
    }
}

struct Workspace::Memory {
    static constexpr int32_t kUnseen = -1;
    TiltSpace tilts;
    // Indexed by placement number; kUnseen everywhere between searches but where `queue`
    // says. count and parent mean something only where distance is set, so they are never
    // cleared, and pages a search never reaches are never touched.
    std::vector<int32_t> distance;
    std::unique_ptr<uint64_t[]> count; // shortest paths from the start
    // A placement one layer nearer the start, times 4, plus the tilt from there to here.
    std::unique_ptr<int32_t[]> parent;
    std::vector<int32_t> queue; // placements in the order found, layer after layer
};

Workspace::Workspace() : memory_(std::make_unique<Memory>()) {}
// Defined here because destroying the unique_ptr needs the complete Memory type.
Workspace::~Workspace() = default;

// What the search functions below see of a workspace.
struct SearchAccess {
    using Memory = Workspace::Memory;
    static Memory& memory(Workspace& w) { return *w.memory_; }
};

namespace {

using Memory = SearchAccess::Memory;

uint64_t saturatingAdd(uint64_t a, uint64_t b) {
    // Tests before adding, so the sum cannot wrap; b must not exceed kCountLimit, or the
    // subtraction would.
    return a > kCountLimit - b ? kCountLimit : a + b;
}

// The outcome of one search: the first layer that holds a solving tilt.
struct Found {
    Solution solution;
    size_t lastFrom = 0; // where the first solving tilt found starts
    Direction lastTilt = Direction::Up;
};

// An array left uninitialised; the web build's libc++ 14 lacks make_unique_for_overwrite.
template <class T> std::unique_ptr<T[]> uninitialised(size_t n) {
#ifdef __cpp_lib_smart_ptr_for_overwrite
    return std::make_unique_for_overwrite<T[]>(n);
#else
    return std::unique_ptr<T[]>(new T[n]);
#endif
}

// Takes the board into the workspace and clears what the last search touched.
Memory& prepare(const GameState& puzzle, Workspace& workspace) {
    Memory& m = SearchAccess::memory(workspace);
    // The queue names every placement whose distance was set, so this costs as much as the last
    // search reached, not the size of the table.
    for (const int32_t p : m.queue)
        m.distance[static_cast<size_t>(p)] = Memory::kUnseen;
    m.queue.clear();
    m.tilts.take(puzzle);
    const auto n = static_cast<size_t>(m.tilts.placements());
    // The arrays only grow; a smaller board uses their front part.
    if (m.distance.size() < n) {
        m.distance.assign(n, Memory::kUnseen);
        m.count = uninitialised<uint64_t>(n);
        m.parent = uninitialised<int32_t>(n);
    }
    return m;
}

bool startSolved(const GameState& puzzle) {
    return isSolvedWith(puzzle, puzzle.start1, puzzle.start2);
}

Found search(const GameState& puzzle, Memory& m) {
    Found f;
    // Returns before the queue or the distances are touched: no moves, one solution, one placement
    // reached.
    if (startSolved(puzzle)) {
        f.solution = {0, "", 1, 1};
        return f;
    }
    TiltSpace& tilts = m.tilts;
    const int32_t start = startPlacement(puzzle);
    m.queue.push_back(start);
    m.distance[static_cast<size_t>(start)] = 0;
    m.count[static_cast<size_t>(start)] = 1;
    size_t layer = 0;
    for (int32_t depth = 0; layer < m.queue.size(); ++depth) {
        // Fixed before anything is pushed, so this pass handles only placements at `depth`; those
        // found now wait behind it for the next pass.
        const size_t layerEnd = m.queue.size();
        uint64_t solving = 0;
        for (size_t i = layer; i < layerEnd; ++i) {
            // Read by index and copied, since push_back below may move the queue's storage.
            const int32_t p = m.queue[i];
            const auto from = static_cast<size_t>(p);
            const auto [first, second] = cellsOf(puzzle, p);
            for (size_t tilt = 0; tilt < 4; ++tilt) {
                const Direction d = kDirections[tilt];
                const TiltSpace::Tilt t = tilts.tilt(first, second, d);
                if (t.next < 0)
                    continue;
                if (t.solved) {
                    if (solving == 0) {
                        f.lastFrom = from;
                        f.lastTilt = d;
                    }
                    // A solving tilt ends its path and is not followed further. The rest of the
                    // layer still runs, so all solutions of this length are counted: starting
                    // placements with 2 and 3 paths and one solving tilt each give 5.
                    solving = saturatingAdd(solving, m.count[from]);
                    continue;
                }
                const auto to = static_cast<size_t>(t.next);
                if (m.distance[to] == Memory::kUnseen) {
                    m.queue.push_back(t.next); // first, so that a failed push leaves no trace
                    m.distance[to] = depth + 1;
                    m.count[to] = m.count[from];
                    // Packs both values into one number: placement 7 with tilt 2 gives 30, and 30
                    // / 4 = 7, 30 % 4 = 2 get them back.
                    m.parent[to] = static_cast<int32_t>(from * 4 + tilt);
                } else if (m.distance[to] == depth + 1) {
                    // Another shortest way into the next layer. The count of `from` is final,
                    // because its own layer was filled by the previous pass. Placements at smaller
                    // distances are left alone, since a path back to them is not a shortest one.
                    m.count[to] = saturatingAdd(m.count[to], m.count[from]);
                }
            }
        }
        if (solving > 0) {
            f.solution.length = depth + 1;
            f.solution.count = solving;
            // Built from the last move back to the start, then reversed: last tilt "r", reached by
            // "d" and before that "u", gives "rdu" and then "udr".
            std::string moves(1, letterOf(f.lastTilt));
            for (size_t p = f.lastFrom; p != static_cast<size_t>(start);
                 p = static_cast<size_t>(m.parent[p]) / 4)
                moves += letterOf(kDirections[m.parent[p] % 4]);
            std::reverse(moves.begin(), moves.end());
            f.solution.moves = std::move(moves);
            f.solution.reached = m.queue.size();
            return f;
        }
        layer = layerEnd;
    }
    f.solution.reached = m.queue.size();
    return f;
}

// Walks the layers from `p`, reached by `path`, and collects every shortest solution
// through it.
void collect(Memory& m, int32_t length, int32_t p, std::string& path, std::vector<std::string>& out,
             size_t limit) {
    // The path's length serves as the depth of `p`, so the first call needs an empty path.
    const auto depth = static_cast<int32_t>(path.size());
    for (const Direction d : kDirections) {
        if (out.size() >= limit)
            return;
        const TiltSpace::Tilt t = m.tilts.tilt(p, d);
        if (t.next < 0)
            continue;
        path.push_back(letterOf(d));
        if (depth + 1 == length) {
            if (t.solved)
                out.push_back(path);
        } else if (!t.solved && m.distance[static_cast<size_t>(t.next)] == depth + 1) {
            // Going only to placements exactly one layer further keeps every path a shortest one.
            // Some branches still end without a solution and add nothing.
            collect(m, length, t.next, path, out, limit);
        }
        // Restores the path for the next direction.
        path.pop_back();
    }
}

} // namespace

Solution solve(const GameState& puzzle, Workspace& workspace) {
    return search(puzzle, prepare(puzzle, workspace)).solution;
}

Solution solve(const GameState& puzzle) {
    Workspace workspace;
    return solve(puzzle, workspace);
}

std::vector<std::string> shortestSolutions(const GameState& puzzle, size_t limit,
                                           Workspace& workspace) {
    Memory& m = prepare(puzzle, workspace);
    const Found f = search(puzzle, m);
    std::vector<std::string> out;
    // A start that is already solved has one shortest solution, the empty one.
    if (f.solution.length == 0 && limit > 0)
        out.emplace_back();
    if (f.solution.length <= 0)
        return out;
    std::string path;
    collect(m, f.solution.length, startPlacement(puzzle), path, out, limit);
    return out;
}

std::vector<std::string> shortestSolutions(const GameState& puzzle, size_t limit) {
    Workspace workspace;
    return shortestSolutions(puzzle, limit, workspace);
}

Reachable reachable(const GameState& puzzle, TiltSpace& tilts) {
    Reachable r;
    std::vector<bool> seen(static_cast<size_t>(tilts.placements()), false);
    r.placements.push_back(startPlacement(puzzle));
    seen[static_cast<size_t>(r.placements.front())] = true;
    // The list of placements is also the work queue and grows during the loop, hence the index.
    for (size_t i = 0; i < r.placements.size(); ++i)
        for (const Direction d : kDirections) {
            const int32_t next = tilts.tilt(r.placements[i], d).next;
            // Stored even when negative, so the tilt in kDirections[k] from placements[i] is
            // always at next[i * 4 + k].
            r.next.push_back(next);
            if (next >= 0 && !seen[static_cast<size_t>(next)]) {
                seen[static_cast<size_t>(next)] = true;
                r.placements.push_back(next);
            }
        }
    return r;
}

} // namespace game
