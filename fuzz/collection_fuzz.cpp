// puzzleCount and loadPuzzle on arbitrary collections, one line per '\n' of the input.
// Every load of the input is made on one state, as the start command makes them: only
// GameError may escape, nothing may change that a load must not change, and a load that
// succeeds leaves a board of 1 to 20 cells each way with every ball and target on it.

#include "game/collection.h"
#include "game/error.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// The checks carry no coverage instrumentation: the fuzzer is to steer by the loader.
#define MW_CHECK __attribute__((no_sanitize("coverage")))

namespace {

using game::GameState;
using game::kGridSize;
using game::Position;

[[noreturn]] void fault(const char* what, int32_t number) {
    std::fprintf(stderr, "loadPuzzle(%d): %s\n", number, what);
    std::abort();
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    for (;;) {
        const size_t end = text.find('\n', begin);
        lines.emplace_back(text.substr(begin, end - begin));
        if (end == std::string_view::npos)
            return lines;
        begin = end + 1;
    }
}

// The numbers the input's header lines name, in order; the start command would reach
// each of them from the number field.
std::vector<int32_t> headerNumbers(const std::vector<std::string>& lines) {
    std::vector<int32_t> numbers;
    for (const std::string& line : lines) {
        if (line.size() < 2 || line[0] != '[')
            continue;
        int32_t n = 0;
        const auto [end, ec] = std::from_chars(line.data() + 1, line.data() + line.size(), n);
        if (ec == std::errc{} && end == line.data() + line.size())
            numbers.push_back(n);
    }
    return numbers;
}

// The error texts the loader and the count may raise. what() is a C string, so a rejected
// text holding a NUL byte shows only up to that byte.
bool isKnownMessage(std::string_view m, bool inputHasNul) {
    const auto between = [&](std::string_view head, std::string_view tail) {
        return m.size() >= head.size() + tail.size() && m.starts_with(head) && m.ends_with(tail);
    };
    return between("'", "' ist kein gültiger Integerwert") || (inputHasNul && m.starts_with("'")) ||
           between("Listenindex überschreitet das Maximum (", ")") || between("Aufgabe ", "");
}

MW_CHECK bool onBoard(Position p, const GameState& s) {
    return p.x >= 1 && p.x <= s.columns && p.y >= 1 && p.y <= s.rows;
}

// The fence around one load: compares the state after it with a copy from before.
MW_CHECK void checkFence(const GameState& before, const GameState& after, int32_t number) {
    if (after.gameNumber != before.gameNumber || after.moveCount != before.moveCount ||
        after.demoStep != before.demoStep || after.cellSize != before.cellSize)
        fault("changed a field that a load must leave alone", number);
    if (number <= game::kLastOneBallPuzzle &&
        (after.twoBalls != before.twoBalls || after.ball2 != before.ball2 ||
         after.start2 != before.start2 || after.target2 != before.target2))
        fault("a one-ball load changed the second ball", number);
    if (after.twoBalls != before.twoBalls && !after.twoBalls)
        fault("cleared twoBalls", number);

    // Wall rows 1..rows may be cleared in x 0..columns and set anywhere a wall character
    // reaches; columns 1..columns likewise for the south walls. Everything else stays.
    if (after.eastWalls == before.eastWalls && after.southWalls == before.southWalls)
        return;
    const bool rowsValid = after.rows >= 1 && after.rows <= game::kMaxCells;
    const bool columnsValid = after.columns >= 1 && after.columns <= game::kMaxCells;
    for (int x = 0; x < kGridSize; ++x)
        for (int y = 0; y < kGridSize; ++y) {
            const int32_t eastWas = before.eastWalls[x][y], east = after.eastWalls[x][y];
            if (east != eastWas) {
                const bool usedRow = rowsValid && columnsValid && y >= 1 && y <= after.rows;
                const bool cleared = east == 0 && x <= after.columns;
                if (!usedRow || !(cleared || east == 1))
                    fault("wrote an east-wall entry the board does not use", number);
            }
            const int32_t southWas = before.southWalls[x][y], south = after.southWalls[x][y];
            if (south != southWas) {
                const bool usedColumn = rowsValid && columnsValid && x >= 1 && x <= after.columns;
                const bool cleared = south == 0 && y <= after.rows;
                if (!usedColumn || !(cleared || south == 1))
                    fault("wrote a south-wall entry the board does not use", number);
            }
        }
}

MW_CHECK void checkLoaded(const GameState& s, int32_t number, bool hasSolution) {
    if (s.columns < 1 || s.columns > game::kMaxCells || s.rows < 1 || s.rows > game::kMaxCells)
        fault("loaded a board outside 1 to 20 cells", number);
    if (!onBoard(s.ball1, s) || !onBoard(s.target1, s) || s.start1 != s.ball1)
        fault("ball 1 or target 1 off the board", number);
    if (s.twoBalls != (number > game::kLastOneBallPuzzle))
        fault("twoBalls does not follow the puzzle number", number);
    if (s.twoBalls && (!onBoard(s.ball2, s) || !onBoard(s.target2, s) || s.start2 != s.ball2))
        fault("ball 2 or target 2 off the board", number);
    if (hasSolution != !s.demoMoves.empty() || (hasSolution && s.demoMoves.front() == '['))
        fault("the result does not match demoMoves", number);
}

void load(GameState& s, int32_t number, bool inputHasNul) {
    // The copy leaves out puzzleLines, which the caller compares once at the end. It is
    // the state the loader itself starts from: loadPuzzleAnew clears twoBalls first.
    std::vector<std::string> lines;
    lines.swap(s.puzzleLines);
    GameState before = s;
    before.twoBalls = false;
    lines.swap(s.puzzleLines);
    const bool headerPresent = game::findHeader(s.puzzleLines, number).has_value();
    try {
        const bool hasSolution = game::loadPuzzleAnew(s, number);
        checkLoaded(s, number, hasSolution);
    } catch (const game::GameError& e) {
        if (!isKnownMessage(e.what(), inputHasNul))
            fault("failed with an unknown message", number);
        if (!headerPresent &&
            (s.columns != before.columns || s.rows != before.rows || s.ball1 != before.ball1 ||
             s.target1 != before.target1 || s.demoMoves != before.demoMoves ||
             s.eastWalls != before.eastWalls || s.southWalls != before.southWalls))
            fault("changed the board although the header is missing", number);
    }
    checkFence(before, s, number);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool hasNul = text.find('\0') != std::string_view::npos;
    GameState s;
    s.puzzleLines = splitLines(text);
    const std::vector<std::string> lines = s.puzzleLines;
    // Guards the loader must leave alone.
    s.gameNumber = 7;
    s.moveCount = 11;
    s.demoStep = 3;
    s.cellSize = 85;

    // First as the start command would with the count typed into the number field;
    // a count below 1 turns the number into 1.
    int32_t first = 1;
    try {
        first = std::max(game::puzzleCount(s), 1);
    } catch (const game::GameError& e) {
        if (!isKnownMessage(e.what(), hasNul))
            fault("puzzleCount failed with an unknown message", 0);
    }
    load(s, first, hasNul);
    // Then the puzzles the headers name, one after another on the same state; a bounded
    // number of them keeps every input fast.
    const std::vector<int32_t> numbers = headerNumbers(lines);
    for (size_t i = 0; i < numbers.size() && i < 16; ++i)
        load(s, numbers[i], hasNul);

    if (s.puzzleLines != lines)
        fault("changed puzzleLines", 0);
    return 0;
}
