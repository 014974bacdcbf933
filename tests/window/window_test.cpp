/*
 * Drives the real main window through simulated keys, clicks and context-menu events, and checks
 * the game state, the controls and the boxes that result. Most tests build on WindowTest, which
 * puts a fresh window with puzzle 1 in front of each test and records each message box and pause
 * instead of waiting for it. A test usually starts a puzzle with start(), tilts with tiltByKeys()
 * and then compares state(), the labels and the recorded boxes. Expected cells are column and row
 * counted from 1, and tests that need a quick win move target1 into the ball's path. The last test
 * runs without the fixture so that a real modal box opens.
 */
#include "tests/window/window_fixture.h"

#include <QFile>
#include <QMenu>
#include <QProxyStyle>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleFactory>

using game::Position;

namespace {

// The platform turns a right click into a context-menu event; send that event itself.
void rightClick(QWidget* w) {
    // The event carries the same point twice, local to the widget and on the screen. It can live
    // on the stack because sendEvent delivers it before returning and does not take ownership.
    QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, w->mapToGlobal(QPoint{5, 5}));
    QApplication::sendEvent(w, &event);
}

const QString kSolved = QStringLiteral("Gratulation! Sie haben die Aufgabe gelöst");

TEST_F(WindowTest, StartsWithPuzzleOneAndTheControlsInPlace) {
    EXPECT_EQ(window->windowTitle(), "Murmelwippe");
    EXPECT_EQ(window->size(), QSize(850, 571));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

    struct Placed {
        const char* name;
        QRect geometry;
    };
    // Each geometry is relative to the control's parent. p7 is 193 wide and pb1 starts at x 193
    // with a width of 657, which together fill the 850 of the window.
    const Placed controls[] = {
        {"P1", {0, 0, 850, 571}},     {"P5", {0, 0, 850, 571}},   {"p7", {0, 0, 193, 571}},
        {"pb1", {193, 0, 657, 571}},  {"D2", {32, 24, 129, 25}},  {"Edit1", {122, 60, 49, 22}},
        {"p4M1", {8, 136, 169, 273}}, {"d3", {24, 408, 137, 25}},
    };
    for (const auto& c : controls)
        EXPECT_EQ(child<QWidget>(c.name)->geometry(), c.geometry) << c.name;
    for (const char* label : {"L3", "L4", "L7"})
        EXPECT_EQ(child<QLabel>(label)->pos().x(), 24) << label;

    EXPECT_EQ(state().gameNumber, 1);
    EXPECT_EQ(state().columns, 5);
    EXPECT_EQ(state().ball1, (Position{1, 1}));
    EXPECT_EQ(field()->text(), "1");
    EXPECT_EQ(child<QLabel>("L4")->text(), "42 Spiele");
    EXPECT_EQ(moveLabel()->text(), "Züge 0");
    EXPECT_EQ(child<QLabel>("L3")->text(), "Spielnummer");
    EXPECT_TRUE(moveLabel()->font().bold());
    EXPECT_EQ(moveLabel()->font().pixelSize(), 13);
    EXPECT_EQ(field()->font().pixelSize(), 12);
    EXPECT_FALSE(demoButton()->isHidden());
    EXPECT_EQ(demoButton()->text(), "Demonstration");
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>("D2"));
    EXPECT_FALSE(window->demoTimer()->isActive());
    EXPECT_TRUE(boxes.empty());

    // The board is on screen: the ball's centre in cell (1, 1) is red.
    const QImage shown = child<QWidget>("pb1")->grab().toImage();
    // Cell (1, 1) of this board begins at pixel (116, 73) of pb1, so half a cell further in both
    // directions is the middle of the ball. The cell size comes from the state, but the two
    // offsets are fixed and must follow a change of the board's placement.
    const int c = state().cellSize;
    EXPECT_EQ(shown.pixelColor(116 + c / 2, 73 + c / 2), QColor(Qt::red));
}

