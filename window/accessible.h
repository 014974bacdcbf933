// What assistive technology is told beyond Qt's own accessibility: the board is a
// picture, the two text controls answer every text request themselves, and the
// announcements go out as the Qt version allows.

#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <QtGlobal>

// The help text p4M1, an editable text box. Q_OBJECT gives it a class name of its own,
// which Qt's factory for text boxes does not claim.
class HelpText : public QPlainTextEdit {
    Q_OBJECT

  public:
    using QPlainTextEdit::QPlainTextEdit;
};

// The number field Edit1; a class of its own for the same reason as the help text.
class NumberField : public QLineEdit {
    Q_OBJECT

  public:
    using QLineEdit::QLineEdit;
};

// Tells assistive technology `text` at once, cutting short what it said before.
// From Qt 6.8 an announcement event of `source`; before, a notification widget that
// draws nothing and takes no input, whose name is the latest announcement.
class Announcer : public QWidget {
    Q_OBJECT

  public:
    explicit Announcer(QWidget* parent);
    void announce(const QString& text);
};

// Lets Qt build the interfaces of the board area, the text controls and the announcer.
// Only asked once a tool turns accessibility on.
void installAccessibleFactory();
