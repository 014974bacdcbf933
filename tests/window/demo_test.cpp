/*
 * Checks the demonstration, which replays a puzzle's stored solution one letter per timer tick. A
 * click on its button starts the replay or, while it runs, aborts it; the caption and the timer's
 * active state show which of the two a click will do. demoStep, counted from 1, points at the next
 * letter, and the player's tilts share the balls and the move count with the replay. ticks() steps
 * the replay without waiting, while separate tests run the real timer and mix a queued tick with
 * input events.
 */
#include "tests/window/window_fixture.h"

#include <QElapsedTimer>
#include <utility>

using game::Position;

namespace {

class DemoTest : public WindowTest {
  protected:
    void clickDemo() { QTest::mouseClick(demoButton(), Qt::LeftButton); }
    // Calls the timer's handler directly n times, whether or not the timer is active, so a test
    // can also deliver a tick that finds no letter left.
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            window->Timer2Timer();
    }
    bool running() const { return window->demoTimer()->isActive(); }
};

TEST_F(DemoTest, TimerTicksEvery300msAndIsOffAtStart) {
    const QTimer* timer = window->demoTimer();
    EXPECT_EQ(timer->interval(), 300);
    EXPECT_FALSE(timer->isSingleShot());
    EXPECT_FALSE(timer->isActive());
}

