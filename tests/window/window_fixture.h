#pragma once

#include "game/rules.h"
#include "window/uvier.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// What a modal box showed, and the state of the game while it was open.
struct ShownBox {
    QString caption;
    QMessageBox::Icon icon;
    QString text;
    QStringList buttons;
    bool buttonIcons; // whether any button shows an icon
    game::Position ball1;
    QString moveLabel;
    QString numberField;
};

// A demonstration tick that a test delivers itself, as the timer's event would arrive.
class OwnTick : public QTimerEvent {
  public:
    explicit OwnTick(int timerId) : QTimerEvent(timerId) {}
};

// Keeps the real 300 ms timer of the demonstration from ticking: the tests deliver every
// tick themselves, so that no test depends on how fast the machine runs.
class TicksOnlyFromTheTest : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::Timer && !dynamic_cast<OwnTick*>(event);
    }
};

// Handles events until `window` is exposed; bounded by rounds, not by time.
inline bool waitExposed(QWidget* window) {
    for (int round = 0; round < 1000 && !window->windowHandle()->isExposed(); ++round)
        QApplication::processEvents();
    return window->windowHandle() && window->windowHandle()->isExposed();
}

// The main window on the offscreen platform: boxes are recorded and closed at once,
// pauses are recorded instead of slept, and the tests own the demonstration's ticks.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<Tfvier>();
        ticksFromTheTest = std::make_unique<TicksOnlyFromTheTest>();
        window->demoTimer()->installEventFilter(ticksFromTheTest.get());
        window->runModal = [this](QMessageBox& box) {
            QStringList buttons;
            bool icons = false;
            for (QAbstractButton* b : box.buttons()) {
                buttons << b->text();
                icons = icons || !b->icon().isNull();
            }
            boxes.push_back({box.windowTitle(), box.icon(), box.text(), buttons, icons,
                             state().ball1, moveLabel()->text(), field()->text()});
            if (onBox)
                onBox(box);
        };
        window->pause = [this](int ms) {
            pauses.push_back(ms);
            if (onPause)
                onPause();
        };
        window->show();
        ASSERT_TRUE(waitExposed(window.get()));
        window->activateWindow();
        QApplication::processEvents();
    }

    game::GameState& state() { return window->gameState(); }
    template <class W> W* child(const char* name) const {
        W* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* field() const { return child<QLineEdit>("Edit1"); }
    QLabel* moveLabel() const { return child<QLabel>("L7"); }
    QPushButton* demoButton() const { return child<QPushButton>("d3"); }

    // Types `number` into the field and presses Enter there.
    void start(const QString& number) {
        field()->setFocus();
        field()->clear();
        QTest::keyClicks(field(), number);
        QTest::keyClick(field(), Qt::Key_Return);
    }
    // Presses the arrow keys of `letters` (u, d, l, r) on the focused control.
    void tiltByKeys(const std::string& letters) {
        for (const char c : letters) {
            const game::Direction d = *game::directionOf(c);
            const Qt::Key key = d == game::Direction::Up     ? Qt::Key_Up
                                : d == game::Direction::Down ? Qt::Key_Down
                                : d == game::Direction::Left ? Qt::Key_Left
                                                             : Qt::Key_Right;
            QTest::keyClick(target(), key);
        }
    }
    QWidget* target() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : window.get();
    }

    // Queues a tick of the demonstration timer as its event arrives when it falls due.
    void queueTick() {
        QCoreApplication::postEvent(window->demoTimer(),
                                    new OwnTick(window->demoTimer()->timerId()));
    }
    // Lets the real timer tick again.
    void realTicks() { window->demoTimer()->removeEventFilter(ticksFromTheTest.get()); }

    std::unique_ptr<Tfvier> window;
    std::unique_ptr<TicksOnlyFromTheTest> ticksFromTheTest;
    std::vector<ShownBox> boxes;
    std::vector<int> pauses;
    std::function<void()> onPause;
    std::function<void(QMessageBox&)> onBox; // runs while a box is recorded
};
