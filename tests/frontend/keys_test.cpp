// Which keys the window takes before the focused control, and what each runs: the one
// table that the desktop and the page both ask.

#include "frontend/handlers.h"
#include "frontend/layout.h"
#include "tests/support/recorded_controls.h"

#include <gtest/gtest.h>

namespace {

using frontend::Handlers;
using frontend::Key;

TEST(Keys, ThePuzzleKeysActBareAndAltSSelectsTheNumberFieldOnly) {
    struct Case {
        Key key;
        unsigned held;
        frontend::Handler handler; // nullptr: the key goes on to the focused control
    };
    const Case cases[] = {
        {Key::Up, frontend::kBare, &Handlers::l1Click},
        {Key::Right, frontend::kBare, &Handlers::r1Click},
        {Key::Down, frontend::kBare, &Handlers::d1Click},
        {Key::Left, frontend::kBare, &Handlers::l2Click},
        {Key::Enter, frontend::kBare, &Handlers::Button2click},
        {Key::Left, frontend::kShift, nullptr},
        {Key::Up, frontend::kCtrl, nullptr},
        {Key::Enter, frontend::kAlt, nullptr},
        {Key::Right, frontend::kMeta, nullptr},
        {Key::S, frontend::kAlt, &Handlers::Edit1Shortcut},
        {Key::S, frontend::kBare, nullptr},
        {Key::S, frontend::kAlt | frontend::kShift, nullptr},
        {Key::S, frontend::kAlt | frontend::kCtrl, nullptr},
    };
    for (const Case& c : cases) {
        const frontend::KeyBinding* b = Handlers::bindingFor(c.key, c.held);
        EXPECT_EQ(b ? b->handler : nullptr, c.handler)
            << "key " << static_cast<int>(c.key) << " held " << c.held;
    }
}

TEST(Keys, EveryEntryOfTheMenuHasItsKeyInTheTable) {
    for (const frontend::MenuEntry& e : Handlers::menu()) {
        const frontend::KeyBinding* b = Handlers::bindingFor(e.key, frontend::kBare);
        ASSERT_NE(b, nullptr) << e.name;
        EXPECT_EQ(b->handler, e.handler) << e.name;
    }
}

// A ring marks the tick due; the input queued before it runs first and may switch the
// replay over, and several rings before the tick runs make one tick.
TEST(DemonstrationTimer, ADueTickRunsOnceAndNotAfterTheQueuedInputSwitchedItOver) {
    RecordedControls controls;
    Handlers handlers(controls);
    handlers.FormCreate();
    handlers.d3Click();
    ASSERT_TRUE(controls.timer);
    EXPECT_FALSE(handlers.tickDue()) << "the first tick comes a whole interval later";

    handlers.timerRang();
    handlers.timerRang();
    EXPECT_TRUE(handlers.tickDue());
    handlers.runDueTick();
    handlers.runDueTick();
    EXPECT_EQ(handlers.state().moveCount, 1) << "two rings before the tick make one move";
    EXPECT_FALSE(handlers.tickDue());

    handlers.timerRang();
    handlers.d3Click(); // the abort waited in the queue before the due tick
    handlers.runDueTick();
    EXPECT_EQ(handlers.state().moveCount, 1);
    EXPECT_FALSE(controls.timer);

    handlers.timerRang(); // a ring the platform delivered after the timer stopped
    EXPECT_FALSE(handlers.tickDue());

    handlers.d3Click();
    handlers.timerRang();
    handlers.d3Click(); // abort, then start again: the ring belonged to the old replay
    handlers.d3Click();
    handlers.runDueTick();
    EXPECT_EQ(handlers.state().moveCount, 0);
}

TEST(Layout, TheBoardFillsWhatTheLeftPanelLeavesOfTheWindow) {
    const frontend::WindowLayout& layout = frontend::windowLayout();
    const frontend::Rect p7 = layout["p7"].rect, pb1 = layout["pb1"].rect;
    EXPECT_EQ(p7.width + pb1.width, layout.width);
    EXPECT_EQ(pb1.left, p7.width);
    EXPECT_EQ(pb1.height, layout.height);
    for (const frontend::ControlLayout& c : layout.controls) {
        const frontend::Rect parent = c.parent.empty()
                                          ? frontend::Rect{0, 0, layout.width, layout.height}
                                          : layout[c.parent].rect;
        EXPECT_LE(c.rect.left + c.rect.width, parent.width) << c.id;
        EXPECT_LE(c.rect.top + c.rect.height, parent.height) << c.id;
    }
}

} // namespace
