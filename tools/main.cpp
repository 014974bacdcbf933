// puzzletool: checks, solves and designs puzzles of the collection.
#include "game/collection.h"
#include "game/error.h"
#include "game/integer.h"
#include "game/solver.h"
#include "game/writers.h"
#include "tools/checker.h"
#include "tools/generator.h"
#include "tools/printable.h"
#include "tools/puzzle_file.h"
#include "tools/table.h"
#include "tools/tool_error.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Shown when no command or an unknown one is given. Wrong arguments to a known command get a
// single error line instead.
const char* const kUsage =
    "Aufruf:\n"
    "  puzzletool check DATEI [NUMMER]\n"
    "  puzzletool solve DATEI NUMMER\n"
    "  puzzletool generate --puzzle NUMMER [--seed S] [--tries T]\n"
    "  puzzletool generate --all [--seed S] [--tries T]\n"
    "  puzzletool generate --board SPALTEN,ZEILEN --ball BX,BY:ZX,ZY [--ball ...]\n"
    "                      --length L [--solution ZÜGE] [--end X,Y ...] [--number N]\n"
    "                      [--seed S] [--tries T]\n";

// Serves both cells and the board size, where x is the columns and y the rows: "12,9" gives 12
// columns and 9 rows. The split is at the first comma, so for "1,2,3" the second number would be
// read from "2,3".
game::Position pairOf(std::string_view text) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        throw tools::ToolError("'" + std::string(text) + "' ist kein Zahlenpaar X,Y");
    return {game::toInteger(text.substr(0, comma)), game::toInteger(text.substr(comma + 1))};
}

// A ball as a ball line gives it, read as the loader reads one.
tools::Ball ballOf(std::string_view text) {
    // Tested before splitting so that a mistyped argument is quoted back with the expected form.
    // "3,4:7,8" becomes start (3,4) and target (7,8).
    if (text.find(':') == std::string_view::npos)
        throw tools::ToolError("'" + std::string(text) + "' ist keine Kugelzeile BX,BY:ZX,ZY");
    const game::BallLineTexts t = game::splitBallLine(text);
    return {{game::toInteger(t.startX), game::toInteger(t.startY)},
            {game::toInteger(t.targetX), game::toInteger(t.targetY)}};
}

int check(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2)
        throw tools::ToolError("check braucht eine Datei und wahlweise eine Aufgabennummer");
    tools::CheckSummary summary;
    if (args.size() == 1) {
        summary =
            tools::checkCollection(tools::readPuzzleFile(args[0], tools::allPuzzles()), std::cout);
    } else {
        const int32_t number = game::toInteger(args[1]);
        summary = tools::checkPuzzleOf(tools::readPuzzleFile(args[0], {number}), number, std::cout);
    }
    // Notes do not count, so a file with nothing but notes still gives 0. Status 1 means breaches
    // were found, while 2 is kept for a command that could not be carried out.
    return summary.breaches == 0 ? 0 : 1;
}

int solve(const std::vector<std::string>& args) {
    if (args.size() != 2)
        throw tools::ToolError("solve braucht eine Datei und eine Aufgabennummer");
    const int32_t number = game::toInteger(args[1]);
    const tools::PuzzleFile file = tools::readPuzzleFile(args[0], {number});
    const tools::Block* block = file.block(number);
    // Must come before the block is dereferenced for loading. Unlike in the check, a block that
    // fails to load ends this command with an error.
    if (!block)
        throw tools::ToolError("Aufgabe " + std::to_string(number) + " steht nicht in " + args[0]);
    game::GameState s;
    tools::loadBlock(s, *block, number);
    const game::Solution solution = game::solve(s);
    std::cout << "Aufgabe " << number << ": ";
    if (solution.length < 0) {
        std::cout << "unlösbar\n";
        // An unsolvable puzzle is a result and not an error, hence 1 and not 2.
        return 1;
    }
    std::cout << "kürzeste Lösung " << solution.length << " Züge, " << solution.count
              << " kürzeste Lösung(en)\n";
    // The count above is the full one, and just the list is cut. With 35 solutions, 35 is printed,
    // then 20 lines and the remark; with exactly 20 the remark is left out.
    constexpr size_t kShown = 20;
    for (const std::string& m : game::shortestSolutions(s, kShown))
        std::cout << m << "\n";
    if (solution.count > kShown)
        std::cout << "(nur die ersten " << kShown << ")\n";
    return 0;
}

// The options of generate.
struct GenerateOptions {
    // Filled from the options of --board. Seed and tries are kept outside until the kind of
    // request is known, because table puzzles use them too.
    tools::DesignRequest request;
    int32_t number = 0; // header of the printed block, 1 or more; 0 prints none
    bool all = false;
    // Kept apart from the number itself, so that "--puzzle 0" counts as a choice and is then
    // refused by entryOf.
    bool fromTable = false;
    bool board = false;
};

