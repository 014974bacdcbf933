// The accessible interfaces of the board area, the help text and the announcer.

#include "window/accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The help text as read-only text: Qt's own interface for a text box reports it as
// editable. Reading, caret and selection work as in the box itself.
class HelpTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit HelpTextAccessible(HelpText* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    using QAccessibleWidget::text;

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = false;
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(int startOffset, int endOffset) const override {
        return plain().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(plain().size()); }

    int cursorPosition() const override { return box()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor c = box()->textCursor();
        c.setPosition(position);
        box()->setTextCursor(c);
    }

    int selectionCount() const override { return box()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const QTextCursor c = box()->textCursor();
        const bool has = selectionIndex == 0 && c.hasSelection();
        *startOffset = has ? c.selectionStart() : 0;
        *endOffset = has ? c.selectionEnd() : 0;
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override {
        QTextCursor c = box()->textCursor();
        c.clearSelection();
        box()->setTextCursor(c);
    }
    void setSelection(int, int startOffset, int endOffset) override {
        QTextCursor c = box()->textCursor();
        c.setPosition(startOffset);
        c.setPosition(endOffset, QTextCursor::KeepAnchor);
        box()->setTextCursor(c);
    }

    QRect characterRect(int offset) const override {
        QTextCursor c(box()->document());
        c.setPosition(offset);
        QRect r = box()->cursorRect(c);
        const QString ch = text(offset, offset + 1);
        r.setWidth(
            QFontMetrics(box()->font()).horizontalAdvance(ch.isEmpty() ? QStringLiteral(" ") : ch));
        return QRect(box()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->cursorForPosition(box()->viewport()->mapFromGlobal(point)).position();
    }
    // The box has no scroll bars and shows all of its lines.
    void scrollToSubstring(int, int) override {}
    // Plain text: one run without attributes.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

  private:
    QPlainTextEdit* box() const { return static_cast<QPlainTextEdit*>(widget()); }
    QString plain() const { return box()->toPlainText(); }
};

// Qt asks with the most derived class name first, so these classes' own names come
// before those of the Qt classes they extend.
QAccessibleInterface* gameInterfaces(const QString& className, QObject* object) {
    if (className == u"BoardArea")
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    if (className == u"HelpText")
        return new HelpTextAccessible(static_cast<HelpText*>(object));
    if (className == u"Announcer")
        return new QAccessibleWidget(static_cast<Announcer*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName("announcer");
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Announcer::announce(const QString& text) {
    setAccessibleName(text);
    // Listeners hear the name change; Orca, though, speaks a name change only for the
    // object with the focus, but any notification that shows, so the announcer says once
    // more that it shows.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void installAccessibleFactory() {
    QAccessible::installFactory(gameInterfaces);
}

bool HelpText::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText() && QPlainTextEdit::canInsertFromMimeData(source);
}

void HelpText::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText())
        QPlainTextEdit::insertFromMimeData(source);
}
