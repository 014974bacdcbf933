// tilt on loaded boards. The input picks a board, either one of the known puzzles or one
// built from its bytes and loaded through loadPuzzle, then gives one tilt per byte.
// Every tilt counts once, moves each ball only forward along the tilt, across no wall
// and never off the board, until it rests against an edge, a wall or the other ball;
// two balls never share a cell and are shown at most once per tilt. Wall entries that an
// earlier, larger board left outside the board change nothing.

#include "game/builtin.h"
#include "game/collection.h"
#include "game/error.h"
#include "game/rules.h"
#include "tests/support/fixtures.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The checks carry no coverage instrumentation: the fuzzer is to steer by the rules.
#define MW_CHECK __attribute__((no_sanitize("coverage")))

namespace {

using game::Direction;
using game::GameState;
using game::Position;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "tilt: %s\n", what);
    std::abort();
}

// Reads the input from the front; past its end every byte reads as 0.
class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return size_ == 0; }
    uint8_t next() {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }
    int32_t inRange(int32_t count) { return 1 + next() % count; } // 1 to count
    // A wall line naming any of the values 0 to 20.
    std::string wallLine() {
        uint32_t bits = next();
        bits |= uint32_t{next()} << 8;
        bits |= uint32_t{next()} << 16;
        std::string line;
        for (int v = 0; v <= game::kMaxCells; ++v)
            if (bits >> v & 1)
                line += static_cast<char>('0' + v);
        return line;
    }

  private:
    const uint8_t* data_;
    size_t size_;
};

// The block of a board built from the input: size, balls and walls within the limits.
std::vector<std::string> builtBlock(Bytes& in, bool twoBalls) {
    const int32_t columns = in.inRange(game::kMaxCells);
    const int32_t rows = in.inRange(game::kMaxCells);
    const auto ballLine = [&] {
        std::string line = std::to_string(in.inRange(columns)) + ",";
        line += std::to_string(in.inRange(rows)) + ":";
        line += std::to_string(in.inRange(columns)) + ",";
        return line + std::to_string(in.inRange(rows));
    };
    std::vector<std::string> block{twoBalls ? "[15" : "[1",
                                   std::to_string(columns) + "," + std::to_string(rows)};
    block.push_back(ballLine());
    if (twoBalls)
        block.push_back(ballLine());
    for (int32_t i = 0; i < rows + columns; ++i)
        block.push_back(in.wallLine());
    return block;
}

MW_CHECK bool onBoard(Position p, const GameState& s) {
    return p.x >= 1 && p.x <= s.columns && p.y >= 1 && p.y <= s.rows;
}

// Whether the board itself (edge or wall, not the other ball) stops a ball on p going d.
MW_CHECK bool blocked(const GameState& s, Position p, Direction d) {
    switch (d) {
    case Direction::Up:
        return p.y == 1 || s.southWalls[p.x][p.y - 1] != 0;
    case Direction::Down:
        return p.y == s.rows || s.southWalls[p.x][p.y] != 0;
    case Direction::Left:
        return p.x == 1 || s.eastWalls[p.x - 1][p.y] != 0;
    case Direction::Right:
        return p.x == s.columns || s.eastWalls[p.x][p.y] != 0;
    }
    return true;
}

// Cells a ball moved from `from` to `to` in direction d, checking that every step was
// free of walls; -1 when `to` does not lie ahead of `from` in d.
MW_CHECK int roll(const GameState& s, Position from, Position to, Direction d) {
    int cells = 0;
    for (Position p = from; p != to; p = game::neighbour(p, d), ++cells)
        if (!onBoard(p, s) || blocked(s, p, d))
            return -1;
    return cells;
}

struct Frame {
    Position ball1, ball2;
};

struct Run {
    GameState& s;
    std::vector<Frame> frames;
    std::string events; // 'r' for each refresh, 'p' for each pause
    game::TiltHooks hooks() {
        return {[this] {
                    frames.push_back({s.ball1, s.ball2});
                    events += 'r';
                },
                [this] { events += 'p'; }};
    }
};

MW_CHECK void checkOneBall(const GameState& before, const GameState& s, const Run& run,
                           Direction d) {
    const int cells = roll(s, before.ball1, s.ball1, d);
    if (cells < 0)
        fault("the ball left its line, moved backward or crossed a wall");
    if (!blocked(s, s.ball1, d))
        fault("the ball stopped where it could go on");
    if (run.frames.size() != static_cast<size_t>(cells))
        fault("not one refresh per cell");
    Position p = before.ball1;
    for (const Frame& f : run.frames) {
        p = game::neighbour(p, d);
        if (f.ball1 != p)
            fault("a refresh did not show the ball one cell further");
    }
    if (s.ball2 != before.ball2)
        fault("a one-ball tilt moved ball 2");
}

