// What assistive technology is told beyond Qt's own accessibility: the board is a
// picture, the help text is read-only text, and one object carries the announcements.

#pragma once

#include <QPlainTextEdit>
#include <QWidget>

// The help text p4M1: a text box for the keyboard and the mouse, read-only text for
// assistive technology. Q_OBJECT gives it a class name of its own, which Qt's factory for
// text boxes does not claim.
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

// Draws nothing and takes no input; a notification for assistive technology whose name
// is the latest announcement.
class Announcer : public QWidget {
    Q_OBJECT

  public:
    explicit Announcer(QWidget* parent);
    void announce(const QString& text);
};

// Lets Qt build the interfaces of the board area, the help text and the announcer. Only
// asked once a tool turns accessibility on.
void installAccessibleFactory();
