// What assistive technology reads of the window, asked through Qt's accessibility
// interfaces on the offscreen platform.

#include "frontend/description.h"
#include "frontend/texts.h"
#include "window_fixture.h"

#include <QAccessible>
#include <string>
#include <string_view>
#include <vector>

namespace {

QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr);
    return iface;
}

using AccessibleWindowTest = WindowTest;

TEST_F(AccessibleWindowTest, EveryControlHasItsNameAndRole) {
    const struct {
        const char* control;
        QAccessible::Role role;
        QString name;
    } controls[] = {
        {"D2", QAccessible::Button, "Spiel starten"},
        {"d3", QAccessible::Button, "Demonstration"},
        {"Edit1", QAccessible::EditableText, "Spielnummer"},
        {"p4M1", QAccessible::EditableText, "Hilfe"},
        {"L3", QAccessible::StaticText, "Spielnummer"},
        {"L4", QAccessible::StaticText, "42 Spiele"},
        {"L7", QAccessible::StaticText, "Züge 0"},
        {"pb1", QAccessible::Graphic, "Spielbrett"},
    };
    for (const auto& c : controls) {
        QAccessibleInterface* iface = accessible(child<QWidget>(c.control));
        ASSERT_NE(iface, nullptr) << c.control;
        EXPECT_EQ(iface->role(), c.role) << c.control;
        EXPECT_EQ(iface->text(QAccessible::Name), c.name) << c.control;
    }

    // The number field is labelled by L3, whose text carries no mnemonic.
    const auto labels = accessible(field())->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->object(), child<QLabel>("L3"));
    EXPECT_EQ(child<QLabel>("L3")->text(), "Spielnummer");
    EXPECT_TRUE(accessible(field())->state().editable);

    // The help text reads as the editable text box it is and gives its whole text.
    auto* help = child<QPlainTextEdit>("p4M1");
    QAccessibleInterface* helpIface = accessible(help);
    EXPECT_FALSE(helpIface->state().readOnly);
    EXPECT_TRUE(helpIface->state().editable);
    EXPECT_TRUE(helpIface->state().multiLine);
    EXPECT_FALSE(accessible(field())->state().multiLine);
    QAccessibleTextInterface* text = helpIface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), help->toPlainText().size());
    EXPECT_EQ(text->text(0, text->characterCount()), help->toPlainText());
    EXPECT_EQ(text->text(0, 6), "Rollen");
    ASSERT_NE(helpIface->editableTextInterface(), nullptr);
    EXPECT_FALSE(help->isReadOnly());
    text->setSelection(0, 7, 10);
    EXPECT_EQ(help->textCursor().selectedText(), "Sie");
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(7, 10));

    EXPECT_EQ(accessible(child<QWidget>("pb1"))->text(QAccessible::Description),
              QString::fromStdString(frontend::boardDescription(state(), state().gameNumber)));
}

// Every text request that a screen reader makes, at every offset and for every kind of
// segment, against what the text says: the segment holds the offset (the last one at the
// end), its text is the text between its ends, the segments follow one another without
// a gap, and one run of attributes covers the text.
TEST_F(AccessibleWindowTest, TheTextControlsAnswerEveryTextRequestAtEveryOffset) {
    start("15");
    const QAccessible::TextBoundaryType kinds[] = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    for (const char* control : {"Edit1", "p4M1"}) {
        QAccessibleTextInterface* text = accessible(child<QWidget>(control))->textInterface();
        ASSERT_NE(text, nullptr) << control;
        const int length = text->characterCount();
        const QString all = text->text(0, length);
        ASSERT_GT(length, 0) << control;
        for (const QAccessible::TextBoundaryType kind : kinds) {
            int covered = 0;
            for (int offset = 0; offset <= length; ++offset) {
                const std::string where = std::string(control) + " kind " + std::to_string(kind) +
                                          " at " + std::to_string(offset);
                int start = -1, end = -1;
                const QString at = text->textAtOffset(offset, kind, &start, &end);
                EXPECT_EQ(at, all.mid(start, end - start)) << where;
                if (kind == QAccessible::CharBoundary && offset == length) {
                    EXPECT_EQ(std::pair(start, end), std::pair(length, length)) << where;
                } else {
                    EXPECT_TRUE(start <= offset && (offset < end || end == length) && start < end)
                        << where << ": " << start << "-" << end;
                    // No segment begins after the end of those before it.
                    EXPECT_LE(start, covered) << where;
                    covered = std::max(covered, end);
                }
                int bStart = -1, bEnd = -1;
                const QString before = text->textBeforeOffset(offset, kind, &bStart, &bEnd);
                EXPECT_EQ(before, all.mid(bStart, bEnd - bStart)) << where;
                EXPECT_TRUE(bEnd <= std::max(start, 0) && bStart <= bEnd) << where;
                int aStart = -1, aEnd = -1;
                const QString after = text->textAfterOffset(offset, kind, &aStart, &aEnd);
                EXPECT_EQ(after, all.mid(aStart, aEnd - aStart)) << where;
                EXPECT_TRUE(aStart >= std::min(end, length) && aStart <= aEnd && aEnd <= length)
                    << where;
                int runStart = -1, runEnd = -1;
                text->attributes(offset, &runStart, &runEnd);
                EXPECT_EQ(std::pair(runStart, runEnd), std::pair(0, length)) << where;
            }
            EXPECT_EQ(covered, length) << control << " kind " << kind;
        }
        // The word at the end is the last word, not nothing: what a screen reader asks
        // when the caret stands after the number.
        int start = -1, end = -1;
        EXPECT_EQ(text->textAtOffset(length, QAccessible::WordBoundary, &start, &end),
                  control == std::string("Edit1") ? QString("15") : QString("drücken."));
    }
    int start = -1, end = -1;
    QAccessibleTextInterface* help = accessible(child<QWidget>("p4M1"))->textInterface();
    EXPECT_EQ(help->textAtOffset(2, QAccessible::WordBoundary, &start, &end), "Rollen ");
    EXPECT_EQ(help->textAfterOffset(2, QAccessible::WordBoundary, &start, &end), "Sie ");
    EXPECT_EQ(help->textAtOffset(30, QAccessible::LineBoundary, &start, &end),
              "Kugeln an die mit mit den \n");
}