TEST_F(WindowTest, HelpTextHasItsEighteenLines) {
    const QStringList lines = child<QPlainTextEdit>("p4M1")->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], "Rollen Sie die farbigen ");
    EXPECT_EQ(lines[7], "\"Kippen\"; die Kugeln ");
    EXPECT_EQ(lines[11], "treffen.");
    EXPECT_EQ(lines[12], "");
    EXPECT_EQ(lines[17], "drücken.");
    // Each line ends in a blank except the two that close a paragraph (indices 11 and 17) and the
    // empty one between them (12). The failure message counts lines from 1.
    for (int i = 0; i < 18; ++i)
        if (i != 11 && i != 12 && i != 17) {
            EXPECT_TRUE(lines[i].endsWith(' ')) << i + 1;
        }
}

TEST_F(WindowTest, NumbersOutsideTheCollectionStartPuzzleOne) {
    struct Case {
        const char* typed;
        int puzzle;
    };
    // These inputs all convert to an integer, so none raises the error box; only the range
    // decides. 43 is one past the last puzzle and falls back to 1, a leading blank is accepted,
    // and "$F" is hexadecimal for 15.
    const Case cases[] = {{"0", 1}, {"-3", 1}, {"43", 1}, {" 7", 7}, {"$F", 15}, {"42", 42}};
    for (const auto& c : cases) {
        // Without this step a result of puzzle 1 could be left over from the round before and
        // would prove nothing.
        start("3"); // something other than the expected puzzle first
        start(c.typed);
        EXPECT_EQ(state().gameNumber, c.puzzle) << c.typed;
        // The field is rewritten with the puzzle that really started, so "$F" turns into "15" and
        // "43" into "1".
        EXPECT_EQ(field()->text(), QString::number(c.puzzle)) << c.typed;
        EXPECT_EQ(moveLabel()->text(), "Züge 0");
    }
    EXPECT_TRUE(boxes.empty());
}

// Counts the board area's paint events.
class PaintCounter : public QObject {
  public:
    using QObject::QObject;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison adds 1 for a paint event and 0 for others. Returning false lets the event
        // go on to the widget, which still has to paint itself.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Every cell of a one-ball roll reaches the screen before the pause that follows it, so
// the player sees the ball roll and not only where it stops.
TEST_F(WindowTest, EveryCellOfARollIsPaintedBeforeItsPause) {
    // Installed after SetUp has shown the window, so the first paints are not counted. As a local
    // it is destroyed before the window, and Qt then drops the filter by itself.
    PaintCounter counter;
    child<QWidget>("pb1")->installEventFilter(&counter);
    std::vector<int> paintedAtPause;
    onPause = [&] { paintedAtPause.push_back(counter.paints); };
    tiltByKeys("rd"); // (1, 1) to (3, 1), then to (3, 3)
    // Two cells right and two cells down give four pauses, and each finds exactly one more paint
    // than the last. A repaint that was merely scheduled would leave the count unchanged at the
    // pause; a superfluous one would make it jump.
    EXPECT_EQ(paintedAtPause, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(state().ball1, (Position{3, 3}));
}

// A one-ball puzzle started after a two-ball one shows and rolls one ball, although
// ball2 still holds the cell of the earlier puzzle.
TEST_F(WindowTest, APuzzleWithOneBallAfterOneWithTwoHasOneBall) {
    start("15");
    ASSERT_TRUE(state().twoBalls);
    start("1");
    EXPECT_FALSE(state().twoBalls);
    // The stale cell is the premise of this test: (2, 1) lies right beside the ball's start, so
    // drawing or rolling that looked at ball2 without asking twoBalls would go wrong here.
    EXPECT_EQ(state().ball2, (Position{2, 1}));
    const QImage shown = child<QWidget>("pb1")->grab().toImage();
    const int c = state().cellSize;
    // One whole cell further right than cell (1, 1), hence the extra c in x.
    EXPECT_EQ(shown.pixelColor(116 + c + c / 2, 73 + c / 2), QColor(Qt::white))
        << "no second ball in cell (2, 1)";
    tiltByKeys("r");
    EXPECT_EQ(state().ball1, (Position{3, 1})) << "no second ball in the way";
}

TEST_F(WindowTest, ANumberThatDoesNotConvertShowsTheErrorAndChangesNothing) {
    struct Case {
        QString typed;
        QString message;
    };
    // A trailing blank is rejected although a leading one is accepted, and the last number is too
    // large for a 32-bit integer.
    const Case cases[] = {
        {"abc", "'abc' ist kein gültiger Integerwert."},
        {"", "'' ist kein gültiger Integerwert."},
        {"7 ", "'7 ' ist kein gültiger Integerwert."},
        {"99999999999", "'99999999999' ist kein gültiger Integerwert."},
    };
    // A two-ball puzzle with one move made differs from a fresh start in number, move count and
    // ball positions, so an unwanted reset would show in the checks below.
    start("15");
    tiltByKeys("d");
    // A copy, not a reference: state() returns the live object, which would always equal itself.
    const game::GameState before = state();
    for (const auto& c : cases) {
        boxes.clear();
        start(c.typed);
        ASSERT_EQ(boxes.size(), 1u) << c.typed.toStdString();
        EXPECT_EQ(boxes[0].caption, "Murmelwippe");
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].buttons, QStringList{"OK"});
        // The rejected text stays in the field for correction; only the next refresh, caused by
        // the tilt after the loop, replaces it.
        EXPECT_EQ(field()->text(), c.typed);
        EXPECT_EQ(state().gameNumber, 15);
        EXPECT_EQ(state().moveCount, 1);
        EXPECT_TRUE(state().twoBalls) << "the second ball stays in play";
        EXPECT_EQ(state().ball2, before.ball2);
        EXPECT_EQ(moveLabel()->text(), "Züge 1");
        EXPECT_EQ(child<QLabel>("L4")->text(), "42 Spiele");
    }
    // Both balls still roll.
    tiltByKeys("r");
    EXPECT_NE(state().ball2, before.ball2);
    EXPECT_EQ(field()->text(), "15") << "the next refresh writes the puzzle number back";
}

