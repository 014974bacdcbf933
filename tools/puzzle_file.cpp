// Reading a puzzle file block by block.

#include "tools/puzzle_file.h"

#include "game/collection.h"
#include "game/error.h"
#include "tools/table.h"
#include "tools/tool_error.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tools {

// Reduces a puzzle file to its line count, its first and last line and the blocks asked for.
// readPuzzleFile cuts a stream into lines and puzzleFileOf takes lines already in memory; both
// feed them in file order to PuzzleFileReader::add and finish with take, which moves the result
// out and so ends the reader's use. loadBlock then gives the game's loader one kept block as its
// whole input.
const Block* PuzzleFile::block(int32_t number) const {
    const auto found = blocks.find(number);
    return found == blocks.end() ? nullptr : &found->second;
}

PuzzleFileReader::PuzzleFileReader(const std::vector<int32_t>& numbers) {
    for (const int32_t n : numbers)
        wanted_.emplace(game::headerOf(n), n);
}

void PuzzleFileReader::add(std::string_view line) {
    if (file_.lineCount == 0)
        file_.first = line;
    file_.last = line;
    // Open blocks take the line before a header is looked for, so a new block gets its header only
    // once, from the branch below. A later header does not close them.
    for (Block* b : open_)
        b->lines.emplace_back(line);
    // A header of a puzzle asked for opens its block, unless an earlier one did.
    const auto w = line.starts_with('[') ? wanted_.find(line) : wanted_.end();
    if (w != wanted_.end()) {
        Block& b = file_.blocks[w->second];
        b.header = file_.lineCount;
        b.lines.emplace_back(line);
        // The pointer stays good while further blocks are added, because std::map does not move
        // its elements.
        open_.push_back(&b);
        wanted_.erase(w);
    }
    std::erase_if(open_, [](const Block* b) { return b->lines.size() >= kMaxBlockLines; });
    ++file_.lineCount;
}

std::vector<int32_t> allPuzzles() {
    std::vector<int32_t> numbers;
    for (int32_t n = 1; n <= kPuzzles; ++n)
        numbers.push_back(n);
    return numbers;
}

PuzzleFile puzzleFileOf(const std::vector<std::string>& lines,
                        const std::vector<int32_t>& numbers) {
    PuzzleFileReader reader(numbers);
    for (const std::string& l : lines)
        reader.add(l);
    return reader.take();
}

PuzzleFile readPuzzleFile(const std::string& path, const std::vector<int32_t>& numbers) {
    const auto unreadable = [&] { return ToolError("Datei " + path + " lässt sich nicht lesen"); };
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        throw ToolError("Datei " + path + " ist ein Verzeichnis");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw unreadable();
    PuzzleFileReader reader(numbers);
    std::string line;
    bool open = false; // a last line without a line break
    const auto finish = [&] {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        reader.add(line);
        line.clear();
        open = false;
    };
    std::vector<char> buffer(1 << 16);
    uint64_t read = 0;
    // A short last read fails but still leaves its bytes in gcount; only a read of nothing ends
    // the loop.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        read += static_cast<uint64_t>(in.gcount());
        if (read > kMaxFileBytes)
            throw ToolError("Datei " + path + " ist größer als " +
                            std::to_string(kMaxFileBytes >> 20) +
                            " MiB; so groß ist keine Puzzledatei");
        const std::string_view chunk(buffer.data(), static_cast<size_t>(in.gcount()));
        for (size_t from = 0; from < chunk.size();) {
            const size_t end = std::min(chunk.find('\n', from), chunk.size());
            // line never grows past kKeptPerLine, so the subtraction cannot wrap; what a longer
            // line holds beyond that is skipped.
            line.append(chunk.substr(from, std::min(end - from, kKeptPerLine - line.size())));
            open = true;
            if (end < chunk.size())
                finish();
            // Without a break, end is the chunk's size and the loop stops with the line still
            // open: after "ab\ncd", "cd" waits for the next chunk.
            from = end + 1;
        }
    }
    if (in.bad())
        throw unreadable();
    if (open)
        finish();
    return reader.take();
}

bool loadBlock(game::GameState& s, const Block& block, int32_t number) {
    s.puzzleLines = block.lines;
    try {
        return game::loadPuzzleAnew(s, number);
    } catch (const game::GameError& e) {
        // The block is the file from the header on, so its end is the file's end.
        if (e.message() == game::pastTheEnd(block.lines.size()))
            throw game::GameError(game::pastTheEnd(block.header + block.lines.size()));
        throw;
    }
}

} // namespace tools
