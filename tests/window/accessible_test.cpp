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

    // The help text reads as read-only text and gives its whole text; for the keyboard it
    // stays a text box that takes typing.
    auto* help = child<QPlainTextEdit>("p4M1");
    QAccessibleInterface* helpIface = accessible(help);
    EXPECT_TRUE(helpIface->state().readOnly);
    EXPECT_FALSE(helpIface->state().editable);
    EXPECT_TRUE(helpIface->state().multiLine);
    QAccessibleTextInterface* text = helpIface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), help->toPlainText().size());
    EXPECT_EQ(text->text(0, text->characterCount()), help->toPlainText());
    EXPECT_EQ(text->text(0, 6), "Rollen");
    EXPECT_EQ(helpIface->editableTextInterface(), nullptr);
    EXPECT_FALSE(help->isReadOnly());
    text->setSelection(0, 7, 10);
    EXPECT_EQ(help->textCursor().selectedText(), "Sie");
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(7, 10));

    EXPECT_EQ(accessible(child<QWidget>("pb1"))->text(QAccessible::Description),
              QString::fromStdString(frontend::boardDescription(state(), state().gameNumber)));
}

// How often the announcement comes is the handlers' matter (tests/window/announce_test.cpp)
// and what reaches a screen reader the AT-SPI test's (tests/window/atspi_test.py).
TEST_F(AccessibleWindowTest, TheAnnouncerCarriesTheLatestTiltAndDrawsNothing) {
    QWidget* announcer = child<QWidget>("announcer");
    QAccessibleInterface* iface = accessible(announcer);
    EXPECT_EQ(iface->role(), QAccessible::Notification);
    EXPECT_EQ(iface->text(QAccessible::Name), "");
    EXPECT_TRUE(announcer->size().isEmpty());
    EXPECT_EQ(announcer->focusPolicy(), Qt::NoFocus);
    tiltByKeys("r");
    EXPECT_EQ(iface->text(QAccessible::Name),
              "Nach rechts gekippt: Kugel in Spalte 3, Zeile 1. Züge 1.");
    start("15");
    tiltByKeys("d");
    EXPECT_EQ(iface->text(QAccessible::Name),
              QString::fromStdString(frontend::tiltAnnouncement(state(), game::Direction::Down)));
    EXPECT_EQ(accessible(child<QWidget>("pb1"))->text(QAccessible::Description),
              QString::fromStdString(frontend::boardDescription(state(), state().gameNumber)));
}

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
