// The main window's layout, handlers and demonstration.

#include "window/uvier.h"

#include "game/builtin.h"
#include "game/collection.h"
#include "game/error.h"
#include "game/integer.h"
#include "game/rules.h"
#include "view/draw_board.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <memory>
#include <utility>

namespace {

const QString kTitle = QStringLiteral("Murmelwippe");
const QString kDemoCaption = QStringLiteral("Demonstration");
const QString kAbortCaption = QStringLiteral("Abbruch");
const QColor kPanelGrey(240, 240, 240);

const char* const kHelpLines[] = {
    "Rollen Sie die farbigen ",
    "Kugeln an die mit mit den ",
    "farbigen Kreisen ",
    "markierten Plätze. ",
    "Sie können das ",
    "Spielbrett nach links, ",
    "rechts, oben und unten ",
    "\"Kippen\"; die Kugeln ",
    "rollen dann in die ",
    "angegebene Richtung, ",
    "bis sie auf ein Hindernis ",
    "treffen.",
    "",
    "Das \"Kippen\" erfolgt, in ",
    "dem Sie die vier ",
    "Pfeiltasten links, rechts, ",
    "hoch oder runter ",
    "drücken.",
};

QString helpText() {
    QStringList lines;
    for (const char* line : kHelpLines)
        lines << QString::fromUtf8(line);
    return lines.join('\n');
}

// Verdana where installed, else the DejaVu Sans that every set-up has. Naming both lets
// font matching choose without listing every installed family first.
QFont uiFont(int pixelHeight, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QWidget* panel(QWidget* parent, const char* name, QRect geometry, QColor colour) {
    auto* p = new QWidget(parent);
    p->setObjectName(name);
    p->setGeometry(geometry);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, colour);
    p->setPalette(pal);
    return p;
}

template <class W> W* placed(W* widget, const char* name, QRect geometry) {
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// Whether `text` holds a character that could turn the text around it right to left:
// right-to-left letters and digits, or a direction mark that runs on past its end.
bool turnsText(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            break;
        }
    }
    return false;
}

// The copy of a rejected number that the error box names. Control characters show as
// their visible signs (U+2400 onwards), so none is lost or cuts the message short. A text
// of up to 200 characters is kept whole; a longer one keeps its first and last 100 with
// "…" between, so that the box fits the screen. Text that could turn the message around
// is isolated from it, so the message reads left to right.
QString shownCopy(const QString& text) {
    QString copy;
    copy.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x20)
            copy += QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7f)
            copy += QChar(0x2421);
        else
            copy += c;
    }
    constexpr qsizetype kWhole = 200, kKept = 100;
    if (copy.size() > kWhole) {
        // Never half a surrogate pair on either side of the ellipsis.
        const qsizetype head = copy.at(kKept - 1).isHighSurrogate() ? kKept - 1 : kKept;
        const qsizetype tail = copy.at(copy.size() - kKept).isLowSurrogate() ? kKept - 1 : kKept;
        copy = copy.left(head) + QChar(0x2026) + copy.right(tail);
    }
    if (turnsText(copy))
        copy = QChar(0x2068) + copy + QChar(0x2069); // first-strong isolate ... pop
    return copy;
}

} // namespace

bool installToolkitGerman() {
    auto german = std::make_unique<QTranslator>();
    if (!german->load(QStringLiteral(":/i18n/qtbase_de.qm")))
        return false;
    german->setParent(qApp); // lives as long as the application
    return QCoreApplication::installTranslator(german.release());
}

QPoint framePosition(const QRect& available, QSize frame) {
    const auto start = [](int areaStart, int areaLength, int length) {
        return length <= areaLength ? areaStart + (areaLength - length) / 2 : areaStart;
    };
    return {start(available.x(), available.width(), frame.width()),
            start(available.y(), available.height(), frame.height())};
}

QString errorText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

BoardArea::BoardArea(QWidget* parent, std::function<void()> onPlatformPaint)
    : QWidget(parent), onPlatformPaint_(std::move(onPlatformPaint)) {
    // Every refresh covers the whole area, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardArea::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        onPlatformPaint_();
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
    picture_ = QImage();
}

