// The collection check and its report lines.

#include "tools/checker.h"

#include "game/collection.h"
#include "game/error.h"
#include "game/rules.h"
#include "game/solver.h"
#include "game/writers.h"
#include "tools/printable.h"
#include "tools/puzzle_file.h"
#include "tools/replay.h"
#include "tools/table.h"
#include "tools/tool_error.h"
#include "tools/walls.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace tools {

namespace {

// The findings of one puzzle, written after its report line. They quote the file, so
// they are made printable.
class Report {
  public:
    // Counts apart from the text, because notes go into the same list. The count later feeds the
    // summary, and from there the exit status of the check command.
    void breach(const std::string& what) {
        lines_.push_back("  VERSTOSS: " + printable(what));
        ++breaches_;
    }
    // Leaves the count alone, so a puzzle with nothing but notes still ends without a breach.
    void note(const std::string& what) { lines_.push_back("  Hinweis: " + printable(what)); }
    int32_t breaches() const { return breaches_; }
    void write(std::ostream& out) const {
        for (const std::string& l : lines_)
            out << l << "\n";
    }

  private:
    std::vector<std::string> lines_;
    int32_t breaches_ = 0;
};

} // namespace

// Works on one list per tilt, holding the solved state at each refresh of that tilt. The final
// entry is where the balls come to rest, and earlier ones are seen while they roll.
std::vector<std::string> replayBreaches(game::GameState& s, const std::string& moves) {
    const std::vector<std::vector<bool>> tilts = replay(s, moves);
    std::vector<std::string> breaches;
    // An empty text gives no tilts, so the loop below would find nothing to say about it.
    if (moves.empty())
        breaches.emplace_back("leere Lösung");
    for (size_t k = 0; k < tilts.size(); ++k) {
        const bool last = k + 1 == tilts.size();
        const std::string tilt = "Zug " + std::to_string(k + 1) + " (" + moves[k] + ")";
        const std::vector<bool>& f = tilts[k];
        // No refresh means no ball moved. This has to come before back() and end() - 1, which need
        // at least one entry. An idle last tilt gives two breaches, since it cannot be the move
        // that solves.
        if (f.empty()) {
            breaches.push_back(tilt + " bewegt nichts");
            if (last)
                breaches.emplace_back("gespeicherte Lösung löst nicht mit ihrem letzten Zug");
            continue;
        }
        const bool restsSolved = f.back();
        // Looks at the refreshes before the final one. With {false, true, false} passes is true
        // and restsSolved is false: the ball crossed the target and went on. With {false, true} it
        // is the other way round.
        const bool passes = std::find(f.begin(), f.end() - 1, true) != f.end() - 1;
        if (!last && restsSolved)
            breaches.push_back("gespeicherte Lösung löst schon bei " + tilt);
        if (!last && passes)
            breaches.push_back("Kugel rollt bei " + tilt + " über ihr Ziel");
        // The last tilt must end solved. When it does, a solved refresh on the way is not
        // reported.
        if (last && !restsSolved)
            breaches.emplace_back(passes ? "Kugel rollt beim letzten Zug über ihr Ziel, ohne "
                                           "dort liegen zu bleiben"
                                         : "gespeicherte Lösung löst nicht mit ihrem letzten Zug");
    }
    // The state keeps its own count of moves. It is compared with the letters as a further test,
    // so it can add a breach even where the loop found none.
    if (s.moveCount != static_cast<int32_t>(moves.size()))
        breaches.push_back("Zugzähler " + std::to_string(s.moveCount) + " statt " +
                           std::to_string(moves.size()));
    return breaches;
}

