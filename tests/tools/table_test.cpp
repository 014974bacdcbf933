/*
 * Checks the table's header lines, counted from 1, against the lengths of the blocks.
 */
#include "game/collection.h"
#include "tools/table.h"

#include <gtest/gtest.h>

namespace {

TEST(Table, PutsEveryHeaderWhereTheBlocksBeforeItEnd) {
    const std::vector<tools::PuzzleEntry>& table = tools::collectionTable();
    ASSERT_EQ(table.size(), 42u);
    EXPECT_EQ(table[0].headerLine, 692);
    EXPECT_EQ(table[9].headerLine, 518);
    // Puzzle 15 starts at 2 + 15 * 27 = 407 and has 15 lines, so puzzle 14 starts at 422.
    EXPECT_EQ(table[13].headerLine, 422);
    for (int32_t n = 15; n <= 42; ++n)
        EXPECT_EQ(table[static_cast<size_t>(n - 1)].headerLine, 2 + 15 * (42 - n)) << n;
    // Puzzle 1's block of 14 lines ends right before the closing line 706.
    EXPECT_EQ(table[0].headerLine + static_cast<int32_t>(game::BlockLayout{5, 5, 1}.lines()),
              tools::kCollectionLines);
}

} // namespace