Tfvier::Tfvier(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      runModal([](QMessageBox& box) { box.exec(); }),
      pause([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }) {
    setObjectName("fvier");
    buildControls();
    qApp->installEventFilter(this);
    FormCreate();
}

Tfvier::~Tfvier() {
    qApp->removeEventFilter(this);
    FormDestroy();
}

void Tfvier::buildControls() {
    setWindowTitle(kTitle);
    setFixedSize(850, 571);
    setFont(uiFont(12));
    placeOnScreen();

    PM1 = new QMenu(this);
    PM1->setObjectName("PM1");
    P1 = panel(this, "P1", {0, 0, 850, 571}, Qt::white);
    P5 = panel(P1, "P5", {0, 0, 850, 571}, Qt::white);
    p7 = panel(P5, "p7", {0, 0, 193, 571}, kPanelGrey);

    D2 = placed(new QPushButton(QStringLiteral("Spiel starten"), p7), "D2", {32, 24, 129, 25});
    pb1 = placed(new BoardArea(P5, [this] { showBoard(); }), "pb1", {193, 0, 657, 571});

    p4M1 = placed(new QPlainTextEdit(helpText(), p7), "p4M1", {8, 136, 169, 273});
    p4M1->setFrameShape(QFrame::NoFrame);
    p4M1->setFocusPolicy(Qt::ClickFocus);
    p4M1->setTabChangesFocus(true);
    p4M1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    p4M1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p4M1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    {
        QPalette pal = p4M1->palette();
        pal.setColor(QPalette::Base, kPanelGrey);
        p4M1->setPalette(pal);
    }

    L7 = placed(new QLabel(QStringLiteral("Züge 0"), p7), "L7", {24, 112, 49, 16});
    L7->setFont(uiFont(13, true));
    L7->adjustSize();

    const auto entry = [this](const char* name, const char* caption, const char* keyName,
                              void (Tfvier::*handler)(), bool shown) {
        // The keys are routed by eventFilter; the text after the tab is only shown.
        QString text = QString::fromUtf8(caption);
        if (keyName)
            text += u'\t' + QString::fromUtf8(keyName);
        auto* action = new QAction(text, PM1);
        action->setObjectName(name);
        action->setVisible(shown);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        PM1->addAction(action);
        return action;
    };
    l1 = entry("l1", "u", nullptr, &Tfvier::l1Click, false);
    r1 = entry("r1", "r", nullptr, &Tfvier::r1Click, false);
    d1 = entry("d1", "d", nullptr, &Tfvier::d1Click, false);
    l2 = entry("l2", "l", "Links", &Tfvier::l2Click, true);
    L3 = placed(new QLabel(QStringLiteral("Spielnummer"), p7), "L3", {24, 64, 81, 14});
    L3->adjustSize();
    x1 = entry("x1", "x", "Enter", &Tfvier::Button2click, true);

    Edit1 = placed(new QLineEdit(QStringLiteral("1"), p7), "Edit1", {122, 60, 49, 22});
    Edit1->setFocusPolicy(Qt::ClickFocus);
    L4 = placed(new QLabel(QStringLiteral("."), p7), "L4", {24, 88, 4, 14});
    L4->adjustSize();
    d3 = placed(new QPushButton(kDemoCaption, p7), "d3", {24, 408, 137, 25});

    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(300);
    // A coarse timer may fire up to 5 % early; the replay keeps its 300 ms.
    Timer2->setTimerType(Qt::PreciseTimer);

    connect(D2, &QPushButton::clicked, this, [this] { Button2click(); });
    connect(d3, &QPushButton::clicked, this, [this] { d3Click(); });
    connect(Timer2, &QTimer::timeout, this, [this] { tickFellDue(); });

    setTabOrder(D2, d3);
    D2->setFocus();
}

void Tfvier::FormCreate() {
    const auto lines = game::builtInPuzzleLines();
    state_.puzzleLines.assign(lines.begin(), lines.end());
    Button2click();
}

void Tfvier::FormDestroy() {
    Timer2->stop();
    std::vector<std::string>().swap(state_.puzzleLines);
}

void Tfvier::placeOnScreen() {
    const QScreen* where = screen();
    if (!where)
        return;
    placedFrame_ = frameGeometry().size();
    move(framePosition(where->availableGeometry(), placedFrame_));
    placedAt_ = pos();
}

bool Tfvier::event(QEvent* event) {
    // A window manager adds its frame only once the window is shown; the frame is centred,
    // so the window is placed again when the frame's size becomes known, unless it has
    // been moved by someone else meanwhile.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Show) && !movedAway_) {
        if (frameGeometry().size() != placedFrame_)
            placeOnScreen();
        else if (event->type() == QEvent::Move && pos() != placedAt_)
            movedAway_ = true;
    }
    return QWidget::event(event);
}

void Tfvier::runBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, kTitle, text, QMessageBox::Ok, this);
    // Some styles put a picture on dialog buttons; the game's boxes have a plain "OK".
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    runModal(box);
}

void Tfvier::setCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

int32_t Tfvier::fieldNumber() const {
    const QString typed = Edit1->text();
    try {
        return game::toInteger(typed.toStdString());
    } catch (const game::GameError&) {
        // Whatever `typed` holds, its shown copy is no number either; the message names it.
        game::throwNotAnInteger(shownCopy(typed).toStdString());
    }
}