MW_CHECK void checkTwoBalls(const GameState& before, const GameState& s, const Run& run,
                            Direction d, bool apart) {
    const int cells1 = roll(s, before.ball1, s.ball1, d);
    const int cells2 = roll(s, before.ball2, s.ball2, d);
    if (cells1 < 0 || cells2 < 0)
        fault("a ball left its line, moved backward or crossed a wall");
    if (!onBoard(s.ball2, s))
        fault("ball 2 off the board");
    if (apart && s.ball1 == s.ball2)
        fault("the balls share a cell");
    if (apart) {
        if (!blocked(s, s.ball1, d) && game::neighbour(s.ball1, d) != s.ball2)
            fault("ball 1 stopped where it could go on");
        if (!blocked(s, s.ball2, d) && game::neighbour(s.ball2, d) != s.ball1)
            fault("ball 2 stopped where it could go on");
        // In one line along the tilt the balls keep their order.
        const bool vertical = d == Direction::Up || d == Direction::Down;
        const bool sameLine =
            vertical ? before.ball1.x == before.ball2.x : before.ball1.y == before.ball2.y;
        const auto along = [&](Position p) { return vertical ? p.y : p.x; };
        if (sameLine &&
            (along(before.ball1) < along(before.ball2)) != (along(s.ball1) < along(s.ball2)))
            fault("a ball passed the other");
    }
    const size_t expectedFrames = cells1 + cells2 > 0 ? 1 : 0;
    if (run.frames.size() != expectedFrames)
        fault("a two-ball tilt is not shown exactly once when a ball moved");
    if (!run.frames.empty() && (run.frames[0].ball1 != s.ball1 || run.frames[0].ball2 != s.ball2))
        fault("the refresh did not show the balls at rest");
}

// A pseudo-random 0 or 1 for every grid entry, derived from the input.
MW_CHECK void fillWithLeftovers(GameState& s, const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    for (auto* grid : {&s.eastWalls, &s.southWalls})
        for (auto& column : *grid)
            for (int32_t& entry : column) {
                h ^= h << 13;
                h ^= h >> 17;
                h ^= h << 5;
                entry = static_cast<int32_t>(h & 1);
            }
}

Direction directionOfByte(uint8_t b) {
    if (const auto d = game::directionOf(static_cast<char>(b)))
        return *d;
    return game::kDirections[b % 4];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    std::vector<std::string> lines;
    int32_t number = 1;
    switch (in.next() % 5) {
    case 0:
        lines = collectionOf({kPuzzle1});
        break;
    case 1:
        lines = collectionOf({kPuzzle10});
        number = 10;
        break;
    case 2:
        lines = collectionOf({kPuzzle15});
        number = 15;
        break;
    case 3: { // one of the game's own puzzles
        const auto builtIn = game::builtInPuzzleLines();
        lines.assign(builtIn.begin(), builtIn.end());
        number = 1 + in.next() % 42;
        break;
    }
    default: {
        const bool twoBalls = in.next() & 1;
        lines = collectionOf({builtBlock(in, twoBalls)});
        number = twoBalls ? 15 : 1;
        break;
    }
    }

    // The same board twice: on a fresh state, and on one whose grids hold leftovers.
    GameState s = stateWith(std::move(lines));
    GameState dirty = s;
    fillWithLeftovers(dirty, data, size);
    dirty.ball2 = {21, 21}; // a one-ball tilt must not even look at it
    try {
        game::loadPuzzle(s, number);
        game::loadPuzzle(dirty, number);
    } catch (const game::GameError&) {
        fault("a board within the limits failed to load");
    }
    const bool apart = !s.twoBalls || s.ball1 != s.ball2;
    // Tilts never read the lines; without them the copies below stay cheap.
    s.puzzleLines.clear();
    dirty.puzzleLines.clear();
    const GameState loaded = s;

    while (!in.empty()) {
        const Direction d = directionOfByte(in.next());
        const GameState before = s;
        Run run{s, {}, {}};
        game::tilt(s, d, run.hooks());
        Run dirtyRun{dirty, {}, {}};
        game::tilt(dirty, d, dirtyRun.hooks());

        if (s.moveCount != before.moveCount + 1)
            fault("moveCount did not rise by one");
        if (!onBoard(s.ball1, s))
            fault("ball 1 off the board");
        std::string pairs;
        for (size_t i = 0; i < run.frames.size(); ++i)
            pairs += "rp";
        if (run.events != pairs)
            fault("not a pause after every refresh");
        if (s.twoBalls)
            checkTwoBalls(before, s, run, d, apart);
        else
            checkOneBall(before, s, run, d);

        if (dirty.ball1 != s.ball1 || dirty.ball2 != (s.twoBalls ? s.ball2 : Position{21, 21}) ||
            dirty.moveCount != s.moveCount || dirtyRun.events != run.events)
            fault("leftover wall entries outside the board changed the rolling");
    }
    if (s.columns != loaded.columns || s.rows != loaded.rows || s.target1 != loaded.target1 ||
        s.target2 != loaded.target2 || s.eastWalls != loaded.eastWalls ||
        s.southWalls != loaded.southWalls || s.twoBalls != loaded.twoBalls)
        fault("a tilt changed the board or a target");
    return 0;
}