TEST_F(WindowTest, TheFiveKeysActWhereverTheFocusIs) {
    // The null entry stands for no focused control at all; target() then sends the keys to the
    // window itself.
    const char* focusable[] = {"D2", "d3", "Edit1", "p4M1", nullptr};
    const QString help = child<QPlainTextEdit>("p4M1")->toPlainText();
    for (const char* name : focusable) {
        // Puts the ball and the move count back for this round. It also moves the focus into the
        // number field, so the focus under test has to be set afterwards.
        start("1");
        if (name)
            child<QWidget>(name)->setFocus();
        else if (QApplication::focusWidget())
            QApplication::focusWidget()->clearFocus();
        ASSERT_EQ(QApplication::focusWidget(), name ? child<QWidget>(name) : nullptr);
        const std::string where = name ? name : "none";

        tiltByKeys("r");
        EXPECT_EQ(state().ball1, (Position{3, 1})) << where;
        tiltByKeys("l");
        EXPECT_EQ(state().ball1, (Position{1, 1})) << where;
        tiltByKeys("d");
        EXPECT_EQ(state().ball1, (Position{1, 5})) << where;
        tiltByKeys("u");
        EXPECT_EQ(state().ball1, (Position{1, 1})) << where;
        // A move is one tilt, however many cells the ball rolls: four keys count 4, although the
        // ball crossed 2 + 2 + 4 + 4 cells.
        EXPECT_EQ(state().moveCount, 4) << where;
        EXPECT_EQ(field()->text(), "1") << "no character typed: " << where;

        QTest::keyClick(target(), Qt::Key_Return);
        EXPECT_EQ(state().moveCount, 0) << "Enter starts the puzzle: " << where;
        QTest::keyClick(target(), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(state().moveCount, 0) << where;
        // A focused push button might take Enter as a click; on the demonstration button that
        // would start the timer.
        EXPECT_FALSE(window->demoTimer()->isActive()) << "Enter presses no button: " << where;
        EXPECT_EQ(child<QPlainTextEdit>("p4M1")->toPlainText(), help) << where;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTest, TabMovesBetweenTheTwoButtonsOnly) {
    QWidget* startButton = child<QWidget>("D2");
    ASSERT_EQ(QApplication::focusWidget(), startButton);
    QTest::keyClick(startButton, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), demoButton());
    QTest::keyClick(demoButton(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), startButton);

    // As for a puzzle without a stored solution: the hidden button takes no focus.
    demoButton()->hide();
    // With the other button hidden, the start button is the only tab stop left, so the focus comes
    // back to where it was.
    QTest::keyClick(startButton, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), startButton);
}

