// The seeded puzzle generator.

#include "tools/generator.h"

#include "game/rules.h"
#include "game/solver.h"
#include "tools/replay.h"
#include "tools/tool_error.h"
#include "tools/walls.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <ostream>

namespace tools {

namespace {

// A small deterministic generator (splitmix64), the same on every platform.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    size_t below(size_t n) { return static_cast<size_t>(next() % n); }

  private:
    uint64_t state_;
};

bool onBoard(const DesignRequest& r, game::Position p) {
    return p.x >= 1 && p.x <= r.columns && p.y >= 1 && p.y <= r.rows;
}

int32_t distance(game::Position a, game::Position b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// How far the prescribed solution is from doing its job on `board`: 0 when it solves at
// its last letter, moves something every time, solves nowhere before and leaves the
// balls where `ends` says.
int32_t prescribedMiss(game::GameState board, const DesignRequest& r) {
    int32_t miss = 0;
    bool solvedAtRefresh = false; // at the last refresh so far
    for (const std::vector<bool>& refreshes : replay(board, r.solution)) {
        if (refreshes.empty())
            miss += 3;
        for (const bool solved : refreshes) {
            solvedAtRefresh = solved;
            if (solved)
                ++miss;
        }
    }
    if (solvedAtRefresh)
        --miss; // the last refresh is meant to see it solved
    else
        miss += 3;
    if (!r.ends.empty()) {
        miss += 2 * distance(board.ball1, r.ends[0]);
        if (board.twoBalls)
            miss += 2 * distance(board.ball2, r.ends[1]);
    } else if (!solvedAtRefresh) {
        miss +=
            board.twoBalls
                ? std::min(
                      distance(board.ball1, board.target1) + distance(board.ball2, board.target2),
                      distance(board.ball1, board.target2) + distance(board.ball2, board.target1))
                : distance(board.ball1, board.target1);
    }
    return miss;
}

// Whether the one ball rests on its target after `moves`.
bool restsOnTarget(game::GameState board, const std::string& moves) {
    replay(board, moves);
    return board.ball1 == board.target1;
}

// 0 for a board that meets the request; larger the further it is from it. `length` gets
// the length of the board's shortest solution, -1 when there is none; `reached` the
// placements its search reached.
int64_t penalty(const game::GameState& board, const DesignRequest& r, int32_t& length,
                uint64_t& reached, game::Workspace& workspace) {
    int64_t p = 0;
    if (!r.solution.empty())
        p += 10000 * static_cast<int64_t>(prescribedMiss(board, r));
    const game::Solution s = game::solve(board, workspace);
    length = s.length;
    reached = s.reached;
    if (s.length < 0)
        return p + 1000 + 100 * static_cast<int64_t>(r.length);
    p += 100 * std::abs(static_cast<int64_t>(s.length) - r.length);
    p += static_cast<int64_t>(std::min<uint64_t>(s.count - 1, 99));
    if (!board.twoBalls && s.length == r.length && s.count == 1 && !restsOnTarget(board, s.moves))
        p += 50;
    return p;
}

bool encloses(const game::GameState& board, const Wall& w) {
    // Only the two cells beside the wall can have become walled in.
    for (const game::Position c : {game::Position{w.x, w.y}, w.east ? game::Position{w.x + 1, w.y}
                                                                    : game::Position{w.x, w.y + 1}})
        if (walledIn(board, c))
            return true;
    return false;
}

// Takes out, one at a time, walls that stop nothing reachable. The reachable tilts stay
// the same, and with them every solution.
void pruneIdleWalls(game::GameState& board) {
    for (std::vector<Wall> idle = idleWalls(board); !idle.empty(); idle = idleWalls(board))
        entry(board, idle.front()) = 0;
}

} // namespace

void validate(const DesignRequest& r) {
    if (r.columns < 1 || r.columns > game::kMaxCells || r.rows < 1 || r.rows > game::kMaxCells)
        throw ToolError("Spielfeldgröße muss zwischen 1 und " + std::to_string(game::kMaxCells) +
                        " liegen");
    if (r.balls.empty() || r.balls.size() > 2)
        throw ToolError("eine oder zwei Kugeln angeben");
    for (const Ball& b : r.balls)
        if (!onBoard(r, b.start) || !onBoard(r, b.target))
            throw ToolError("Kugel oder Ziel außerhalb des Spielfelds: " + cellText(b.start) + " " +
                            cellText(b.target));
    if (r.balls.size() == 2 &&
        (r.balls[0].start == r.balls[1].start || r.balls[0].target == r.balls[1].target))
        throw ToolError("zwei Kugeln brauchen verschiedene Start- und Zielfelder");
    if (r.columns * r.rows == 1)
        throw ToolError("ein Spielfeld aus einem Feld lässt keinen Zug zu");
    const bool startsSolved =
        r.balls.size() == 1
            ? r.balls[0].start == r.balls[0].target
            : (r.balls[0].start == r.balls[0].target && r.balls[1].start == r.balls[1].target) ||
                  (r.balls[0].start == r.balls[1].target && r.balls[1].start == r.balls[0].target);
    if (startsSolved)
        throw ToolError("die Kugeln starten auf ihren Zielen; die Aufgabe wäre ohne Zug gelöst");
    if (r.length < 1)
        throw ToolError("Lösungslänge muss mindestens 1 sein");
    // A length beyond what any board can give is refused before any search; one within it
    // that these balls cannot reach ends with the budget.
    const int32_t longest = game::longestShortest(r.columns, r.rows, r.balls.size() == 2);
    if (r.length > longest)
        throw ToolError("Lösungslänge " + std::to_string(r.length) + " ist unerreichbar: auf " +
                        std::to_string(r.columns) + " x " + std::to_string(r.rows) +
                        " Feldern hat eine kürzeste Lösung mit " + std::to_string(r.balls.size()) +
                        " Kugel(n) höchstens " + std::to_string(longest) + " Züge");
    if (!r.solution.empty()) {
        if (static_cast<int32_t>(r.solution.size()) != r.length)
            throw ToolError("vorgegebene Lösung hat nicht die Länge " + std::to_string(r.length));
        if (!std::all_of(r.solution.begin(), r.solution.end(),
                         [](char c) { return game::directionOf(c).has_value(); }))
            throw ToolError("Lösung darf nur u, d, l und r enthalten");
    }
    if (!r.ends.empty()) {
        if (r.solution.empty() || r.ends.size() != r.balls.size())
            throw ToolError("Endfelder nur mit vorgegebener Lösung, eines je Kugel");
        for (const game::Position e : r.ends)
            if (!onBoard(r, e))
                throw ToolError("Endfeld außerhalb des Spielfelds: " + cellText(e));
    }
    if (r.tries < 1)
        throw ToolError("mindestens ein Versuch");
}

std::optional<Design> design(const DesignRequest& r, std::ostream& progress) {
    validate(r);
    game::GameState board;
    board.columns = r.columns;
    board.rows = r.rows;
    board.twoBalls = r.balls.size() == 2;
    board.start1 = board.ball1 = r.balls[0].start;
    board.target1 = r.balls[0].target;
    if (board.twoBalls) {
        board.start2 = board.ball2 = r.balls[1].start;
        board.target2 = r.balls[1].target;
    }
    const std::vector<Wall> slots = wallSlots(board); // validate() leaves at least two cells
    Random random(r.seed);
    Design result;
    // One board after another differs by a wall, which the workspace works out alone.
    game::Workspace workspace;
    // Toggles without progress before a fresh board; bigger boards have more to try.
    const int32_t patience = static_cast<int32_t>(slots.size()) * 12;
    int32_t attempt = 1;
    // The board nearest the request so far, for the progress lines.
    int64_t best = std::numeric_limits<int64_t>::max();
    int32_t bestLength = -1;
    int32_t longest = -1; // the longest shortest solution of any board so far
    uint64_t spent = 0;   // the work of all searches so far, as DesignRequest::budget counts
    const auto evaluate = [&] {
        int32_t length = -1;
        uint64_t reached = 0;
        const int64_t p = penalty(board, r, length, reached, workspace);
        if (p < best) {
            best = p;
            bestLength = length;
        }
        longest = std::max(longest, length);
        // A placement of two balls costs about five of one, every search about fifty for
        // what it does besides the search.
        spent += reached * (board.twoBalls ? 5 : 1) + 50;
        ++result.evaluations;
        if (p > 0 && spent > r.budget)
            throw ToolError(
                "Suche nach " + std::to_string(result.evaluations) + " Suchen in " +
                std::to_string(attempt) + " Versuchen abgebrochen: die längste kürzeste Lösung " +
                (longest < 0 ? std::string("bisher: keine, jedes Spielfeld war unlösbar")
                             : "bisher hat " + std::to_string(longest) + " Züge") +
                ", verlangt sind " + std::to_string(r.length) +
                "; eine kürzere Länge (--length) probieren");
        if (r.reportEvery > 0 && result.evaluations % r.reportEvery == 0)
            progress << "  Versuch " << attempt << ", " << result.evaluations
                     << " Suchen: beste Näherung " << best << ", "
                     << (bestLength < 0 ? std::string("unlösbar")
                                        : "Länge " + std::to_string(bestLength))
                     << "\n";
        return p;
    };
    for (; attempt <= r.tries; ++attempt) {
        for (const Wall& w : slots)
            entry(board, w) = 0;
        for (const Wall& w : slots) {
            entry(board, w) = random.below(100) < 30 ? 1 : 0;
            if (encloses(board, w))
                entry(board, w) = 0;
        }
        int64_t current = evaluate();
        for (int32_t stall = 0; current > 0 && stall < patience;) {
            const Wall& w = slots[random.below(slots.size())];
            entry(board, w) ^= 1;
            if (encloses(board, w)) {
                entry(board, w) ^= 1;
                ++stall;
                continue;
            }
            const int64_t p = evaluate();
            if (p <= current) {
                stall = p < current ? 0 : stall + 1;
                current = p;
            } else {
                entry(board, w) ^= 1;
                ++stall;
            }
        }
        if (current > 0) {
            if (attempt % 20 == 0)
                progress << "  Versuch " << attempt << ": nächste Näherung " << current << "\n";
            continue;
        }
        pruneIdleWalls(board);
        if (evaluate() != 0)
            continue; // pruning keeps every reachable tilt, so this is only a safeguard
        const game::Solution s = game::solve(board, workspace);
        progress << "  Versuch " << attempt << ": gefunden, " << s.length << " Züge, "
                 << result.evaluations << " Suchen\n";
        result.board = board;
        result.walls = wallLines(board);
        result.solution = s.moves;
        result.tries = attempt;
        return result;
    }
    progress << "  keine Lösung nach " << r.tries << " Versuchen\n";
    return std::nullopt;
}

} // namespace tools
