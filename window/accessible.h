// What assistive technology is told beyond Qt's own accessibility: the board is a
// picture, the two text controls answer every text request themselves, and the
// announcements go out as the Qt version allows.

#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <QtGlobal>
#include <array>

// The help text p4M1, an editable text box. Q_OBJECT gives it a class name of its own,
// which Qt's factory for text boxes does not claim.
class HelpText : public QPlainTextEdit {
    Q_OBJECT

  public:
    using QPlainTextEdit::QPlainTextEdit;

  protected:
    // Qt 6.4 reads the first format of a paste without asking whether there is one: an X
    // selection that nobody owns crashed the game. Only text is pasted, as it is shown.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

// The number field Edit1; a class of its own for the same reason as the help text.
class NumberField : public QLineEdit {
    Q_OBJECT

  public:
    using QLineEdit::QLineEdit;
};

// Tells assistive technology `text` at once, cutting short what it said before: from
// Qt 6.8 as an assertive announcement of the window.
class Announcer : public QObject {
    Q_OBJECT

  public:
    explicit Announcer(QWidget* parent);
    void announce(const QString& text);

  private:
    QWidget* parent_;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Before Qt 6.8: notifications that show, each named by one announcement, taken in
    // turn. A screen reader reads the name when it comes to the event, perhaps after the
    // next tilt; by then only a notification that says the same still carries it.
    std::array<QWidget*, 8> notices_{};
    size_t next_ = 0;
#endif
};

// A notification for assistive technology: draws nothing and takes no input.
class Notice : public QWidget {
    Q_OBJECT

  public:
    explicit Notice(QWidget* parent, int number);
};

// Lets Qt build the interfaces of the board area, the text controls and the announcer.
// Only asked once a tool turns accessibility on.
void installAccessibleFactory();