TEST_F(WindowTest, TabInTheHelpTextMovesTheFocusToAButton) {
    auto* help = child<QPlainTextEdit>("p4M1");
    const QString text = help->toPlainText();
    QSignalSpy startClicks(child<QPushButton>("D2"), &QPushButton::clicked);
    QSignalSpy demoClicks(demoButton(), &QPushButton::clicked);
    for (const Qt::KeyboardModifier m : {Qt::NoModifier, Qt::ShiftModifier}) {
        // A scrolling text control receives its mouse events on the viewport, while the focus goes
        // to the control itself.
        QTest::mouseClick(help->viewport(), Qt::LeftButton, Qt::NoModifier, {20, 20});
        ASSERT_EQ(QApplication::focusWidget(), help);
        QTest::keyClick(help, Qt::Key_Tab, m);
        EXPECT_EQ(help->toPlainText(), text) << "no tab typed";
        EXPECT_TRUE(qobject_cast<QPushButton*>(QApplication::focusWidget()));
        // The sum of both counts is used because either button may have received the focus,
        // depending on the direction of the tab.
        const auto clicks = [&] { return startClicks.count() + demoClicks.count(); };
        // Taken anew in each round, since the click that ends a demonstration below is counted by
        // the spy as well.
        const auto before = clicks();
        QTest::keyClick(target(), Qt::Key_Space);
        EXPECT_EQ(clicks(), before + 1) << "Space pressed the focused button";
        // Space may have started the demonstration; it is ended through its button so that the
        // second round begins without one running.
        if (window->demoTimer()->isActive())
            QTest::mouseClick(demoButton(), Qt::LeftButton);
    }
}

