/*
 * Checks that letters and directions convert both ways and that any other character is refused by
 * name.
 */
#include "game/rules.h"
#include "tools/tool_error.h"

#include <gtest/gtest.h>

namespace {

TEST(MoveDirection, ReadsTheFourLettersAndRejectsEveryOtherCharacter) {
    for (const game::Direction d : game::kDirections)
        EXPECT_EQ(tools::moveDirection(game::letterOf(d)), d);
    // The cast prints the character's code, as '\0' would not show.
    for (const char c : {'U', 'x', ' ', '[', '\0'})
        EXPECT_THROW(tools::moveDirection(c), tools::ToolError) << static_cast<int>(c);
    try {
        tools::moveDirection('x');
        FAIL();
    } catch (const tools::ToolError& e) {
        EXPECT_STREQ(e.what(), "Zeichen 'x' ist keine Zugrichtung (u, d, l, r)");
    }
}

} // namespace
