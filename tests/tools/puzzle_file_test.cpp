/*
 * Tests reading puzzle files in which only the blocks asked for are kept, each with the index of
 * its header in the file. Real files on disk cover the line breaks, while lists of lines cover the
 * limits on what is kept and the loading of a block. Indexes count from 0 over the whole file, and
 * an error from loading a kept block must speak in those terms too.
 */
#include "game/error.h"
#include "game/state.h"
#include "tests/support/fixtures.h"
#include "tools/puzzle_file.h"
#include "tools/tool_error.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A file in the test's temporary folder holding `bytes`; removed at the end.
class FileWith {
  public:
    // The process number keeps test processes running side by side apart. Two objects alive in one
    // process would share the path, so use one at a time.
    explicit FileWith(const std::string& bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("puzzle_file_test_" + std::to_string(::getpid()))) {
        // Binary mode keeps the line breaks as given. The unnamed stream closes at the end of the
        // statement, so the bytes are in the file before anyone reads it.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~FileWith() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// Puts end after the last line as well; the case without a final line break cuts it off again.
std::string joined(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& l : lines)
        text += l + end;
    return text;
}

TEST(ReadPuzzleFile, EndsLinesAtLineBreaksWithOrWithoutCarriageReturns) {
    const std::vector<std::string> lines = collectionOf({kPuzzle1});
    const std::string plain = joined(lines, "\n");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"line feeds", plain},
        {"carriage returns and line feeds", joined(lines, "\r\n")},
        {"no line break after the last line", plain.substr(0, plain.size() - 1)},
    };
    for (const auto& c : cases) {
        // Lives for one round of the loop, so the file is gone before the next case writes to the
        // same path.
        const FileWith file(c.bytes);
        const tools::PuzzleFile read = tools::readPuzzleFile(file.path(), {1});
        // The same count in all three cases: a final line break does not open another, empty line.
        EXPECT_EQ(read.lineCount, lines.size()) << c.name;
        EXPECT_EQ(read.first, "1") << c.name;
        EXPECT_EQ(read.last, "[#") << c.name;
        ASSERT_NE(read.block(1), nullptr) << c.name;
        // The count line has index 0, so the first header has index 1.
        EXPECT_EQ(read.block(1)->header, 1u) << c.name;
        // The block runs to the end of the file: 14 lines and the closing line.
        std::vector<std::string> expected = kPuzzle1;
        expected.emplace_back("[#");
        EXPECT_EQ(read.block(1)->lines, expected) << c.name;
    }
}

TEST(PuzzleFileReader, KeepsOnlyTheBlocksAskedForFromTheirFirstHeader) {
    // Many lines besides the blocks: only the count grows.
    std::vector<std::string> lines(200, "");
    lines.insert(lines.end(), kPuzzle15.begin(), kPuzzle15.end());
    // These repeat the header of a puzzle already found. They must neither restart its block nor
    // move its header index.
    lines.insert(lines.end(), 100, "[15");
    const tools::PuzzleFile file = tools::puzzleFileOf(lines, {1, 15});
    EXPECT_EQ(file.lineCount, 200u + kPuzzle15.size() + 100u);
    EXPECT_EQ(file.block(1), nullptr);
    ASSERT_NE(file.block(15), nullptr);
    EXPECT_EQ(file.block(15)->header, 200u);
    // No closing line ends this block, so it takes in the lines that follow until it reaches the
    // limit.
    EXPECT_EQ(file.block(15)->lines.size(), tools::kMaxBlockLines);
    EXPECT_EQ(file.block(15)->lines.front(), "[15");
    EXPECT_EQ(file.block(15)->lines[kPuzzle15.size()], "[15");
}

TEST(LoadBlock, NamesAMissingLineByItsIndexInTheWholeFile) {
    // The block of puzzle 1 without its last five lines, after 30 lines of text.
    std::vector<std::string> lines(30, "x");
    // Leaves 14 - 5 = 9 lines of the block, 30 + 9 = 39 in all. The message must name 39, not 9.
    lines.insert(lines.end(), kPuzzle1.begin(), kPuzzle1.end() - 5);
    const tools::PuzzleFile file = tools::puzzleFileOf(lines, {1});
    game::GameState s;
    try {
        tools::loadBlock(s, *file.block(1), 1);
        FAIL() << "the block is cut short";
    } catch (const game::GameError& e) {
        EXPECT_EQ(e.message(),
                  "Listenindex überschreitet das Maximum (" + std::to_string(lines.size()) + ")");
    }
    // A whole block loads as the loader loads it.
    lines.insert(lines.end(), kPuzzle1.end() - 5, kPuzzle1.end());
    // The file is a temporary, but it lives until the call is over, so the pointer to its block
    // holds that long.
    EXPECT_TRUE(tools::loadBlock(s, *tools::puzzleFileOf(lines, {1}).block(1), 1));
    EXPECT_EQ(s.demoMoves, "rdruldr");
}

} // namespace