// Where the frame stands on a screen: centred where it fits, else from the screen's
// top-left corner, so that its title bar stays reachable.
TEST(FramePosition, CentresTheFrameAndKeepsItsCornerOnTheScreen) {
    struct Case {
        QRect available;
        QSize frame;
        QPoint expected;
    };
    // Each axis is handled on its own. In the first case x is (1280 - 850) / 2 = 215 and y is
    // (1024 - 571) / 2 = 226, rounded down. In the sixth the screen's own corner is added: 1280 +
    // (1920 - 852) / 2 = 1814. An axis on which the frame is too long starts at the area's edge.
    const Case cases[] = {
        {{0, 0, 1280, 1024}, {850, 571}, {215, 226}},
        {{0, 0, 1280, 1024}, {852, 592}, {214, 216}}, // under a window manager
        {{0, 0, 1280, 1024}, {1702, 1163}, {0, 0}},   // scaled by 2
        {{0, 0, 1280, 1024}, {1302, 900}, {0, 62}},   // only too wide
        {{0, 0, 1024, 500}, {852, 592}, {86, 0}},     // only too high
        {{1280, 24, 1920, 1056}, {852, 592}, {1814, 256}},
        {{1280, 24, 800, 500}, {852, 592}, {1280, 24}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(framePosition(c.available, c.frame), c.expected)
            << c.available.x() << "," << c.available.y() << " " << c.frame.width() << "x"
            << c.frame.height();
}

TEST_F(WindowTest, TheFrameStandsCentredOnItsScreenOrFromItsCorner) {
    const QRect available = window->screen()->availableGeometry();
    // The frame geometry includes the title bar and borders, where a window manager adds them;
    // size() would leave them out.
    const QRect frame = window->frameGeometry();
    // The expression is twice the distance from the exact centre, which avoids halves. An odd
    // difference cannot be split evenly, so 1 is allowed: a length of 571 in 1024 starting at 226
    // gives 452 + 571 - 1024 = -1.
    const auto axis = [](int start, int length, int areaStart, int areaLength) {
        return length <= areaLength ? std::abs(2 * (start - areaStart) + length - areaLength) <= 1
                                    : start == areaStart;
    };
    EXPECT_TRUE(axis(frame.x(), frame.width(), available.x(), available.width()))
        << frame.x() << " on " << available.x() << "+" << available.width();
    EXPECT_TRUE(axis(frame.y(), frame.height(), available.y(), available.height()))
        << frame.y() << " on " << available.y() << "+" << available.height();
}

// Control characters are pasted, not typed; the box shows each in caret notation, in
// characters that the box's own font can draw.
TEST_F(WindowTest, TheErrorCarriesTheWholeRejectedTextInSignsTheFontHas) {
    struct Case {
        QString pasted;
        QString shown;
    };
    // Caret notation flips bit 0x40 of the code: 0x09 becomes 0x49, "I", and 0x7f becomes 0x3f,
    // "?". The null character is joined on as a QChar, because in a plain string literal it could
    // be taken for the end.
    const Case cases[] = {
        {QStringLiteral("1") + QChar(0) + QStringLiteral("2"), QStringLiteral("1^@2")},
        {QStringLiteral("1\t2"), QStringLiteral("1^I2")},
        {QStringLiteral("7") + QChar(0x7f), QStringLiteral("7^?")},
        {QString(QChar(0)), QStringLiteral("^@")},
    };
    QString labelText;
    QFont labelFont;
    // The fixture calls onBox while the box still exists, so the label's text and font are copied
    // out here. A failing ASSERT leaves only this lambda, not the test.
    onBox = [&](QMessageBox& box) {
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        labelText = label->text();
        labelFont = label->font();
    };
    for (const Case& c : cases) {
        boxes.clear();
        field()->setFocus();
        field()->clear();
        field()->insert(c.pasted);
        // Guards the premise: if the field had filtered the character out, the box could not show
        // it.
        ASSERT_EQ(field()->text(), c.pasted) << "the field keeps what was pasted";
        QTest::keyClick(field(), Qt::Key_Return);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "'" + c.shown + "' ist kein gültiger Integerwert.");
        EXPECT_EQ(state().gameNumber, 1);
        const QFontMetrics metrics(labelFont);
        // Goes by whole code points, so a character stored as two UTF-16 units is looked up once
        // and correctly.
        for (const char32_t ch : labelText.toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(ch)) << "U+" << std::hex << static_cast<unsigned>(ch);
    }
}

// The shown label of the error box, drawn as the player sees it.
struct DrawnLabel {
    // Null when the label was not found.
    QImage pixels;
    QString text;
    QRect geometry; // within the box
    QSize box;
    // The height the wrapped text needs at the label's actual width.
    int heightForWidth;
    int minimumWidth; // of the longest part that cannot wrap
};

DrawnLabel drawnLabel(QMessageBox& box) {
    // The recording runModal never opens the box, so it has no final layout yet. Showing it and
    // handling the pending events gives label and box their real sizes before they are measured.
    box.show();
    QApplication::processEvents();
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return {};
    return {label->grab().toImage(),
            label->text(),
            label->geometry(),
            box.size(),
            label->heightForWidth(label->width()),
            label->minimumSizeHint().width()};
}

// The topmost and bottommost row with ink in column range [x0, x1] of `img`, as a pair;
// (-1, -1) when there is none.
std::pair<int, int> inkRows(const QImage& img, int x0, int x1) {
    // The corner pixel serves as the background colour, so the image must have no ink there. Any
    // pixel that differs from it counts as ink, the soft edges of letters included.
    const QRgb background = img.pixel(0, 0);
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, img.width() - 1); ++x)
            if (img.pixel(x, y) != background) {
                // Rows are visited from top to bottom, so the first hit fixes the top and the last
                // one to overwrite bottom is the lowest.
                if (top < 0)
                    top = y;
                bottom = y;
            }
    return {top, bottom};
}

