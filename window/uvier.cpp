// The main window's layout, handlers and demonstration.

#include "window/uvier.h"

#include "frontend/texts.h"
#include "window/accessible.h"
#include "window/picture.h"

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
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <memory>
#include <optional>
#include <utility>

namespace {

const QString kTitle = QString::fromUtf8(frontend::kTitle);
const QColor kPanelGrey(240, 240, 240);

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString helpText() {
    QStringList lines;
    for (const std::string_view line : frontend::kHelpLines)
        lines << fromUtf8(line);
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

// A box's label wraps only between words; a long pasted text without blanks gets a
// break opportunity (a zero-width space) after each of its characters, so that all of it
// stays inside the box.
QString wrappable(const QString& text) {
    constexpr qsizetype kLongWord = 24;
    QString out;
    out.reserve(text.size() * 2);
    qsizetype wordStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u' ')
            continue;
        const QStringView word = QStringView(text).mid(wordStart, i - wordStart);
        if (word.size() <= kLongWord) {
            out += word;
        } else {
            for (qsizetype k = 0; k < word.size(); ++k) {
                out += word.at(k);
                if (!word.at(k).isHighSurrogate())
                    out += QChar(0x200b);
            }
        }
        if (i < text.size())
            out += u' ';
        wordStart = i + 1;
    }
    return out;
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

BoardArea::BoardArea(QWidget* parent, std::function<void()> onPlatformPaint)
    : QWidget(parent), onPlatformPaint_(std::move(onPlatformPaint)) {
    // Every refresh covers the whole area, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardArea::show(view::Image picture) {
    picture_ = std::move(picture);
    if (!painting_)
        repaint();
}

void BoardArea::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) {
        painting_ = true;
        onPlatformPaint_();
        painting_ = false;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, qtView(picture_));
    picture_ = view::Image();
}

Tfvier::Tfvier(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      runModal([](QMessageBox& box) { box.exec(); }),
      pause([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }) {
    setObjectName("fvier");
    installAccessibleFactory();
    buildControls();
    qApp->installEventFilter(this);
    handlers_.FormCreate();
}

Tfvier::~Tfvier() {
    qApp->removeEventFilter(this);
    handlers_.FormDestroy();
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

    D2 = placed(new QPushButton(fromUtf8(frontend::kStartCaption), p7), "D2", {32, 24, 129, 25});
    pb1 = placed(new BoardArea(P5, [this] { handlers_.showBoard(); }), "pb1", {193, 0, 657, 571});
    pb1->setAccessibleName(fromUtf8(frontend::kBoardName));

    p4M1 = placed(new HelpText(helpText(), p7), "p4M1", {8, 136, 169, 273});
    p4M1->setAccessibleName(fromUtf8(frontend::kHelpName));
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

    const auto entry = [this](const frontend::MenuEntry& e) {
        // The keys are routed by eventFilter; the text after the tab is only shown.
        QString text = fromUtf8(e.caption);
        if (!e.keyName.empty())
            text += u'\t' + fromUtf8(e.keyName);
        auto* action = new QAction(text, PM1);
        action->setObjectName(fromUtf8(e.name));
        action->setVisible(e.shown);
        connect(action, &QAction::triggered, this,
                [this, handler = e.handler] { (handlers_.*handler)(); });
        PM1->addAction(action);
        return action;
    };
    const auto& menu = frontend::Handlers::menu();
    l1 = entry(menu[0]);
    r1 = entry(menu[1]);
    d1 = entry(menu[2]);
    l2 = entry(menu[3]);
    L3 = placed(new QLabel(fromUtf8(frontend::kNumberCaption), p7), "L3", {24, 64, 81, 14});
    L3->adjustSize();
    x1 = entry(menu[4]);

    Edit1 = placed(new NumberField(QStringLiteral("1"), p7), "Edit1", {122, 60, 49, 22});
    Edit1->setFocusPolicy(Qt::ClickFocus);
    // The label names the field for assistive technology; without a "&" in its text the
    // buddy adds no mnemonic and the label keeps its look.
    L3->setBuddy(Edit1);
    Edit1->setAccessibleDescription(fromUtf8(frontend::kNumberKeyHint));
    L4 = placed(new QLabel(QStringLiteral("."), p7), "L4", {24, 88, 4, 14});
    L4->adjustSize();
    d3 = placed(new QPushButton(fromUtf8(frontend::kDemoCaption), p7), "d3", {24, 408, 137, 25});

    announcer_ = new Announcer(P5);

    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(300);
    // A coarse timer may fire up to 5 % early; the replay keeps its 300 ms.
    Timer2->setTimerType(Qt::PreciseTimer);

    connect(D2, &QPushButton::clicked, this, [this] { Button2click(); });
    connect(d3, &QPushButton::clicked, this, [this] { d3Click(); });
    connect(Timer2, &QTimer::timeout, this, [this] { tickFellDue(); });

    // Tab passes the number field by, as the mouse is its way in; Alt+S is the keyboard's,
    // with the text selected so that a new number replaces it. A plain shortcut, not a
    // mnemonic in L3's text, so the label looks as before.
    auto* toNumber = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
    connect(toNumber, &QShortcut::activated, this, [this] {
        Edit1->setFocus(Qt::ShortcutFocusReason);
        Edit1->selectAll();
    });
    // The board's description, read out on request: the number field's hint names the key.
    auto* sayBoard = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_B), this);
    connect(sayBoard, &QShortcut::activated, this, [this] { handlers_.sayBoard(); });

    setTabOrder(D2, d3);
    D2->setFocus();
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
    QMessageBox box(icon, kTitle, wrappable(text), QMessageBox::Ok, this);
    // A screen reader names the box by its message, not by the program's title, and reads
    // it without the breaks added for the eye; so does the box's label.
    box.setAccessibleName(text);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(text);
    // Some styles put a picture on dialog buttons; the game's boxes have a plain "OK".
    for (QAbstractButton* button : box.buttons())
        button->setIcon(QIcon());
    runModal(box);
}

