// The main window Tfvier: board area, controls, menu, keys and the demonstration.

#pragma once

#include "game/state.h"

#include <QImage>
#include <QMessageBox>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace game {
enum class Direction;
}

// The board area: shows the picture the refresh composed. A paint event the platform
// raises on its own (an uncovered window, say) recomposes through `onPlatformPaint`.
class BoardArea : public QWidget {
  public:
    BoardArea(QWidget* parent, std::function<void()> onPlatformPaint);

    // Keeps `picture` for the next paint event, which copies it once and releases it.
    void setPicture(QImage picture) { picture_ = std::move(picture); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_; // released once copied onto the area
    std::function<void()> onPlatformPaint_;
};

// The main window of the game. It owns the one GameState; every handler turns an event
// into one game call and a refresh. Only the start-game command can fail; it shows its
// error in the error box, so no error crosses Qt's event dispatch.
class Tfvier : public QWidget {
  public:
    explicit Tfvier(QWidget* parent = nullptr);
    ~Tfvier() override;

    // Runs a modal box to its end. Replaceable so that tests can close boxes at once.
    std::function<void(QMessageBox&)> runModal;
    // Blocks the thread for the given milliseconds: the pacing of rolls and of the
    // demonstration start. Replaceable so that tests run without sleeping.
    std::function<void(int)> pause;

    game::GameState& gameState() { return state_; }
    QTimer* demoTimer() const { return Timer2; }

    // Handlers, named after their control and event.
    void Button2click(); // start the puzzle whose number stands in Edit1
    void pb1Paint();     // board refresh: number field, picture, move label, solved test
    void l1Click();      // tilt up
    void r1Click();      // tilt right
    void d1Click();      // tilt down
    void l2Click();      // tilt left
    void d3Click();      // start or abort the demonstration
    void Timer2Timer();  // next demonstration move

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void FormCreate();
    void FormDestroy();
    void buildControls();
    void tiltBoard(game::Direction d);
    void showBoard(); // refresh steps without the solved test
    void announceSolved();
    void stopDemonstration(); // timer off, caption "Demonstration"
    // Timer2's tick: first the input that waits in the queue, then Timer2Timer once.
    void tickFellDue();
    void setCaption(QLabel* label, const QString& text);
    int32_t fieldNumber() const; // Edit1's number; its error names a readable copy
    void runBox(QMessageBox::Icon icon, const QString& text);
    void placeOnScreen(); // the frame centred on the window's screen
    QAction* actionForKey(int key) const;

    game::GameState state_;
    bool tickDue_ = false; // a tick fell due and waits behind the queued input
    QSize placedFrame_;    // the frame size the window was placed for
    QPoint placedAt_;
    bool movedAway_ = false; // moved by the player or the window manager: stays there

    // Controls, owned through Qt's parent chain.
    QMenu* PM1 = nullptr;
    QWidget* P1 = nullptr;
    QWidget* P5 = nullptr;
    QWidget* p7 = nullptr;
    QPushButton* D2 = nullptr;
    BoardArea* pb1 = nullptr;
    QPlainTextEdit* p4M1 = nullptr;
    QLabel* L7 = nullptr;
    QAction* l1 = nullptr;
    QAction* r1 = nullptr;
    QAction* d1 = nullptr;
    QAction* l2 = nullptr;
    QLabel* L3 = nullptr;
    QAction* x1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* L4 = nullptr;
    QPushButton* d3 = nullptr;
    QTimer* Timer2 = nullptr;
};

// Installs the toolkit's own German texts (the editing menu of the text fields), built
// into the program. Returns whether they could be installed.
bool installToolkitGerman();

// The text of the error box for `message`: a full stop is appended when the last
// character sorts after ".".
QString errorText(const QString& message);

// Where the top-left corner of a window frame of `frame` size goes in the `available`
// area of a screen: centred along each side where it fits, else at the area's start, so
// that the title bar stays on the screen.
QPoint framePosition(const QRect& available, QSize frame);