TEST_F(DemoTest, PuzzleOneReplaysItsSevenMovesToTheAnnouncement) {
    clickDemo();
    EXPECT_TRUE(running());
    EXPECT_EQ(demoButton()->text(), "Abbruch");
    EXPECT_EQ(state().ball1, (Position{1, 1}));
    EXPECT_EQ(moveLabel()->text(), "Züge 0");
    // Starting the replay makes one pause of its own, before any tick has moved the ball.
    EXPECT_EQ(pauses, std::vector<int>{10});

    // Six ticks stop one move short of the goal, at (4, 5) with no box yet; the seventh rolls the
    // ball to (5, 5) and brings the message.
    ticks(6);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(state().ball1, (Position{4, 5}));
    ticks(1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Gratulation! Sie haben die Aufgabe gelöst");
    EXPECT_EQ(boxes[0].moveLabel, "Züge 7");
    EXPECT_EQ(boxes[0].ball1, (Position{5, 5}));
    EXPECT_FALSE(running());
    EXPECT_EQ(demoButton()->text(), "Demonstration");
    EXPECT_EQ(field()->text(), "2");
    // The step counts from 1, so after seven letters it stands at 8, one past the end of the
    // solution.
    EXPECT_EQ(state().demoStep, 8);
}

TEST_F(DemoTest, StartingMidGameResetsBallsAndCount) {
    start("15");
    tiltByKeys("dr");
    clickDemo();
    // The stored letters lead to the goal from the start cells, so starting in mid-game must put
    // both balls back and drop the two moves already counted.
    EXPECT_EQ(state().ball1, state().start1);
    EXPECT_EQ(state().ball2, state().start2);
    EXPECT_EQ(state().moveCount, 0);
    EXPECT_EQ(moveLabel()->text(), "Züge 0");
}

TEST_F(DemoTest, AbortKeepsThePositionAndAStartReplaysFromTheFirstMove) {
    clickDemo();
    ticks(3);
    clickDemo();
    EXPECT_FALSE(running());
    EXPECT_EQ(demoButton()->text(), "Demonstration");
    EXPECT_EQ(state().ball1, (Position{5, 3}));
    EXPECT_EQ(state().moveCount, 3);
    // An abort rewinds the step at once but leaves the ball and the count alone; those are reset
    // by the next start. Without the rewind the second replay would begin at the fourth letter and
    // miss the goal.
    EXPECT_EQ(state().demoStep, 1);

    clickDemo();
    EXPECT_EQ(state().ball1, (Position{1, 1}));
    ticks(7);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(state().moveCount, 7);
}

// Solving raises the game number to 2 while puzzle 1 stays on the board, and the demonstration
// goes by the board. Its own solving then raises the number once more, from 2 to 3, and adds the
// second box.
TEST_F(DemoTest, AfterSolvingItReplaysTheSamePuzzleAndAdvancesAgain) {
    tiltByKeys("rdruldr");
    ASSERT_EQ(state().gameNumber, 2);
    clickDemo();
    EXPECT_EQ(state().columns, 5) << "puzzle 1 is still on the board";
    ticks(7);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(state().gameNumber, 3);
    EXPECT_EQ(field()->text(), "3");
}

TEST_F(DemoTest, APlayersTiltCountsAndTheReplayGoesOnFromThere) {
    clickDemo();
    ticks(1); // r: (3, 1)
    tiltByKeys("l");
    EXPECT_EQ(state().ball1, (Position{1, 1}));
    EXPECT_EQ(state().moveCount, 2);
    // The next letter applies to wherever the ball now is: from (1, 1) it rolls down column 1 to
    // row 5, whereas without the player's tilt it would have started from (3, 1).
    ticks(1); // d from (1, 1)
    EXPECT_EQ(state().ball1, (Position{1, 5}));
    EXPECT_EQ(state().moveCount, 3);
    EXPECT_TRUE(running());
}

TEST_F(DemoTest, ANewPuzzleDuringTheReplayTakesTheNextLetterOfItsOwnSolution) {
    clickDemo();
    ticks(2);
    start("15");
    EXPECT_EQ(moveLabel()->text(), "Züge 0");
    EXPECT_EQ(demoButton()->text(), "Abbruch");
    EXPECT_TRUE(running());
    // A new puzzle resets the balls and the count but not the step, so after two ticks in puzzle 1
    // the third letter is next.
    EXPECT_EQ(state().demoStep, 3);
    ticks(1); // "drdruldrd"[2] is d, from the start cells of puzzle 15
    game::GameState expected = state();
    expected.ball1 = expected.start1;
    expected.ball2 = expected.start2;
    game::tilt(expected, game::Direction::Down);
    EXPECT_EQ(state().ball1, expected.ball1);
    EXPECT_EQ(state().ball2, expected.ball2);
    EXPECT_EQ(state().moveCount, 1);
}

TEST_F(DemoTest, ATickPastTheLastMoveEndsTheReplayLikeAnAbort) {
    clickDemo();
    ticks(6);
    tiltByKeys("u"); // (4, 5) to (4, 1): the last letter no longer solves
    ticks(1);
    ASSERT_TRUE(boxes.empty());
    const Position ball = state().ball1;
    const int count = state().moveCount;
    // Seven letters are used up and the step is 8, so this tick finds no move. It stops the replay
    // and must leave the ball and the count as they were.
    ticks(1);
    EXPECT_FALSE(running());
    EXPECT_EQ(demoButton()->text(), "Demonstration");
    EXPECT_EQ(state().ball1, ball);
    EXPECT_EQ(state().moveCount, count);
}

TEST_F(DemoTest, AnAbortClickedDuringARollTakesEffectAfterIt) {
    clickDemo();
    onPause = [this] {
        onPause = nullptr;
        // Arrives while the roll is under way; handled once the tick has finished.
        QMetaObject::invokeMethod(demoButton(), &QPushButton::click, Qt::QueuedConnection);
    };
    ticks(1);
    // The handler has returned but the queued click has not been delivered yet, so the replay
    // still counts as running until processEvents() below.
    EXPECT_TRUE(running());
    EXPECT_EQ(state().ball1, (Position{3, 1})) << "the roll finished";
    QApplication::processEvents();
    EXPECT_FALSE(running());
    EXPECT_EQ(demoButton()->text(), "Demonstration");
    EXPECT_EQ(state().ball1, (Position{3, 1}));
}

TEST_F(DemoTest, EveryPuzzleEndsWithTheAnnouncementAtItsLastMove) {
    for (int n = 1; n <= 42; ++n) {
        start(QString::number(n));
        const int length = static_cast<int>(state().demoMoves.size());
        ASSERT_GT(length, 0) << n;
        // Drops the box from the puzzle before, so that the count below is of this replay alone.
        boxes.clear();
        clickDemo();
        int made = 0;
        // One tick more than the solution has letters is allowed: a replay that fails to stop ends
        // the loop with made at length + 1 and fails the comparison instead of hanging.
        while (running() && made < length + 1) {
            window->Timer2Timer();
            ++made;
        }
        EXPECT_EQ(made, length) << "puzzle " << n;
        ASSERT_EQ(boxes.size(), 1u) << "puzzle " << n;
        EXPECT_EQ(boxes[0].moveLabel, "Züge " + QString::number(length)) << "puzzle " << n;
        EXPECT_EQ(state().gameNumber, n + 1);
    }
}

// The one test on the real clock. A slow or busy machine only delays the ticks; none may
// come early, since each falls due a full interval after the one before.
TEST_F(DemoTest, TheRealTimerTicksEvery300msAndDrivesTheReplay) {
    realTicks();
    QElapsedTimer clock;
    std::vector<qint64> tickTimes;
    QObject::connect(window->demoTimer(), &QTimer::timeout, window.get(),
                     [&] { tickTimes.push_back(clock.elapsed()); });
    // The clock starts before the click that starts the timer, so tick k, counted from 0, cannot
    // read less than 300 * (k + 1): 300 for the first, 2100 for the seventh.
    clock.start();
    clickDemo();
    // Generous: a deadline only so that a broken timer cannot hang the suite.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), size_t{1}, 600000);
    EXPECT_EQ(boxes[0].moveLabel, "Züge 7");
    EXPECT_FALSE(running());
    ASSERT_EQ(tickTimes.size(), 7u);
    for (size_t k = 0; k < tickTimes.size(); ++k)
        EXPECT_GE(tickTimes[k], 300 * static_cast<qint64>(k + 1)) << "tick " << k + 1;
}

// The platform's queue holds input that arrived while a roll ran; a tick that fell due
// meanwhile comes after that input and then runs once. The tick is queued first, as the
// toolkit delivers a due timer before the input.
TEST_F(DemoTest, InputQueuedDuringARollComesBeforeATickThatFellDue) {
    enum Input { Click, Key };
    struct Case {
        const char* name;
        std::vector<Input> queued;
        bool tickMoves; // whether the due tick still makes its stored move
    };
    const Case cases[] = {
        {"click on Abbruch", {Click}, false},
        {"arrow key", {Key}, true},
        {"click, then arrow key", {Click, Key}, false},
        {"arrow key, then click", {Key, Click}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("14");
        clickDemo();
        ticks(2);
        // The player's Up key starts a roll; the tick falls due and input arrives during it.
        game::GameState expected = state();
        game::tilt(expected, game::Direction::Up);
        // A second prediction, for the forbidden order in which the tick runs before the input.
        // Both begin with the two ticks and the Up tilt already made.
        game::GameState wrongOrder = expected;
        bool queued = false;
        onPause = [&] {
            // A roll can pause many times; the tick and the input are queued at the first pause
            // only.
            if (std::exchange(queued, true))
                return;
            queueTick();
            for (const Input in : c.queued) {
                if (in == Click) {
                    const QPoint centre = demoButton()->rect().center();
                    // Posted rather than sent, so that the events wait in the queue until the roll
                    // is over; the queue takes ownership of them. The button needs both press and
                    // release to count as clicked.
                    QCoreApplication::postEvent(demoButton(),
                                                new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                                demoButton()->mapToGlobal(centre),
                                                                Qt::LeftButton, Qt::LeftButton,
                                                                Qt::NoModifier));
                    QCoreApplication::postEvent(demoButton(),
                                                new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                                demoButton()->mapToGlobal(centre),
                                                                Qt::LeftButton, Qt::NoButton,
                                                                Qt::NoModifier));
                } else {
                    QCoreApplication::postEvent(
                        target(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier));
                    QCoreApplication::postEvent(
                        target(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier));
                }
            }
        };
        tiltByKeys("u");
        // The callback refers to locals of this loop pass, so it must not outlive it.
        onPause = nullptr;
        ASSERT_TRUE(queued);
        ASSERT_EQ(state().ball1, expected.ball1) << "the roll finished before anything else";
        // Several rounds, because handling one event may queue further ones, such as a tick that
        // is put off behind the input.
        for (int round = 0; round < 10; ++round)
            QApplication::processEvents();

        // The stored move the tick makes, from wherever the input left the balls.
        const auto storedMove = [](game::GameState& s) {
            // The step counts from 1 and the string from 0: after two ticks the step is 3 and the
            // letter at index 2 is played.
            game::tilt(s, *game::directionOf(s.demoMoves[static_cast<size_t>(s.demoStep) - 1]));
            ++s.demoStep;
        };
        storedMove(wrongOrder);
        for (const Input in : c.queued)
            if (in == Key)
                game::tilt(wrongOrder, game::Direction::Left);
        for (const Input in : c.queued)
            if (in == Key)
                game::tilt(expected, game::Direction::Left);
        if (c.tickMoves)
            storedMove(expected);
        // With the arrow key alone both orders make the same number of moves, so the ball's cell
        // has to differ. With a click the forbidden order has one move more, since the abort
        // should have stopped the tick.
        ASSERT_TRUE(expected.ball1 != wrongOrder.ball1 ||
                    expected.moveCount != wrongOrder.moveCount)
            << "the case must tell the two orders apart";

        EXPECT_EQ(state().ball1, expected.ball1);
        EXPECT_EQ(state().moveCount, expected.moveCount);
        EXPECT_EQ(running(), c.tickMoves);
        EXPECT_EQ(demoButton()->text(), c.tickMoves ? "Abbruch" : "Demonstration");
        // Stops a replay that is still running; otherwise the next case's click would abort it
        // instead of starting one.
        if (running())
            clickDemo();
    }
}

} // namespace