// A start value of the search: decimal digits, any value a 64-bit seed can take.
uint64_t seedOf(const std::string& text) {
    uint64_t seed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    // Three ways to fail: no digits, a value too large for 64 bits, or something left after the
    // digits. "12a" parses as 12 but stops before the "a". A minus sign is refused as well,
    // because the target type is unsigned.
    if (text.empty() || error != std::errc() || stop != end)
        throw tools::ToolError("--seed braucht eine ganze Zahl von 0 bis " +
                               std::to_string(std::numeric_limits<uint64_t>::max()) + ", nicht '" +
                               text + "'");
    return seed;
}

tools::DesignRequest requestOf(const tools::PuzzleEntry& e, uint64_t seed, int32_t tries) {
    tools::DesignRequest r;
    r.columns = e.columns;
    r.rows = e.rows;
    // Table balls are kept as text and go through the same parser as the command line.
    for (const std::string& b : e.ballLines)
        r.balls.push_back(ballOf(b));
    r.length = e.length;
    r.solution = e.solution;
    r.ends = e.ends;
    // Gives each puzzle its own random sequence: seed 1 becomes 6 for puzzle 5. The number goes in
    // here and not in the loop over all puzzles, so --puzzle 5 and --all design the same walls for
    // puzzle 5 from the same seed and tries.
    r.seed = seed + static_cast<uint64_t>(e.number);
    r.tries = tries;
    return r;
}

const tools::PuzzleEntry& entryOf(int32_t number) {
    // The number may come straight from the command line, so it is tested before it becomes an
    // index. Puzzle 1 stands at index 0.
    if (number < 1 || number > tools::kPuzzles)
        throw tools::ToolError("Aufgabe " + std::to_string(number) + " gibt es nicht");
    return tools::collectionTable()[static_cast<size_t>(number - 1)];
}

// The block of one puzzle with freshly designed walls; headed "[number" unless number is 0.
std::vector<std::string> blockOf(const tools::DesignRequest& r, int32_t number) {
    const game::BlockLayout layout{r.columns, r.rows, static_cast<int32_t>(r.balls.size())};
    // Made at full length with empty lines, which are then filled by offset. The request must
    // already describe a valid board, as its size decides how many lines there are.
    std::vector<std::string> block(layout.lines());
    // Set even for number 0, because the offsets of the layout count the header. Such a header is
    // taken out at the very end.
    block[0] = game::headerOf(number);
    block[layout.kSize] = game::sizeLineOf(r.columns, r.rows);
    for (int32_t b = 0; b < layout.balls; ++b) {
        const tools::Ball& ball = r.balls[static_cast<size_t>(b)];
        block[layout.ball(b)] = game::ballLineOf(ball.start, ball.target);
    }
    // Progress goes to the error stream, which leaves standard output with nothing but puzzle
    // lines that can be redirected into a file.
    std::cerr << "Aufgabe " << (number > 0 ? std::to_string(number) : std::string("?")) << ": "
              << r.columns << "x" << r.rows << ", Länge " << r.length << "\n";
    const std::optional<tools::Design> d = tools::design(r, std::cerr);
    // An empty result means the tries ran out. A spent budget does not come back here, since
    // design() throws in that case.
    if (!d)
        throw tools::ToolError("keine passenden Wände gefunden nach " + std::to_string(r.tries) +
                               " Versuchen; mehr Versuche (--tries) oder einen anderen Startwert "
                               "(--seed) probieren");
    // wallLines() gives the east-wall lines row by row, then the south-wall lines.
    std::copy(d->walls.begin(), d->walls.end(), block.begin() + layout.eastWalls(1));
    block[layout.solution()] = d->solution;
    // Has to stay the last step: erasing earlier would shift each line up by one and the layout's
    // offsets would miss.
    if (number == 0)
        block.erase(block.begin());
    return block;
}