void Tfvier::setCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

std::string Tfvier::numberText() const {
    return Edit1->text().toStdString();
}

void Tfvier::setNumberText(const std::string& text) {
    Edit1->setText(QString::fromStdString(text));
}

void Tfvier::setCountCaption(const std::string& text) {
    setCaption(L4, QString::fromStdString(text));
}

void Tfvier::setMoveCaption(const std::string& text) {
    setCaption(L7, QString::fromStdString(text));
}

int Tfvier::boardWidth() const {
    return pb1->width();
}

int Tfvier::boardHeight() const {
    return pb1->height();
}

void Tfvier::showPicture(view::Image picture) {
    pb1->show(std::move(picture));
}

void Tfvier::describeBoard(const std::string& description) {
    pb1->setAccessibleDescription(QString::fromStdString(description));
}

void Tfvier::announce(const std::string& text) {
    announcer_->announce(QString::fromStdString(text));
}

void Tfvier::setDemoShown(bool shown) {
    d3->setVisible(shown);
}

void Tfvier::setDemoCaption(const std::string& text) {
    d3->setText(QString::fromStdString(text));
}

void Tfvier::startTimer() {
    tickDue_ = false; // a tick that fell due belongs to the replay switched over here
    Timer2->start();
}

void Tfvier::stopTimer() {
    tickDue_ = false;
    Timer2->stop();
}

bool Tfvier::timerActive() const {
    return Timer2->isActive();
}

void Tfvier::showMessage(const std::string& text) {
    runBox(QMessageBox::NoIcon, QString::fromStdString(text));
}

void Tfvier::showError(const std::string& text) {
    runBox(QMessageBox::Critical, QString::fromStdString(text));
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

QAction* Tfvier::actionForKey(int key) const {
    std::optional<frontend::Key> k;
    switch (key) {
    case Qt::Key_Up:
        k = frontend::Key::Up;
        break;
    case Qt::Key_Right:
        k = frontend::Key::Right;
        break;
    case Qt::Key_Down:
        k = frontend::Key::Down;
        break;
    case Qt::Key_Left:
        k = frontend::Key::Left;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        k = frontend::Key::Enter;
        break;
    default:
        return nullptr;
    }
    // PM1's entries in the order of the handlers' menu.
    QAction* const entries[] = {l1, r1, d1, l2, x1};
    const auto& menu = frontend::Handlers::menu();
    for (size_t i = 0; i < menu.size(); ++i)
        if (menu[i].key == *k)
            return entries[i];
    return nullptr;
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
    QAction* action = actionForKey(key->key());
    if (!action || !frontend::Handlers::claimsKey(held != Qt::NoModifier))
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
