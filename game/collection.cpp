// Finding and loading puzzles from the collection's lines.

#include "game/collection.h"

#include "game/error.h"
#include "game/integer.h"

#include <algorithm>
#include <string_view>

namespace game {

// Turns the text block of one puzzle into the board fields of the game state. loadPuzzle finds the
// block by its exact header line, then reads the size first, because the places of the later lines
// and the limits for coordinates both depend on it. The ball lines, the walls and the solution
// line follow. BlockReader fetches the block's lines through lineAt, so a block cut short by the
// end of the list ends in a GameError instead of a read past the vector.
const std::string& lineAt(const std::vector<std::string>& lines, size_t index) {
    if (index >= lines.size())
        throw GameError(pastTheEnd(index));
    return lines[index];
}

std::string pastTheEnd(size_t index) {
    return "Listenindex überschreitet das Maximum (" + std::to_string(index) + ")";
}

std::string headerOf(int32_t number) {
    // Appended, not "[" + ...: GCC 12 at -O3 warns falsely on that form (-Wrestrict).
    std::string header = "[";
    header += std::to_string(number);
    return header;
}

std::optional<size_t> findHeader(const std::vector<std::string>& lines, int32_t number) {
    const auto found = std::find(lines.begin(), lines.end(), headerOf(number));
    if (found == lines.end())
        return std::nullopt;
    return static_cast<size_t>(found - lines.begin());
}

int32_t puzzleCount(const GameState& state) {
    // An empty list fails in lineAt and a first line that is no number fails in toInteger; both
    // throw GameError.
    return toInteger(lineAt(state.puzzleLines, 0));
}

namespace {

// Splits "a,b": a before the first comma, b after it cut to 20 characters.
// Without a comma, a is empty.
struct NumberPair {
    std::string_view a, b;
};

NumberPair splitPair(std::string_view text) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return {{}, text.substr(0, 20)};
    // substr clips the count at the end of the text and accepts a start equal to its size, so "7,"
    // gives a = "7" and an empty b. A second comma stays in b: "1,2,3" gives "2,3", which
    // toInteger rejects.
    return {text.substr(0, comma), text.substr(comma + 1, 20)};
}

} // namespace

// The four views point into `line`, so they last only as long as the string behind it stays
// unchanged.
BallLineTexts splitBallLine(std::string_view line) {
    const size_t colon = line.find(':');
    // Without a colon the whole line counts as the target, so ballLine fails on the empty start x
    // before it stores anything.
    const std::string_view startHalf =
        colon == std::string_view::npos ? std::string_view{} : line.substr(0, colon);
    const std::string_view targetHalf =
        colon == std::string_view::npos ? line.substr(0, 25) : line.substr(colon + 1, 25);
    const NumberPair start = splitPair(startHalf);
    const NumberPair target = splitPair(targetHalf);
    return {start.a, start.b, target.a, target.b};
}

namespace {

// The reader of one block: takes its lines by the block layout and checks the limits.
class BlockReader {
  public:
    BlockReader(GameState& state, int32_t number, size_t headerIndex)
        : state_(state), number_(number), header_(headerIndex) {}

    const std::string& line(size_t offset) { return lineAt(state_.puzzleLines, header_ + offset); }

    int32_t boardEdge(std::string_view text) {
        const int32_t value = toInteger(text);
        if (value < 1 || value > kMaxCells)
            fail("Spielfeldgröße " + std::to_string(value) + " liegt nicht zwischen 1 und " +
                 std::to_string(kMaxCells));
        return value;
    }

    // One coordinate of a ball or target; `edge` is the board's size in that direction.
    int32_t coordinate(std::string_view text, int32_t edge) {
        const int32_t value = toInteger(text);
        if (value < 1 || value > edge)
            fail("Feldkoordinate " + std::to_string(value) + " liegt außerhalb des Spielfelds");
        return value;
    }

    // Reads "bx,by:tx,ty"; each value is stored as soon as it has been converted.
    void ballLine(size_t offset, Position& ball, Position& start, Position& target) {
        const BallLineTexts t = splitBallLine(line(offset));
        // Both edges must already be in the state: columns limits x and rows limits y.
        ball.x = coordinate(t.startX, state_.columns);
        ball.y = coordinate(t.startY, state_.rows);
        start = ball;
        target.x = coordinate(t.targetX, state_.columns);
        target.y = coordinate(t.targetY, state_.rows);
    }

    // Clears grid[first..last] of one row or column, then sets the entries the line names.
    template <class Entry> void wallLine(size_t offset, int32_t last, Entry entry) {
        const std::string& text = line(offset);
        // Entries of an earlier board would otherwise survive here. An empty line therefore means
        // no walls in this row or column.
        for (int32_t v = 0; v <= last; ++v)
            entry(v) = 0;
        for (const char c : text) {
            // The value is limited by kMaxCells, not by `last`: on a board 5 cells wide, "D" sets
            // entry 20, which lies beyond the board's edge. A repeated character just sets its
            // entry again.
            const std::optional<int32_t> v = wallValueOf(c);
            if (!v)
                fail("ungültiges Wandzeichen '" + std::string(1, c) + "'");
            entry(*v) = 1;
        }
    }

  private:
    [[noreturn]] void fail(const std::string& what) {
        throw GameError("Aufgabe " + std::to_string(number_) + ": " + what);
    }

    GameState& state_;
    int32_t number_;
    size_t header_;
};

} // namespace

bool loadPuzzle(GameState& s, int32_t number) {
    const std::optional<size_t> header = findHeader(s.puzzleLines, number);
    // A number without a block gives the same error as converting an empty text.
    if (!header)
        throwNotAnInteger("");
    BlockReader block(s, number, *header);

    {
        const NumberPair size = splitPair(block.line(BlockLayout::kSize));
        s.columns = block.boardEdge(size.a);
        s.rows = block.boardEdge(size.b);
    }
    // Built only after both edges passed their checks. With 3 columns, 2 rows and one ball, the
    // ball line is at offset 2, the east walls at 3 and 4, the south walls at 5 to 7 and the
    // solution at 8.
    const BlockLayout layout{s.columns, s.rows, ballLinesOf(number)};

    block.ballLine(layout.ball(0), s.ball1, s.start1, s.target1);
    if (layout.balls == 2) {
        s.twoBalls = true;
        block.ballLine(layout.ball(1), s.ball2, s.start2, s.target2);
    }

    // An east-wall line belongs to one row and names x values; a south-wall line belongs to one
    // column and names y values. Each accessor fixes the line's own index and returns a reference
    // that wallLine writes through.
    for (int32_t y = 1; y <= s.rows; ++y)
        block.wallLine(layout.eastWalls(y), s.columns,
                       [&](int32_t x) -> int32_t& { return s.eastWalls[x][y]; });
    for (int32_t x = 1; x <= s.columns; ++x)
        block.wallLine(layout.southWalls(x), s.rows,
                       [&](int32_t y) -> int32_t& { return s.southWalls[x][y]; });

    const std::string& solution = block.line(layout.solution());
    // An empty line or the header of the next block means there is no solution. The last block of
    // the list still needs a line here, since lineAt throws past the end.
    if (solution.empty() || solution.front() == '[') {
        s.demoMoves.clear();
        return false;
    }
    s.demoMoves = solution;
    return true;
}

bool loadPuzzleAnew(GameState& s, int32_t number) {
    s.twoBalls = false;
    return loadPuzzle(s, number);
}

} // namespace game