namespace {

// The size test comes first because std::equal with three iterators reads as many lines as start
// has. Lines beyond start are not compared, so a longer block still matches.
bool startsWith(const std::vector<std::string>& lines, const std::vector<std::string>& start) {
    return lines.size() >= start.size() && std::equal(start.begin(), start.end(), lines.begin());
}

// Goes from the outside in: header, loading, board and walls, stored solution, then the search. A
// step that the later ones depend on returns after its breach, and status then keeps the text the
// caller gave it. Other breaches are collected and the check goes on.
void checkPuzzle(const PuzzleFile& file, game::GameState& s, const PuzzleEntry& e, Report& report,
                 CheckSummary& summary, std::string& status, game::Workspace& workspace) {
    const Block* block = file.block(e.number);
    if (!block) {
        report.breach("keine Kopfzeile " + game::headerOf(e.number));
        return;
    }
    const size_t header = block->header;
    const auto at = static_cast<int32_t>(header) + 1;
    if (at != e.headerLine)
        report.breach("Kopfzeile in Zeile " + std::to_string(at) + " statt " +
                      std::to_string(e.headerLine));

    // Says whether the block stores a solution at all. It is acted on further down, so that a
    // block without one still has its board, balls and walls checked.
    bool hasSolution = false;
    try {
        hasSolution = loadBlock(s, *block, e.number);
    } catch (const game::GameError& error) {
        // A GameError becomes a breach here, which lets the remaining puzzles be checked. Nothing
        // after this may run, because s does not hold a complete board.
        report.breach(std::string("Laden scheitert: ") + error.message());
        return;
    }
    // The block loaded, so every line of its layout is there.
    const game::BlockLayout layout{s.columns, s.rows, game::ballLinesOf(e.number)};
    const auto line = [&](size_t offset) -> const std::string& { return block->lines[offset]; };
    if (s.columns != e.columns || s.rows != e.rows)
        report.breach("Spielfeld " + line(layout.kSize) + " statt " +
                      game::sizeLineOf(e.columns, e.rows));
    // The number of ball lines follows from the puzzle number, and e.ballLines must hold at least
    // as many. An entry made by checkPuzzleOf for a block that fails to load has none, but then
    // the return above has already been taken.
    for (int32_t b = 0; b < layout.balls; ++b)
        if (line(layout.ball(b)) != e.ballLines[static_cast<size_t>(b)])
            report.breach("Kugelzeile \"" + line(layout.ball(b)) + "\" statt \"" +
                          e.ballLines[static_cast<size_t>(b)] + "\"");
    const auto wallLine = [&](size_t offset, int32_t border) {
        const std::string fault = wallLineFault(line(offset), border);
        if (!fault.empty())
            report.breach("Zeile " + std::to_string(header + offset + 1) + ": " + fault);
    };
    // There is one east-wall line per row, measured against the number of columns, and one
    // south-wall line per column, measured against the number of rows. Swapping the two borders
    // would go unnoticed on a square board.
    for (int32_t y = 1; y <= s.rows; ++y)
        wallLine(layout.eastWalls(y), s.columns);
    for (int32_t x = 1; x <= s.columns; ++x)
        wallLine(layout.southWalls(x), s.rows);
    // A fixed block stands as it is; its oddities are only worth a note.
    const bool fixed = !e.block.empty();
    for (const game::Position c : enclosedCells(s)) {
        const std::string what = "Feld " + cellText(c) + " ist auf allen vier Seiten ummauert";
        fixed ? report.note(what) : report.breach(what);
    }
    for (const Wall& w : idleWalls(s))
        report.note("Wand " + wallText(w) + " hält nie eine Kugel auf");
    // The comparison covers the lines the table holds for this puzzle; whatever follows them in
    // the block is left out.
    if (fixed && !startsWith(block->lines, e.block))
        report.breach("Block weicht vom festen Block der Aufgabe ab");

    const std::string& moves = s.demoMoves;
    if (!hasSolution) {
        report.breach("keine gespeicherte Lösung");
        return;
    }
    // Checked first, so that the work and the report stay bounded by the board.
    const int32_t longest =
        game::longestShortest(s.columns, s.rows, s.twoBalls, s.target1 == s.target2);
    // Compared as size_t, before the length is narrowed to int32_t below; once past this bound the
    // narrowing cannot overflow.
    if (moves.size() > static_cast<size_t>(longest)) {
        report.breach("gespeicherte Lösung hat mehr Züge, als eine kürzeste Lösung auf diesem "
                      "Spielfeld haben kann (" +
                      std::to_string(longest) + ")");
        return;
    }
    // The replay throws a ToolError for a foreign letter, which would end the whole run instead of
    // giving one breach. For "uxd" the breach names 'x' at place 2.
    const auto wrong = std::find_if(moves.begin(), moves.end(),
                                    [](char c) { return !game::directionOf(c).has_value(); });
    if (wrong != moves.end()) {
        report.breach("Lösung enthält andere Zeichen als u, d, l, r: '" + std::string(1, *wrong) +
                      "' an Stelle " + std::to_string(wrong - moves.begin() + 1));
        return;
    }
    const auto stored = static_cast<int32_t>(moves.size());
    if (stored != e.length)
        report.breach("gespeicherte Lösung hat " + std::to_string(stored) + " statt " +
                      std::to_string(e.length) + " Züge");
    // Entries without a prescribed solution skip this, as do those made by checkPuzzleOf.
    if (!e.solution.empty() && moves != e.solution)
        report.breach("gespeicherte Lösung \"" + moves + "\" statt \"" + e.solution + "\"");
    // Moves the balls of s, and the comparison with the end cells below reads them from there, so
    // the two must stay in this order.
    const std::vector<std::string> replayed = replayBreaches(s, moves);
    for (const std::string& b : replayed)
        report.breach(b);
    const bool replayFine = replayed.empty();
    if (!e.ends.empty()) {
        const game::Position end1 = s.ball1; // where the replay left them
        const game::Position end2 = s.ball2;
        if (end1 != e.ends[0] || (s.twoBalls && end2 != e.ends[1]))
            report.breach("Kugeln enden auf " + cellText(end1) + " und " + cellText(end2) +
                          " statt " + cellText(e.ends[0]) + " und " + cellText(e.ends[1]));
    }

    // From here on the report line has a real status. Each earlier return leaves it at "nicht
    // geprüft".
    const game::Solution shortest = game::solve(s, workspace);
    status = "gespeichert " + std::to_string(stored) + " Züge, kürzeste ";
    status += shortest.length < 0
                  ? std::string("keine")
                  : std::to_string(shortest.length) + " Züge, " + std::to_string(shortest.count) +
                        " kürzeste Lösung" + (shortest.count == 1 ? "" : "en");
    if (shortest.length < 0) {
        report.breach("Aufgabe ist unlösbar");
    } else if (shortest.length == 0) {
        report.breach("Aufgabe ist schon beim Start gelöst, ohne einen Zug");
    } else if (shortest.length < stored) {
        // Names the shorter way so that it can be tried out. With 9 stored moves and a shortest
        // length of 7, the 7 letters are printed.
        report.breach("kürzere Lösung mit " + std::to_string(shortest.length) +
                      " Zügen: " + shortest.moves);
    } else if (shortest.length == stored && shortest.count > 1) {
        // The stored moves may be among the solutions returned, so several are asked for and the
        // first that differs is named.
        const std::vector<std::string> some = game::shortestSolutions(s, 3, workspace);
        std::string others;
        for (const std::string& m : some)
            if (m != moves && others.empty())
                others = m;
        report.breach("zweite kürzeste Lösung: " + others);
    } else if (shortest.length == stored && replayFine) {
        // Needs a clean replay as well as one shortest solution of the stored length, since the
        // stored letters might otherwise be a different text of equal length. Breaches elsewhere,
        // such as a displaced header, do not stop this count. A shortest length above the stored
        // one matches no branch and adds nothing here.
        ++summary.uniqueShortest;
    }
}

// Checks puzzle `e` and writes its report line and findings.
void checkAndReport(const PuzzleFile& file, game::GameState& s, const PuzzleEntry& e,
                    CheckSummary& summary, game::Workspace& workspace, std::ostream& out) {
    // The findings are collected first because the report line that precedes them needs the
    // status, which is known only after the check.
    Report report;
    std::string status = "nicht geprüft";
    checkPuzzle(file, s, e, report, summary, status, workspace);
    ++summary.puzzles;
    // A block that does not load has no board to name; its breach says why.
    out << "Aufgabe " << e.number << ": ";
    // A table entry brings its own board, so its size and balls are printed even when the block in
    // the file is missing.
    if (e.columns > 0) {
        out << e.columns << "x" << e.rows << ", Kugeln";
        for (const std::string& b : e.ballLines)
            out << " " << printable(b);
        out << ", ";
    }
    out << status << "\n";
    report.write(out);
    // Added once per puzzle, on top of the frame's breaches when a whole collection is checked.
    summary.breaches += report.breaches();
}

void writeSummary(const CheckSummary& summary, std::ostream& out) {
    // The second number counts puzzles looked at, including those whose block is missing or does
    // not load.
    out << summary.uniqueShortest << " von " << summary.puzzles
        << " Aufgaben: gespeicherte Lösung ist die einzige kürzeste; ";
    if (summary.breaches == 0)
        out << "keine Verstöße\n";
    else
        out << summary.breaches << " Verstöße\n";
}

} // namespace

