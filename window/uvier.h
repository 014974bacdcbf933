// The main window Tfvier: board area, controls, menu, keys and the demonstration.

#pragma once

#include "frontend/controls.h"
#include "frontend/handlers.h"
#include "game/state.h"
#include "view/image.h"

#include <QMessageBox>
#include <QWidget>
#include <functional>

class Announcer;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The board area: shows the picture the refresh composed. A paint event the platform
// raises on its own (an uncovered window, say) recomposes through `onPlatformPaint`.
class BoardArea : public QWidget {
    Q_OBJECT

  public:
    BoardArea(QWidget* parent, std::function<void()> onPlatformPaint);

    // Puts `picture` on the screen at once, not queued (a roll sleeps between its frames
    // and handles no events); the paint copies it once and releases it. Within a paint
    // that the platform raised, that paint shows it.
    void display(view::Image picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    view::Image picture_; // released once copied onto the area
    bool painting_ = false;
    std::function<void()> onPlatformPaint_;
};

// The main window of the game: the Qt controls of the shared handlers, which own the one
// GameState. Every Qt event turns into one handler call. Only the start-game command can
// fail; it shows its error in the error box, so no error crosses Qt's event dispatch.
class Tfvier : public QWidget, private frontend::Controls {
  public:
    explicit Tfvier(QWidget* parent = nullptr);
    ~Tfvier() override;

    // Runs a modal box to its end. Replaceable so that tests can close boxes at once.
    std::function<void(QMessageBox&)> runModal;
    // Blocks the thread for the given milliseconds: the pacing of rolls and of the
    // demonstration start. Replaceable so that tests run without sleeping.
    std::function<void(int)> pause;

    game::GameState& gameState() { return handlers_.state(); }
    QTimer* demoTimer() const { return Timer2; }

    // The handlers, named after their control and event (frontend/handlers.h).
    void Button2click() { handlers_.Button2click(); }
    void pb1Paint() { handlers_.pb1Paint(); }
    void l1Click() { handlers_.l1Click(); }
    void r1Click() { handlers_.r1Click(); }
    void d1Click() { handlers_.d1Click(); }
    void l2Click() { handlers_.l2Click(); }
    void d3Click() { handlers_.d3Click(); }
    void Timer2Timer() { handlers_.Timer2Timer(); }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // frontend::Controls
    std::string numberText() const override;
    void setNumberText(const std::string& text) override;
    void setCountCaption(const std::string& text) override;
    void setMoveCaption(const std::string& text) override;
    int boardWidth() const override;
    int boardHeight() const override;
    void showPicture(view::Image picture) override;
    void describeBoard(const std::string& description) override;
    void announce(const std::string& text) override;
    void setDemoShown(bool shown) override;
    void setDemoCaption(const std::string& text) override;
    void selectNumber() override;
    void runTimer(int intervalMs) override;
    void haltTimer() override;
    bool timerRuns() const override;
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    void pauseFor(int ms) override { pause(ms); }

    void buildControls();
    // Timer2 rang: first the input that waits in the queue, then the due tick.
    void tickFellDue();
    void setCaption(QLabel* label, const QString& text);
    void runBox(QMessageBox::Icon icon, const QString& text);
    void placeOnScreen(); // the frame centred on the window's screen

    frontend::Handlers handlers_{*this};
    QSize placedFrame_; // the frame size the window was placed for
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
    QLabel* L3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* L4 = nullptr;
    QPushButton* d3 = nullptr;
    QTimer* Timer2 = nullptr;
    Announcer* announcer_ = nullptr; // speaks for the handlers; draws nothing
};

// Installs the toolkit's own German texts (the editing menu of the text fields), built
// into the program. Returns whether they could be installed.
bool installToolkitGerman();

// Where the top-left corner of a window frame of `frame` size goes in the `available`
// area of a screen: centred along each side where it fits, else at the area's start, so
// that the title bar stays on the screen.
QPoint framePosition(const QRect& available, QSize frame);
