// Reading a puzzle file into what the checks need: how many lines it has, its first and
// last line, and the block after the first header of each puzzle asked for. Memory stays
// bounded by those blocks whatever the file holds.

#pragma once

#include "game/collection.h"
#include "game/solver.h"
#include "game/state.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Lines are kept up to one character more than any stored solution can have letters, so
// that a huge line costs no more memory than the board it belongs to: an overlong solution
// stays overlong, and no line of another kind has a meaning that long.
inline constexpr size_t kKeptPerLine = static_cast<size_t>(game::kMaxPlacements) + 1;
// The lines of the largest block: two balls on the largest board.
inline constexpr size_t kMaxBlockLines =
    game::BlockLayout{game::kMaxCells, game::kMaxCells, 2}.lines();
// No puzzle file comes near this size; reading stops here, so that an endless input such
// as /dev/zero ends too.
inline constexpr uint64_t kMaxFileBytes = uint64_t{256} << 20;

// The lines from a header on: kMaxBlockLines of them, fewer where the file ends.
struct Block {
    size_t header = 0; // the header's 0-based line in the file
    std::vector<std::string> lines;
};

struct PuzzleFile {
    size_t lineCount = 0;
    std::string first; // empty when the file has no line
    std::string last;
    std::map<int32_t, Block> blocks; // the puzzles asked for that have a header

    // The block of puzzle `number`; nullptr when it was not asked for or has no header.
    const Block* block(int32_t number) const;
};

// Builds a PuzzleFile line by line, keeping the blocks of `numbers`.
class PuzzleFileReader {
  public:
    explicit PuzzleFileReader(const std::vector<int32_t>& numbers);
    void add(std::string_view line);
    PuzzleFile take() { return std::move(file_); }

  private:
    std::map<std::string, int32_t, std::less<>> wanted_; // header line -> number
    std::vector<Block*> open_;                           // blocks still taking lines
    PuzzleFile file_;
};

// The numbers 1 to kPuzzles, for a check of the whole collection.
std::vector<int32_t> allPuzzles();

// The PuzzleFile of lines already in memory.
PuzzleFile puzzleFileOf(const std::vector<std::string>& lines, const std::vector<int32_t>& numbers);

// Reads the file at `path`: lines end at "\n", a "\r" before it is dropped, and a last line
// without a line break counts. Throws ToolError for a directory, an unreadable file or one
// longer than kMaxFileBytes.
PuzzleFile readPuzzleFile(const std::string& path, const std::vector<int32_t>& numbers);

// Loads puzzle `number` from `block` into `s` as loadPuzzleAnew does; s.puzzleLines become
// the block's lines. Returns and throws as the loader, a missing line named by its index in
// the whole file.
bool loadBlock(game::GameState& s, const Block& block, int32_t number);

} // namespace tools
