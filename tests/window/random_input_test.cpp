/*
 * Drives the window with a long random mix of keys, clicks, typing, demonstration ticks, menu
 * choices and focus changes, and checks the game state after each event. The test keeps its own
 * count of tilts in expectedMoves, predicted from the event and the state before it, and compares
 * it with the game's moveCount. A start or demonstration start that succeeds sets the count to
 * zero; a refused number leaves it alone. The pause callback also checks the number field during
 * the rolls.
 */
#include "tests/window/window_fixture.h"

#include <QMenu>
#include <random>

namespace {

// Environment knobs for the long run; CI keeps the defaults.
unsigned long envOr(const char* name, unsigned long fallback) {
    // An unset or empty variable gives the fallback; text that is not a decimal number gives 0, as
    // toULong() does.
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? fallback : v.toULong();
}

class RandomInput : public WindowTest {
  protected:
    // The fixed default seed makes a failing run repeatable with the same standard library; the
    // distributions may draw differently in another.
    std::mt19937 rng{static_cast<std::mt19937::result_type>(envOr("MW_RANDOM_SEED", 20261218))};
    int expectedMoves = 0; // tilts since the last start or demonstration start
    int refreshChecks = 0;

    // Gives 0 to n - 1, both included, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // Looks only at boxes added after the count was taken. The icon tells an error from other
    // messages, which do not mean that a start was refused.
    bool errorShownSince(size_t count) const {
        for (size_t i = count; i < boxes.size(); ++i)
            if (boxes[i].icon == QMessageBox::Critical)
                return true;
        return false;
    }

    // The assertions return from this function alone, so the caller has to ask HasFatalFailure()
    // before going on.
    void checkInvariants(int event) {
        const game::GameState& s = state();
        ASSERT_GE(s.columns, 1);
        ASSERT_LE(s.columns, 20);
        ASSERT_GE(s.rows, 1);
        ASSERT_LE(s.rows, 20);
        const auto onBoard = [&](game::Position p) {
            return p.x >= 1 && p.x <= s.columns && p.y >= 1 && p.y <= s.rows;
        };
        ASSERT_TRUE(onBoard(s.ball1)) << "event " << event;
        // The second ball's cell has a meaning only in puzzles with two balls, which may never
        // share a cell.
        if (s.twoBalls) {
            ASSERT_TRUE(onBoard(s.ball2)) << "event " << event;
            ASSERT_NE(s.ball1, s.ball2) << "event " << event;
        }
        ASSERT_EQ(s.moveCount, expectedMoves) << "event " << event;
    }

    QString randomText() {
        static const char* const pieces[] = {
            "1", "7", "15",          "42",        "43",         "0",          "-",
            "+", "$", "x",           "0x",        "F",          "a",          "abc",
            " ", "ü", "99999999999", "$FFFFFFFF", "2147483648", "-2147483648"};
        QString text;
        // The loop bound is inclusive, so one to four pieces are joined: "-" and "7" make "-7",
        // for example. About one text in fifty is replaced by 200 to 399 nines.
        const int n = pick(4);
        for (int i = 0; i <= n; ++i)
            text += QString::fromUtf8(pieces[pick(std::size(pieces))]);
        if (pick(50) == 0)
            text = QString(200 + pick(200), QChar(u'9'));
        return text;
    }