// Reads all options first, then settles which of the three kinds of request is meant, then
// designs. Options may come in any order; a repeated one replaces the earlier value, except --ball
// and --end, which add to a list.
int generate(const std::vector<std::string>& args) {
    GenerateOptions o;
    uint64_t seed = 1;
    int32_t tries = 2000;
    int32_t puzzle = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i on to it, so the loop continues behind the value.
        // For "--length 7" at index 0 it returns index 1, and the next round starts at 2. It must
        // be called once per option.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw tools::ToolError(a + " braucht einen Wert");
            return args[++i];
        };
        if (a == "--all") {
            o.all = true;
        } else if (a == "--puzzle") {
            puzzle = game::toInteger(value());
            o.fromTable = true;
        } else if (a == "--board") {
            const game::Position size = pairOf(value());
            o.request.columns = size.x;
            o.request.rows = size.y;
            o.board = true;
        } else if (a == "--ball") {
            o.request.balls.push_back(ballOf(value()));
        } else if (a == "--length") {
            o.request.length = game::toInteger(value());
        } else if (a == "--solution") {
            o.request.solution = value();
        } else if (a == "--end") {
            o.request.ends.push_back(pairOf(value()));
        } else if (a == "--number") {
            // 0 stands for no header inside; a block without one needs no --number.
            o.number = game::toInteger(value());
            if (o.number < 1)
                throw tools::ToolError("--number muss positiv sein");
        } else if (a == "--seed") {
            seed = seedOf(value());
        } else if (a == "--tries") {
            tries = game::toInteger(value());
        } else {
            throw tools::ToolError("unbekannte Angabe '" + a + "'");
        }
    }
    // Adds the flags as 0 or 1, so none gives 0 and two kinds give 2, both refused. Giving the
    // same one twice still counts as 1.
    if (static_cast<int>(o.all) + static_cast<int>(o.fromTable) + static_cast<int>(o.board) != 1)
        throw tools::ToolError("genau eines von --all, --puzzle und --board angeben");
    if (tries < 1)
        throw tools::ToolError("--tries muss mindestens 1 sein");

    const auto started = std::chrono::steady_clock::now();
    // Lines are gathered here and printed after the last design. If one puzzle fails, the
    // exception leaves before any output, and no partial collection is written.
    std::vector<std::string> out;
    if (o.all) {
        out.push_back(std::to_string(tools::kPuzzles));
        // The collection runs from the highest number down to 1, between the count line and the
        // closing line.
        for (int32_t n = tools::kPuzzles; n >= 1; --n) {
            // The fixed blocks stand as they are; the others are designed anew.
            const tools::PuzzleEntry& e = entryOf(n);
            const std::vector<std::string> block =
                e.block.empty() ? blockOf(requestOf(e, seed, tries), n) : e.block;
            out.insert(out.end(), block.begin(), block.end());
        }
        out.push_back(tools::kClosingLine);
    } else if (o.fromTable) {
        out = blockOf(requestOf(entryOf(puzzle), seed, tries), puzzle);
    } else {
        // A numbered block is read with the number of balls its number implies, so the request has
        // to match: one ball up to kLastOneBallPuzzle, two beyond. Without a number the given
        // count is taken as it is, and validate() then refuses none or more than two.
        const size_t wanted = o.number == 0                         ? o.request.balls.size()
                              : o.number > game::kLastOneBallPuzzle ? 2
                                                                    : 1;
        if (o.request.balls.size() != wanted)
            throw tools::ToolError("Aufgabe " + std::to_string(o.number) + " braucht " +
                                   std::to_string(wanted) + " Kugel(n)");
        o.request.seed = seed;
        o.request.tries = tries;
        // design() validates too, but blockOf sizes and fills the block from the request before it
        // gets there, so unchecked values must be stopped here.
        tools::validate(o.request);
        out = blockOf(o.request, o.number);
    }
    for (const std::string& line : out)
        std::cout << line << "\n";
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::cerr << "fertig in " << took.count() << " s\n";
    return 0;
}

// Says why the command failed; status 2 as for a wrong command line. The message may
// quote the file or the command line.
int failed(const std::string& message) {
    // The text is made printable because control characters from a quoted file could otherwise
    // reach the terminal.
    std::cerr << "Fehler: " << tools::printable(message) << "\n";
    return 2;
}

// Runs the command of `args` and returns its exit status.
int run(const std::vector<std::string>& args) {
    // Needs at least one argument, which main makes sure of before calling.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    try {
        if (args[0] == "check")
            return check(rest);
        if (args[0] == "solve")
            return solve(rest);
        if (args[0] == "generate")
            return generate(rest);
        std::cerr << "unbekannter Befehl '" << args[0] << "'\n" << kUsage;
        return 2;
    } catch (const tools::ToolError& e) {
        return failed(e.message());
    } catch (const game::GameError& e) {
        // A number the conversion rejects, a file the loader cannot read; message() keeps
        // a text with a NUL whole.
        return failed(e.message());
    } catch (const std::bad_alloc&) {
        // Must stand before the handler for std::exception, which is a base of std::bad_alloc and
        // would catch it first.
        return failed("nicht genug Speicher");
    } catch (const std::exception& e) {
        return failed(std::string("unerwarteter Fehler: ") + e.what());
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    // Held back until the output is known to be complete. A failed write replaces it, so even a
    // result of 0 or 1 then ends as 2.
    const int status = run(args);
    // Output goes through a buffer: only the flush shows that all of it was written, so
    // that a full disk never leaves a cut collection behind a status of success.
    std::cout.flush();
    if (!std::cout)
        return failed("die Ausgabe lässt sich nicht vollständig schreiben");
    return status;
}