TEST_F(AccessibleWindowTest, TheNumberFieldIsEditedThroughItsInterface) {
    QAccessibleInterface* iface = accessible(field());
    QAccessibleEditableTextInterface* edit = iface->editableTextInterface();
    ASSERT_NE(edit, nullptr);
    edit->insertText(1, "5");
    EXPECT_EQ(field()->text(), "15");
    EXPECT_EQ(iface->text(QAccessible::Value), "15");
    edit->deleteText(0, 1);
    EXPECT_EQ(field()->text(), "5");
    iface->textInterface()->setSelection(0, 0, 1);
    EXPECT_EQ(field()->selectedText(), "5");
}

TEST_F(AccessibleWindowTest, TheErrorBoxIsNamedByTheMessageWithoutItsAddedBreaks) {
    QString name, shown;
    onBox = [&](QMessageBox& box) {
        name = QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Name);
        shown = box.text();
    };
    const QString typed(30, u'x');
    start(typed);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(name, "'" + typed + "' ist kein gültiger Integerwert.");
    EXPECT_TRUE(shown.contains(QChar(0x200b))) << "the box itself still wraps the long text";
}

// How often the announcement comes is the handlers' matter (tests/frontend/announce_test.cpp)
// and what reaches a screen reader the AT-SPI and Orca tests'.
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Each announcement names the next of the notifications, so that one read late still says
// what it said when it showed.
TEST_F(AccessibleWindowTest, EachAnnouncementNamesTheNextNotificationInTurn) {
    const auto notice = [this](int i) {
        QWidget* n = child<QWidget>(QStringLiteral("notice%1").arg(i).toUtf8().constData());
        EXPECT_TRUE(n->size().isEmpty());
        EXPECT_EQ(n->focusPolicy(), Qt::NoFocus);
        QAccessibleInterface* iface = accessible(n);
        EXPECT_EQ(iface->role(), QAccessible::Notification);
        return iface->text(QAccessible::Name);
    };
    // The start at creation, said once a screen reader listens.
    EXPECT_EQ(notice(0), "Aufgabe 1, eine Kugel in Spalte 1, Zeile 1.");
    EXPECT_EQ(notice(1), "");
    tiltByKeys("r");
    EXPECT_EQ(notice(1), "Rechts: Spalte 3, Zeile 1. Züge 1.");
    start("15");
    EXPECT_EQ(notice(2), QString::fromStdString(frontend::startAnnouncement(state(), 15)));
    tiltByKeys("d");
    EXPECT_EQ(notice(3), QString::fromStdString(
                             frontend::tiltAnnouncement(state(), game::Direction::Down, true)));
    // Alt+B reads the board out.
    QTest::keyClick(target(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(notice(4),
              QString::fromStdString(frontend::boardDescription(state(), state().gameNumber)));
    // Eight in turn, then the first again.
    tiltByKeys("udl");
    EXPECT_TRUE(notice(7).startsWith("Links: ")) << notice(7).toStdString();
    QTest::keyClick(target(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(notice(0),
              QString::fromStdString(frontend::boardDescription(state(), state().gameNumber)));
    EXPECT_EQ(notice(1), "Rechts: Spalte 3, Zeile 1. Züge 1.");
}
#endif

TEST_F(AccessibleWindowTest, TheSolvedMessageIsNamedByItsText) {
    QString name;
    onBox = [&name](QMessageBox& box) {
        name = QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Name);
    };
    tiltByKeys("rdruldr");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(name, "Gratulation! Sie haben die Aufgabe gelöst");
}

TEST_F(AccessibleWindowTest, AltSPutsTheFocusInTheNumberFieldWithItsTextSelected) {
    for (const char* from : {"D2", "p4M1", "d3"}) {
        child<QWidget>(from)->setFocus();
        QTest::keyClick(target(), Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), field()) << from;
        EXPECT_EQ(field()->selectedText(), "1") << from;
    }
    EXPECT_EQ(child<QPlainTextEdit>("p4M1")->toPlainText(), QString::fromStdString([] {
                  std::string all;
                  for (const std::string_view line : frontend::kHelpLines)
                      all += std::string(line) + "\n";
                  all.pop_back();
                  return all;
              }()))
        << "no letter reached the help text";
    EXPECT_EQ(state().moveCount, 0);
    QTest::keyClicks(target(), "2");
    QTest::keyClick(target(), Qt::Key_Return);
    EXPECT_EQ(state().gameNumber, 2);
    // The arrows still tilt from the field.
    QTest::keyClick(target(), Qt::Key_Left);
    EXPECT_EQ(state().moveCount, 1);
}

} // namespace
