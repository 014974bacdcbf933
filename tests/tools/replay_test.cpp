/*
 * Replays move strings and compares the recorded refreshes, the final positions and the move
 * counter. The result has one list per tilt with one flag per refresh, true where the puzzle is
 * solved at that moment.
 */
#include "tests/support/fixtures.h"
#include "tools/replay.h"
#include "tools/tool_error.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Refreshes = std::vector<std::vector<bool>>;

TEST(Replay, RecordsEachRefreshAndLeavesTheBallsAtRest) {
    struct Case {
        const char* name;
        std::vector<std::string> ballLines;
        std::string moves;
        Refreshes refreshes;
        game::Position end1, end2;
    };
    // With one ball each cell rolled is a refresh: r from (1, 1) crosses (2, 1) to (5, 1) and is
    // true on the target (3, 1). A tilt that moves nothing leaves an empty list.
    const Case cases[] = {
        {"nothing to replay", {"2,3:3,1"}, "", {}, {2, 3}, {}},
        {"a tilt into the corner", {"1,1:3,1"}, "u", {{}}, {1, 1}, {}},
        {"over the target and back",
         {"1,1:3,1"},
         "rl",
         {{false, true, false, false}, {false, true, false, false}},
         {1, 1},
         {}},
        {"two balls, one refresh a tilt",
         {"1,1:5,5", "2,1:4,5"},
         "dr",
         {{false}, {true}},
         {4, 5},
         {5, 5}},
        {"two balls against the edge", {"1,1:5,5", "2,1:4,5"}, "ud", {{}, {false}}, {1, 5}, {2, 5}},
    };
    for (const Case& c : cases) {
        game::GameState s =
            loaded(collectionOf({openBlock(c.ballLines)}), c.ballLines.size() == 2 ? 15 : 1);
        // Wherever the balls stand and whatever the counter says, the replay starts afresh.
        s.ball1 = s.ball2 = {3, 3};
        s.moveCount = 9;
        EXPECT_EQ(tools::replay(s, c.moves), c.refreshes) << c.name;
        EXPECT_EQ(s.ball1, c.end1) << c.name;
        // With one ball end2 is only a filler.
        if (s.twoBalls) {
            EXPECT_EQ(s.ball2, c.end2) << c.name;
        }
        // Tilts that move nothing count too: "u" in the corner gives 1.
        EXPECT_EQ(s.moveCount, static_cast<int32_t>(c.moves.size())) << c.name;
    }
}

TEST(Replay, RejectsALetterThatIsNoDirection) {
    game::GameState s = loaded(collectionOf({kPuzzle1}), 1);
    EXPECT_THROW(tools::replay(s, "rdxr"), tools::ToolError);
}

} // namespace