// The one handler that can fail (the conversion, the loader); it shows its error itself,
// so no error leaves it into Qt's event dispatch.
void Tfvier::Button2click() {
    try {
        // The number converts before anything changes, so a typo leaves the puzzle in play alone.
        const int32_t number = fieldNumber();
        state_.twoBalls = false;
        state_.gameNumber = number < 1 ? 1 : number;
        const int32_t count = game::puzzleCount(state_);
        setCaption(L4, QString::number(count) + QStringLiteral(" Spiele"));
        if (state_.gameNumber > count)
            state_.gameNumber = 1;
        d3->setVisible(game::loadPuzzle(state_, state_.gameNumber));
        state_.moveCount = 0;
        pb1Paint();
    } catch (const game::GameError& e) {
        runBox(QMessageBox::Critical, errorText(QString::fromStdString(e.message())));
    } catch (const std::exception& e) {
        runBox(QMessageBox::Critical, errorText(QString::fromUtf8(e.what())));
    }
}

void Tfvier::showBoard() {
    Edit1->setText(QString::number(state_.gameNumber));
    pb1->setPicture(view::drawBoard(state_, pb1->width(), pb1->height()));
    setCaption(L7, QStringLiteral("Züge ") + QString::number(state_.moveCount));
}

void Tfvier::pb1Paint() {
    showBoard();
    // At once, not queued: a roll sleeps between its frames and handles no events.
    pb1->repaint();
    if (game::isSolved(state_))
        announceSolved();
}

void Tfvier::stopDemonstration() {
    Timer2->stop();
    d3->setText(kDemoCaption);
}

void Tfvier::announceSolved() {
    stopDemonstration();
    runBox(QMessageBox::NoIcon, QStringLiteral("Gratulation! Sie haben die Aufgabe gelöst"));
    ++state_.gameNumber;
    Edit1->setText(QString::number(state_.gameNumber));
}

void Tfvier::tiltBoard(game::Direction d) {
    game::tilt(state_, d, {[this] { pb1Paint(); }, [this] { pause(15); }});
}

void Tfvier::l1Click() {
    tiltBoard(game::Direction::Up);
}
void Tfvier::r1Click() {
    tiltBoard(game::Direction::Right);
}
void Tfvier::d1Click() {
    tiltBoard(game::Direction::Down);
}
void Tfvier::l2Click() {
    tiltBoard(game::Direction::Left);
}

void Tfvier::d3Click() {
    if (state_.demoMoves.empty())
        return;
    state_.demoStep = 1;
    tickDue_ = false; // a tick that fell due belongs to the replay switched over here
    if (Timer2->isActive()) {
        stopDemonstration();
        return;
    }
    Timer2->start();
    game::ballsToStart(state_);
    state_.moveCount = 0;
    pb1Paint();
    pause(10);
    d3->setText(kAbortCaption);
}

void Tfvier::tickFellDue() {
    // The toolkit hands out a due timer before the input that arrived while a roll held the
    // thread. The player's keys and clicks come first, in their order, as the platform's
    // queue holds them; no timer fires meanwhile. A click that switches the replay over, or
    // a solved board, leaves no tick to make.
    tickDue_ = true;
    // Events posted before the tick go first; processEvents would pass over them when the
    // tick itself arrived as a posted event.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    if (std::exchange(tickDue_, false) && Timer2->isActive())
        Timer2Timer();
}

void Tfvier::Timer2Timer() {
    const auto& moves = state_.demoMoves;
    // Only a tilt or a new puzzle during the replay can leave it without a next move;
    // it then ends as an abort does.
    if (state_.demoStep < 1 || static_cast<size_t>(state_.demoStep) > moves.size()) {
        stopDemonstration();
        return;
    }
    const char letter = moves[static_cast<size_t>(state_.demoStep) - 1];
    // The same tilt the letter's arrow key makes, with its animation and refreshes.
    if (const auto d = game::directionOf(letter))
        tiltBoard(*d);
    ++state_.demoStep;
}

QAction* Tfvier::actionForKey(int key) const {
    switch (key) {
    case Qt::Key_Up:
        return l1;
    case Qt::Key_Right:
        return r1;
    case Qt::Key_Down:
        return d1;
    case Qt::Key_Left:
        return l2;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return x1;
    default:
        return nullptr;
    }
}

bool Tfvier::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    // Only keys meant for this window; a modal box or an open menu keeps its own.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    QAction* action = held == Qt::NoModifier ? actionForKey(key->key()) : nullptr;
    if (!action)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claim the key so that no shortcut or widget takes it first.
        event->accept();
        return true;
    }
    action->trigger();
    return true;
}

void Tfvier::contextMenuEvent(QContextMenuEvent* event) {
    PM1->exec(event->globalPos());
}