CheckSummary checkCollection(const PuzzleFile& file, std::ostream& out) {
    CheckSummary summary;
    // Collects what concerns the file as a whole, and is written ahead of the puzzles.
    Report frame;
    if (file.lineCount != static_cast<size_t>(kCollectionLines))
        frame.breach(std::to_string(file.lineCount) + " Zeilen statt " +
                     std::to_string(kCollectionLines));
    if (file.lineCount == 0 || file.last != kClosingLine)
        frame.breach(std::string("letzte Zeile ist nicht \"") + kClosingLine + "\"");
    game::GameState s;
    // The count is read by the game's own reader, which takes it from the state's lines; the first
    // line of the file is enough for that.
    if (file.lineCount > 0)
        s.puzzleLines = {file.first};
    try {
        if (game::puzzleCount(s) != kPuzzles)
            frame.breach("Zählzeile \"" + file.first + "\" statt \"" + std::to_string(kPuzzles) +
                         "\"");
    } catch (const game::GameError& error) {
        // An unreadable count is a breach like a wrong one, and the puzzles are still checked.
        frame.breach(std::string("Zählzeile: ") + error.message());
    }
    out << "Sammlung: " << file.lineCount << " Zeilen\n";
    frame.write(out);
    summary.breaches += frame.breaches();

    game::Workspace workspace; // the search memory, kept from puzzle to puzzle
    for (const PuzzleEntry& e : collectionTable())
        checkAndReport(file, s, e, summary, workspace, out);
    writeSummary(summary, out);
    return summary;
}