// The leftmost and rightmost column with ink.
std::pair<int, int> inkColumns(const QImage& img) {
    const QRgb background = img.pixel(0, 0);
    // Start values that no column can have: an image without ink returns left greater than right,
    // which the caller's ASSERT_LT catches.
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

// Right-to-left text in the field must not turn the message around: on the label itself,
// the opening quote is the leftmost sign (ink high up) and the full stop the rightmost
// (ink on the baseline), as in "'שלום' ist kein gültiger Integerwert.".
TEST_F(WindowTest, TheErrorBoxReadsLeftToRightWhateverTheRejectedTextHolds) {
    // The last three samples hold direction controls that are never closed; left alone, they would
    // reach past the rejected text into the rest of the message.
    const QString texts[] = {
        QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD"),                      // Hebrew letters
        QString::fromUtf8("\u0627\u0644\u0639\u0631\u0628\u064A\u0629 12"), // Arabic
        QString::fromUtf8("\u202E123"),          // right-to-left override
        QString::fromUtf8("\u202B12\u202A3"),    // embeddings left open
        QString::fromUtf8("\u2067\u0661\u0662"), // an isolate left open, Arabic digits
    };
    DrawnLabel drawn;
    onBox = [&](QMessageBox& box) { drawn = drawnLabel(box); };
    for (const QString& text : texts) {
        boxes.clear();
        field()->setFocus();
        field()->clear();
        field()->insert(text);
        QTest::keyClick(field(), Qt::Key_Return);
        ASSERT_EQ(boxes.size(), 1u);
        ASSERT_FALSE(drawn.pixels.isNull());
        const auto [left, right] = inkColumns(drawn.pixels);
        ASSERT_LT(left, right) << text.toStdString();
        // Strips two pixels wide at both ends of the ink. The outermost columns contain ink by
        // definition, so neither pair can be (-1, -1).
        const auto [quoteTop, quoteBottom] = inkRows(drawn.pixels, left, left + 1);
        const auto [stopTop, stopBottom] = inkRows(drawn.pixels, right - 1, right);
        // The quote's ink ends above the row where the full stop's begins. In a reversed line the
        // two signs would change sides and the comparison would fail.
        EXPECT_LT(quoteBottom, stopTop)
            << "the quote opens the line and the full stop ends it: " << text.toStdString();
    }
}

// A rejected text of up to 200 characters is shown whole; a longer one by its first and
// last 100 characters with "…" between, so that the box fits the screen.
TEST_F(WindowTest, ALongRejectedTextIsShortenedSoThatTheBoxFitsTheScreen) {
    // 30000 characters with blanks to wrap at, in contrast to the single long word of A's.
    const QString words = QStringLiteral("ab cd ").repeated(5000);
    struct Case {
        QString typed;
        QString shown;
    };
    // 200 characters are the longest text shown whole. The third case has 201, the shortest that
    // is cut: just the "x" in the middle gives way to the "…".
    const Case cases[] = {
        {QString(200, u'9'), QString(200, u'9')},
        {QString(100000, u'A'), QString(100, u'A') + QString::fromUtf8("…") + QString(100, u'A')},
        {QString(100, u'a') + "x" + QString(100, u'b'),
         QString(100, u'a') + QString::fromUtf8("…") + QString(100, u'b')},
        {words, words.left(100) + QString::fromUtf8("…") + words.right(100)},
    };
    DrawnLabel drawn;
    onBox = [&](QMessageBox& box) {
        drawn = drawnLabel(box);
        box.close();
    };
    const QRect available = window->screen()->availableGeometry();
    for (const Case& c : cases) {
        boxes.clear();
        // Set directly, since typing this many characters key by key would be slow; Enter then
        // takes the same path as for typed text.
        field()->setText(c.typed);
        QTest::keyClick(field(), Qt::Key_Return);
        ASSERT_EQ(boxes.size(), 1u);
        // Break opportunities let a long word wrap; they are no part of the text.
        const QString text = QString(boxes[0].text).remove(QChar(0x200b));
        // Compared as a truth value: a failure would print some thousand characters.
        EXPECT_TRUE(text == "'" + c.shown + "' ist kein gültiger Integerwert.")
            << c.typed.size() << " characters typed, " << text.size() << " shown";
        EXPECT_LE(drawn.box.width(), available.width()) << c.typed.size();
        EXPECT_LE(drawn.box.height(), available.height()) << c.typed.size();
        // All of the label lies inside the box, and it is as high as its wrapped lines.
        EXPECT_TRUE(QRect(QPoint(0, 0), drawn.box).contains(drawn.geometry)) << c.typed.size();
        EXPECT_GE(drawn.geometry.height(), drawn.heightForWidth) << c.typed.size();
        // The minimum width is that of the longest piece without a break, so a word that could not
        // wrap would exceed the label here.
        EXPECT_LE(drawn.minimumWidth, drawn.geometry.width()) << "no line runs past the label";
    }
}

// Styles that put icons on dialog buttons must not reach the game's boxes.
class ButtonsWithIcons : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // Asks for icons on every dialog button box and leaves all other hints to the wrapped
        // style.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

TEST_F(WindowTest, TheBoxesShowAPlainOkButton) {
    const QString styleName = QApplication::style()->name();
    // The application takes ownership of the new style and deletes the one before, so the old
    // style cannot be kept by pointer; its name is enough to create it again.
    QApplication::setStyle(new ButtonsWithIcons(QStyleFactory::create(styleName)));
    start("abc");
    // The rejected "abc" left puzzle 1 in place with the ball at (1, 1), so one tilt right now
    // solves it and raises the second kind of box.
    state().target1 = {3, 1};
    tiltByKeys("r");
    // The style applies to the whole process. It is put back before the ASSERT below, which could
    // leave the test early and pass the icons on to later tests.
    QApplication::setStyle(QStyleFactory::create(styleName));
    ASSERT_EQ(boxes.size(), 2u);
    for (const ShownBox& box : boxes) {
        EXPECT_EQ(box.buttons, QStringList{"OK"}) << box.text.toStdString();
        EXPECT_FALSE(box.buttonIcons) << box.text.toStdString();
    }
}

TEST(ToolkitGerman, TheTranslationIsPartOfTheProgram) {
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/i18n/qtbase_de.qm")));
    // Another test installs the translation too, so the function has to succeed when called
    // repeatedly in one process.
    EXPECT_TRUE(installToolkitGerman());
}

TEST_F(WindowTest, ArrowsWithAModifierDoNotTilt) {
    for (const Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        QTest::keyClick(target(), Qt::Key_Right, m);
        EXPECT_EQ(state().ball1, (Position{1, 1}));
        EXPECT_EQ(state().moveCount, 0);
    }
    // The keypad modifier only tells where the key sits and is therefore not treated like Shift,
    // Ctrl or Alt.
    QTest::keyClick(target(), Qt::Key_Right, Qt::KeypadModifier);
    EXPECT_EQ(state().ball1, (Position{3, 1})) << "the keypad's arrows tilt too";
}

TEST_F(WindowTest, EnterOnTheDemonstrationButtonStartsTheGameAndSpacePressesIt) {
    start("5");
    // Written without Enter, so puzzle 5 is still running. Enter on the button must read this
    // number and start 4 rather than press the button.
    field()->setText("4");
    demoButton()->setFocus();
    QTest::keyClick(demoButton(), Qt::Key_Return);
    EXPECT_EQ(state().gameNumber, 4);
    EXPECT_FALSE(window->demoTimer()->isActive());

    QTest::keyClick(demoButton(), Qt::Key_Space);
    EXPECT_TRUE(window->demoTimer()->isActive());
    EXPECT_EQ(demoButton()->text(), "Abbruch");
}

TEST_F(WindowTest, SolvingAnnouncesAndNamesTheNextPuzzle) {
    // Seven tilts that solve puzzle 1, hence the 7 moves expected below.
    tiltByKeys("rdruldr");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Murmelwippe");
    EXPECT_EQ(boxes[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(boxes[0].text, kSolved);
    EXPECT_EQ(boxes[0].buttons, QStringList{"OK"});
    EXPECT_EQ(boxes[0].numberField, "1")
        << "the field names the solved puzzle while the box is open";
    EXPECT_EQ(field()->text(), "2");
    EXPECT_EQ(state().gameNumber, 2);
    EXPECT_EQ(state().ball1, (Position{5, 5})) << "the solved board stays";
    EXPECT_EQ(moveLabel()->text(), "Züge 7");
    // Solving raises only the puzzle number; the board keeps its 5 columns until Enter loads
    // puzzle 2, which has 6.
    EXPECT_EQ(state().columns, 5) << "the next puzzle is not loaded yet";

    // A repaint raised by the platform does not announce again.
    child<QWidget>("pb1")->repaint();
    // The ball still lies on its target, so painting that announced whenever it found a solved
    // board would add a box and raise the number again.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(state().gameNumber, 2);

    QTest::keyClick(target(), Qt::Key_Return);
    EXPECT_EQ(state().gameNumber, 2);
    EXPECT_EQ(state().columns, 6);
    EXPECT_EQ(moveLabel()->text(), "Züge 0");
}

TEST_F(WindowTest, SolvingTheLastPuzzleLeadsBackToTheFirst) {
    start("42");
    tiltByKeys(state().demoMoves);
    ASSERT_EQ(boxes.size(), 1u);
    // The number simply goes one past the collection. Enter then treats 43 like any other number
    // out of range and starts puzzle 1.
    EXPECT_EQ(field()->text(), "43");
    QTest::keyClick(target(), Qt::Key_Return);
    EXPECT_EQ(state().gameNumber, 1);
    EXPECT_EQ(field()->text(), "1");
}

TEST_F(WindowTest, ARollOverTheTargetAnnouncesMidRollAndRollsOn) {
    // Puts the target between the start (1, 1) and the stop (3, 1), so the ball reaches it without
    // coming to rest.
    state().target1 = {2, 1};
    tiltByKeys("r");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].ball1, (Position{2, 1}));
    EXPECT_EQ(state().ball1, (Position{3, 1}));
    EXPECT_EQ(state().gameNumber, 2);
    // One pause of 15 ms for each of the two cells: the box interrupts the roll but neither
    // shortens nor repeats it.
    EXPECT_EQ(pauses, (std::vector<int>{15, 15}));
}

TEST_F(WindowTest, ATypedNumberGivesWayToTheNextRefresh) {
    field()->setFocus();
    QTest::keyClicks(field(), "7");
    // The field already held "1", and unlike start() this test does not clear it first.
    EXPECT_EQ(field()->text(), "17");
    tiltByKeys("r");
    EXPECT_EQ(field()->text(), "1");
}

TEST_F(WindowTest, TheMenuOffersLeftAndEnter) {
    auto* menu = child<QMenu>("PM1");
    QStringList shown;
    for (QAction* a : menu->actions())
        if (a->isVisible())
            shown << a->text();
    // The tab character separates the entry from the text that a menu aligns at its right.
    EXPECT_EQ(shown, (QStringList{"l\tLinks", "x\tEnter"}));

    // A right click on the board opens it; choosing "l" tilts left.
    start("1");
    // Moves the ball away from the left wall; otherwise choosing "l" would change nothing that
    // could be checked.
    tiltByKeys("r");
    QMenu* opened = nullptr;
    // Queued before the click, because rightClick does not return until the menu has closed. The
    // lambda runs from the event handling of the open menu and has to close it, or the test would
    // hang.
    QTimer::singleShot(0, [&] {
        opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (opened) {
            opened->close();
            // The index counts the hidden entries as well, so it is not the position in the
            // visible list.
            opened->actions()[3]->trigger();
        }
    });
    rightClick(child<QWidget>("pb1"));
    EXPECT_EQ(opened, menu);
    EXPECT_EQ(state().ball1, (Position{1, 1}));

    field()->setText("3");
    menu->actions()[4]->trigger();
    EXPECT_EQ(state().gameNumber, 3);
}

TEST_F(WindowTest, TheTextFieldsKeepTheirOwnMenuInGerman) {
    // Must come before the menus open, since their entries are translated when the menu is built.
    ASSERT_TRUE(installToolkitGerman()) << "the German texts are built into the program";
    for (QWidget* w : {static_cast<QWidget*>(field()), child<QPlainTextEdit>("p4M1")->viewport()}) {
        rightClick(w); // their menus open without blocking
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_NE(popup, nullptr);
        EXPECT_NE(popup, child<QMenu>("PM1"));
        QStringList entries;
        // If the popup is missing or no menu, the list stays empty and the check for the German
        // entry fails instead of crashing.
        if (auto* menu = qobject_cast<QMenu*>(popup))
            for (QAction* a : menu->actions())
                entries << a->text();
        EXPECT_TRUE(entries.join('|').contains("&Kopieren")) << entries.join('|').toStdString();
        if (popup)
            popup->close();
    }
}

TEST(WindowBoxes, TheSolvedBoxIsModalAndEnterClosesIt) {
    Tfvier window;
    // Just the pauses are replaced; runModal keeps the window's own behaviour, which is what this
    // test is about.
    window.pause = [](int) {};
    window.show();
    ASSERT_TRUE(waitExposed(&window));
    QString caption, text;
    bool modal = false;
    // Queued before the click because r1Click blocks while the box is open; the box's own event
    // loop then runs the lambda. If Enter did not close the box, the call would never return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        modal = box->isModal();
        QTest::keyClick(box, Qt::Key_Return);
    });
    window.gameState().target1 = {3, 1};
    window.r1Click(); // returns once the box is closed
    // The flag can be true only if the lambda ran and found the box, so this also proves that one
    // was shown.
    EXPECT_TRUE(modal);
    EXPECT_EQ(caption, "Murmelwippe");
    EXPECT_EQ(text, kSolved);
    EXPECT_EQ(window.gameState().gameNumber, 2);
}

} // namespace
