// The main window's layout, handlers and demonstration.

#include "window/uvier.h"

#include "frontend/layout.h"
#include "frontend/texts.h"
#include "window/accessible.h"
#include "window/picture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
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
#include <optional>
#include <utility>

namespace {

const QString kTitle = QString::fromUtf8(frontend::kTitle);

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The first of the layout's families that is installed, else its last, which every set-up
// has. Asked of the font database once: a family it lacks would send every font through
// fontconfig's fallbacks.
const QString& installedFamily() {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const std::string_view name : frontend::kFontFamilies)
            if (installed.contains(fromUtf8(name), Qt::CaseInsensitive))
                return fromUtf8(name);
        return fromUtf8(std::end(frontend::kFontFamilies)[-1]);
    }();
    return family;
}

QFont uiFont(frontend::Font f) {
    QFont font(installedFamily());
    font.setPixelSize(f.pixelHeight);
    font.setBold(f.bold);
    return font;
}

// `widget` named, placed, lettered and coloured as the layout has control `id`.
template <class W> W* placed(W* widget, std::string_view id) {
    const frontend::WindowLayout& layout = frontend::windowLayout();
    const frontend::ControlLayout& c = layout[id];
    widget->setObjectName(fromUtf8(c.id));
    widget->setGeometry(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
    if (c.font != layout.font)
        widget->setFont(uiFont(c.font));
    if constexpr (requires { widget->setText(QString()); })
        widget->setText(fromUtf8(c.text));
    if constexpr (requires { widget->setPlainText(QString()); })
        widget->setPlainText(fromUtf8(c.text));
    if (c.background != frontend::kToolkitColour) {
        const bool panel = c.kind == frontend::ControlKind::Panel;
        QPalette pal = widget->palette();
        pal.setColor(panel ? QPalette::Window : QPalette::Base,
                     QColor::fromRgb(static_cast<QRgb>(c.background)));
        widget->setPalette(pal);
        widget->setAutoFillBackground(panel);
    }
    if (c.kind == frontend::ControlKind::Label)
        widget->adjustSize();
    return widget;
}

// The window's name for a key Qt reports.
std::optional<frontend::Key> keyOf(int key) {
    switch (key) {
    case Qt::Key_Up:
        return frontend::Key::Up;
    case Qt::Key_Right:
        return frontend::Key::Right;
    case Qt::Key_Down:
        return frontend::Key::Down;
    case Qt::Key_Left:
        return frontend::Key::Left;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return frontend::Key::Enter;
    case Qt::Key_S:
        return frontend::Key::S;
    case Qt::Key_B:
        return frontend::Key::B;
    default:
        return std::nullopt;
    }
}

unsigned heldOf(Qt::KeyboardModifiers modifiers) {
    modifiers &= ~Qt::KeypadModifier;
    unsigned held = frontend::kBare;
    const std::pair<Qt::KeyboardModifier, frontend::Held> bits[] = {
        {Qt::ShiftModifier, frontend::kShift},
        {Qt::ControlModifier, frontend::kCtrl},
        {Qt::AltModifier, frontend::kAlt},
        {Qt::MetaModifier, frontend::kMeta}};
    for (const auto& [qt, bit] : bits)
        if (modifiers.testFlag(qt)) {
            held |= bit;
            modifiers &= ~qt;
        }
    return modifiers ? held | frontend::kMeta : held;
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

void BoardArea::display(view::Image picture) {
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
    const frontend::WindowLayout& layout = frontend::windowLayout();
    setWindowTitle(kTitle);
    setFixedSize(layout.width, layout.height);
    setFont(uiFont(layout.font));
    placeOnScreen();

    PM1 = new QMenu(this);
    PM1->setObjectName("PM1");
    P1 = placed(new QWidget(this), "P1");
    P5 = placed(new QWidget(P1), "P5");
    p7 = placed(new QWidget(P5), "p7");

    D2 = placed(new QPushButton(p7), "D2");
    pb1 = placed(new BoardArea(P5, [this] { handlers_.showBoard(); }), "pb1");
    pb1->setAccessibleName(fromUtf8(frontend::kBoardName));

    p4M1 = placed(new HelpText(p7), "p4M1");
    p4M1->setAccessibleName(fromUtf8(frontend::kHelpName));
    p4M1->setFrameShape(QFrame::NoFrame);
    p4M1->setFocusPolicy(Qt::ClickFocus);
    p4M1->setTabChangesFocus(true);
    p4M1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    p4M1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p4M1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    L7 = placed(new QLabel(p7), "L7");

    // The keys are routed by eventFilter through the handlers' key table; the text after
    // the tab is only shown.
    for (const frontend::MenuEntry& e : frontend::Handlers::menu()) {
        QString text = fromUtf8(e.caption);
        if (!e.keyName.empty())
            text += u'\t' + fromUtf8(e.keyName);
        auto* action = new QAction(text, PM1);
        action->setObjectName(fromUtf8(e.name));
        action->setVisible(e.shown);
        connect(action, &QAction::triggered, this,
                [this, handler = e.handler] { (handlers_.*handler)(); });
        PM1->addAction(action);
    }
    L3 = placed(new QLabel(p7), "L3");

    Edit1 = placed(new NumberField(p7), "Edit1");
    Edit1->setFocusPolicy(Qt::ClickFocus);
    // The label names the field for assistive technology; without a "&" in its text the
    // buddy adds no mnemonic and the label keeps its look.
    L3->setBuddy(Edit1);
    Edit1->setAccessibleDescription(fromUtf8(frontend::kNumberKeyHint));
    L4 = placed(new QLabel(p7), "L4");
    d3 = placed(new QPushButton(p7), "d3");

    announcer_ = new Announcer(P5);

    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(frontend::Handlers::kDemoInterval);
    // A coarse timer may fire up to 5 % early; the replay keeps its interval.
    Timer2->setTimerType(Qt::PreciseTimer);

    connect(D2, &QPushButton::clicked, this, [this] { Button2click(); });
    connect(d3, &QPushButton::clicked, this, [this] { d3Click(); });
    connect(Timer2, &QTimer::timeout, this, [this] { tickFellDue(); });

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
    pb1->display(std::move(picture));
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

void Tfvier::selectNumber() {
    Edit1->setFocus(Qt::ShortcutFocusReason);
    Edit1->selectAll();
}

void Tfvier::runTimer(int intervalMs) {
    Timer2->start(intervalMs);
}

void Tfvier::haltTimer() {
    Timer2->stop();
}

bool Tfvier::timerRuns() const {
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
    // queue holds them; no timer fires meanwhile.
    handlers_.timerRang();
    // Events posted before the tick go first; processEvents would pass over them when the
    // tick itself arrived as a posted event.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    handlers_.runDueTick();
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
    const std::optional<frontend::Key> k = keyOf(key->key());
    const frontend::KeyBinding* binding =
        k ? frontend::Handlers::bindingFor(*k, heldOf(key->modifiers())) : nullptr;
    if (!binding)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claim the key so that no shortcut or widget takes it first.
        event->accept();
        return true;
    }
    (handlers_.*binding->handler)();
    return true;
}

void Tfvier::contextMenuEvent(QContextMenuEvent* event) {
    PM1->exec(event->globalPos());
}