// Cuts the blocks of all puzzles out of lines already in memory and hands them to the overload
// above.
CheckSummary checkCollection(const std::vector<std::string>& lines, std::ostream& out) {
    return checkCollection(puzzleFileOf(lines, allPuzzles()), out);
}

CheckSummary checkPuzzleOf(const PuzzleFile& file, int32_t number, std::ostream& out) {
    const Block* block = file.block(number);
    if (!block)
        throw ToolError("Aufgabe " + std::to_string(number) + " steht nicht in der Datei");
    game::GameState s;
    bool loads = true;
    try {
        // Loaded ahead of the check because the expected values are taken from the state.
        // checkPuzzle then compares the block with itself: header line, size, ball lines and
        // length agree, and what remains is walls, replay and search.
        loadBlock(s, *block, number);
    } catch (const game::GameError&) {
        loads = false; // the check loads the block again and names the fault as a breach
    }
    // The puzzle is judged by what its own block says: board, balls and the stored
    // solution's length come from it, and no end cells apply. A block that stands as one
    // of the collection's fixed blocks keeps what the whole check grants it.
    PuzzleEntry e;
    e.number = number;
    e.headerLine = static_cast<int32_t>(block->header) + 1;
    if (loads) {
        e.columns = s.columns;
        e.rows = s.rows;
        const game::BlockLayout layout{s.columns, s.rows, game::ballLinesOf(number)};
        for (int32_t b = 0; b < layout.balls; ++b)
            e.ballLines.push_back(block->lines[layout.ball(b)]);
        // A block without a stored solution is reported by checkPuzzle before it compares lengths.
        e.length = static_cast<int32_t>(s.demoMoves.size());
    }
    // The table is indexed by number - 1, so the range must hold first. Other numbers are allowed
    // in a file and have no fixed block.
    if (number >= 1 && number <= kPuzzles) {
        const std::vector<std::string>& fixed =
            collectionTable()[static_cast<size_t>(number - 1)].block;
        // Copied only on a match, so a new design under the number of a fixed puzzle is not
        // reported for differing from it, and its walled-in cells count as breaches.
        if (!fixed.empty() && startsWith(block->lines, fixed))
            e.block = fixed;
    }
    CheckSummary summary;
    game::Workspace workspace;
    checkAndReport(file, s, e, summary, workspace, out);
    writeSummary(summary, out);
    return summary;
}

CheckSummary checkPuzzleOf(const std::vector<std::string>& lines, int32_t number,
                           std::ostream& out) {
    // Cuts out just the one block that is asked for.
    return checkPuzzleOf(puzzleFileOf(lines, {number}), number, out);
}

} // namespace tools