    QWidget* randomFocus() {
        const char* names[] = {"D2", "d3", "Edit1", "p4M1"};
        // Five outcomes for four controls: the fifth, nullptr, tells the caller to clear the
        // focus.
        const int i = pick(5);
        if (i == 4)
            return nullptr;
        return child<QWidget>(names[i]);
    }
};

TEST_F(RandomInput, ThousandsOfPlayerEventsKeepTheGameConsistent) {
    const unsigned long events = envOr("MW_RANDOM_EVENTS", 5000);
    // Every refresh in a tilt is followed by a pause: the field shows the puzzle number then.
    onPause = [this] {
        // Counted so that the summary shows how often this check really ran. Text typed earlier
        // must have been overwritten by the time of the pause.
        ++refreshChecks;
        ASSERT_EQ(field()->text(), QString::number(state().gameNumber));
    };
    const Qt::Key arrows[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
    const Qt::KeyboardModifiers modifiers[] = {
        Qt::NoModifier,    Qt::NoModifier,      Qt::NoModifier, Qt::KeypadModifier,
        Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
    for (unsigned long e = 0; e < events; ++e) {
        const int event = static_cast<int>(e);
        const size_t boxesBefore = boxes.size();
        switch (pick(10)) {
        case 0:
        case 1:
        case 2: { // arrow key, sometimes with a modifier
            const Qt::KeyboardModifiers m = modifiers[pick(std::size(modifiers))];
            QTest::keyClick(target(), arrows[pick(4)], m);
            // Four of the seven modifier entries, the three plain ones and the keypad, let the
            // arrow tilt. The tilt counts even when no ball can move, and solving the puzzle does
            // not reset the count.
            if ((m & ~Qt::KeypadModifier) == Qt::NoModifier)
                ++expectedMoves;
            break;
        }
        case 3: { // Enter or the start button
            if (pick(2))
                QTest::keyClick(target(), pick(2) ? Qt::Key_Return : Qt::Key_Enter,
                                pick(2) ? Qt::NoModifier : Qt::KeypadModifier);
            else
                QTest::mouseClick(child<QWidget>("D2"), Qt::LeftButton);
            // A refused number must leave the running game and its count untouched, which the
            // check after the switch confirms.
            if (!errorShownSince(boxesBefore)) {
                expectedMoves = 0;
                ASSERT_EQ(field()->text(), QString::number(state().gameNumber));
            }
            break;
        }
        case 4: // typing into the number field
            field()->setFocus();
            if (pick(2))
                field()->clear();
            for (const QChar c : randomText()) {
                if (c.unicode() < 128)
                    QTest::keyClick(field(), static_cast<char>(c.unicode()));
                else // beyond the ASCII keys QTest knows: a key event with its text
                    QTest::sendKeyEvent(QTest::Click, field(), Qt::Key_unknown, QString(c),
                                        Qt::NoModifier);
            }
            break;
        case 5: { // the demonstration button
            // Worked out before the click, which changes the timer's state. A click during a
            // replay aborts it and keeps the count.
            const bool starts = !window->demoTimer()->isActive() && !state().demoMoves.empty() &&
                                !demoButton()->isHidden();
            if (demoButton()->isHidden())
                break;
            QTest::mouseClick(demoButton(), Qt::LeftButton);
            if (starts)
                expectedMoves = 0;
            break;
        }
        case 6:
        case 7: { // a demonstration tick, as the timer would deliver it
            if (!window->demoTimer()->isActive())
                break;
            // Read before the handler runs, since it advances the step. With seven letters, steps
            // 1 to 7 each add a move, while step 8 ends the replay without one.
            const int step = state().demoStep;
            const std::string& moves = state().demoMoves;
            if (step >= 1 && static_cast<size_t>(step) <= moves.size() &&
                game::directionOf(moves[static_cast<size_t>(step) - 1]))
                ++expectedMoves;
            window->Timer2Timer();
            break;
        }
        case 8: { // a right click on the board, choosing an entry or none
            const int choice = pick(3);
            // Scheduled before the event is sent, because the open menu runs its own event loop
            // and sendEvent() returns only after it closes. Choice 0 just closes the menu.
            QTimer::singleShot(0, [&, choice] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    menu->close();
                    if (choice == 1)
                        child<QAction>("l2")->trigger();
                    else if (choice == 2)
                        child<QAction>("x1")->trigger();
                }
            });
            const size_t before = boxes.size();
            QWidget* board = child<QWidget>("pb1");
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, {20, 20},
                                        board->mapToGlobal(QPoint{20, 20}));
            QApplication::sendEvent(board, &menuEvent);
            // Choice 1 is booked as a tilt and choice 2 as a start, which resets the count only if
            // no error box appeared.
            if (choice == 1)
                ++expectedMoves;
            else if (choice == 2 && !errorShownSince(before))
                expectedMoves = 0;
            break;
        }
        case 9: { // focus moves elsewhere
            if (QWidget* w = randomFocus())
                w->setFocus();
            else if (QApplication::focusWidget())
                QApplication::focusWidget()->clearFocus();
            break;
        }
        }
        checkInvariants(event);
        // Stops at the first broken event, including one found in the pause callback, so that
        // later failures do not bury it.
        if (HasFatalFailure())
            return;
    }
    std::printf("%lu events, %d refreshes checked, %zu boxes shown\n", events, refreshChecks,
                boxes.size());
}

} // namespace
