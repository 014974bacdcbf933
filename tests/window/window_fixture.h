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
    game::Position ball1;
    QString moveLabel;
    QString numberField;
};

// The main window on the offscreen platform: boxes are recorded and closed at once,
// pauses are recorded instead of slept.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<Tfvier>();
        window->runModal = [this](QMessageBox& box) {
            QStringList buttons;
            for (QAbstractButton* b : box.buttons())
                buttons << b->text();
            boxes.push_back({box.windowTitle(), box.icon(), box.text(), buttons, state().ball1,
                             moveLabel()->text(), field()->text()});
        };
        window->pause = [this](int ms) {
            pauses.push_back(ms);
            if (onPause)
                onPause();
        };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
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

    std::unique_ptr<Tfvier> window;
    std::vector<ShownBox> boxes;
    std::vector<int> pauses;
    std::function<void()> onPause;
};
