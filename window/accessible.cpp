// The accessible interfaces of the board area, the text controls and the announcer.

#include "window/accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace {

struct Segment {
    int start;
    int end;
};

// Where the segment of `type` that holds `at` begins and ends, in a text of `length`
// characters, `at` within 0 … length. At the end the last segment counts, so that the
// word or line that the caret follows is read. Words and sentences run from one start
// to the next, as AT-SPI's WORD_START and SENTENCE_START ask; lines end after their
// line break.
Segment segmentAt(const QString& text, int at, QAccessible::TextBoundaryType type) {
    const int length = static_cast<int>(text.size());
    switch (type) {
    case QAccessible::NoBoundary:
        return {0, length};
    case QAccessible::CharBoundary: {
        if (at >= length)
            return {length, length};
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        graphemes.setPosition(at);
        const int next = static_cast<int>(graphemes.toNextBoundary());
        return {at, next > at ? next : length};
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: {
        const int start =
            at == 0 ? 0 : static_cast<int>(text.lastIndexOf(u'\n', std::max(0, at - 1))) + 1;
        const int lineBreak = static_cast<int>(text.indexOf(u'\n', start));
        return {start, lineBreak < 0 ? length : lineBreak + 1};
    }
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary:
        break;
    }
    if (length == 0)
        return {0, 0};
    // Qt's own search walks back and forth from `at` until it meets a boundary; at the
    // end of a text the finder reports -1 for the next boundary, which that loop takes
    // for a position before the end, so it never stops (QTextBoundaryFinder in
    // QAccessibleTextInterface::textAtOffset, Qt 6.4). One pass from the start instead.
    QTextBoundaryFinder finder(type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                 : QTextBoundaryFinder::Sentence,
                               text);
    std::vector<int> starts{0};
    for (qsizetype p = finder.toNextBoundary(); p > 0 && p < length; p = finder.toNextBoundary())
        if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
            starts.push_back(static_cast<int>(p));
    const int inside = std::min(at, length - 1);
    const auto next = std::upper_bound(starts.begin(), starts.end(), inside);
    return {*(next - 1), next == starts.end() ? length : *next};
}

// The text requests of AT-SPI answered from the control's plain text, for both text
// controls: at every offset at once, with one run of attributes covering the text.
class TextControlAccessible : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
  public:
    using QAccessibleWidget::QAccessibleWidget;
    using QAccessibleWidget::text;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.selectableText = true;
        return s;
    }

    QString text(int startOffset, int endOffset) const override {
        return plain().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(plain().size()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        const QString all = plain();
        const Segment at = segmentAt(all, place(all, offset), type);
        return answer(all, at.start > 0 ? segmentAt(all, at.start - 1, type) : Segment{0, 0},
                      startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        const QString all = plain();
        const int length = static_cast<int>(all.size());
        const Segment at = segmentAt(all, place(all, offset), type);
        return answer(all, at.end < length ? segmentAt(all, at.end, type) : Segment{length, length},
                      startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        const QString all = plain();
        return answer(all, segmentAt(all, place(all, offset), type), startOffset, endOffset);
    }

    // Plain text: one run without attributes over all of it.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    // Both controls show all of their text.
    void scrollToSubstring(int, int) override {}

    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override {
        const int at = cursorPosition();
        setSelection(0, at, at);
    }

    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

  protected:
    virtual QString plain() const = 0;

  private:
    // An offset of the request within 0 … length: -1 stands for the end and -2 for the
    // caret, as Qt's own interfaces read them.
    int place(const QString& all, int offset) const {
        if (offset == -2)
            offset = cursorPosition();
        const int length = static_cast<int>(all.size());
        return offset < 0 || offset > length ? length : offset;
    }
    static QString answer(const QString& all, Segment s, int* startOffset, int* endOffset) {
        *startOffset = s.start;
        *endOffset = s.end;
        return all.mid(s.start, s.end - s.start);
    }
};

// The help text: a multi-line box that the player may edit, as the box itself allows.
class HelpTextAccessible : public TextControlAccessible {
  public:
    explicit HelpTextAccessible(HelpText* box)
        : TextControlAccessible(box, QAccessible::EditableText) {}

    QAccessible::State state() const override {
        QAccessible::State s = TextControlAccessible::state();
        s.multiLine = true;
        return s;
    }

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

    void replaceText(int startOffset, int endOffset, const QString& text) override {
        QTextCursor c(box()->document());
        c.setPosition(startOffset);
        c.setPosition(endOffset, QTextCursor::KeepAnchor);
        c.insertText(text);
    }

  protected:
    QString plain() const override { return box()->toPlainText(); }

  private:
    QPlainTextEdit* box() const { return static_cast<QPlainTextEdit*>(widget()); }
};

// The number field. Its value is its text, which the player reads and overwrites.
class NumberFieldAccessible : public TextControlAccessible {
  public:
    explicit NumberFieldAccessible(NumberField* field)
        : TextControlAccessible(field, QAccessible::EditableText) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? field()->text() : TextControlAccessible::text(t);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const bool has = selectionIndex == 0 && field()->hasSelectedText();
        *startOffset = has ? field()->selectionStart() : 0;
        *endOffset = has ? field()->selectionEnd() : 0;
    }
    void setSelection(int, int startOffset, int endOffset) override {
        field()->setSelection(startOffset, endOffset - startOffset);
    }

    QRect characterRect(int offset) const override {
        const QString ch = plain().mid(offset, 1);
        const QFontMetrics metrics(field()->font());
        QStyleOptionFrame option;
        option.initFrom(field());
        const QRect contents =
            field()->style()->subElementRect(QStyle::SE_LineEditContents, &option, field());
        // The field shows all of a puzzle number, so its text is not scrolled.
        const QRect r(contents.x() + metrics.horizontalAdvance(field()->text().left(offset)),
                      contents.y() + (contents.height() - metrics.height()) / 2,
                      metrics.horizontalAdvance(ch.isEmpty() ? QStringLiteral(" ") : ch),
                      metrics.height());
        return QRect(field()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }

    void replaceText(int startOffset, int endOffset, const QString& text) override {
        field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
    }

  protected:
    QString plain() const override { return field()->text(); }

  private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }
};

// Qt asks with the most derived class name first, so these classes' own names come
// before those of the Qt classes they extend.
QAccessibleInterface* gameInterfaces(const QString& className, QObject* object) {
    if (className == u"BoardArea")
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    if (className == u"HelpText")
        return new HelpTextAccessible(static_cast<HelpText*>(object));
    if (className == u"NumberField")
        return new NumberFieldAccessible(static_cast<NumberField*>(object));
    if (className == u"Notice")
        return new QAccessibleWidget(static_cast<Notice*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

Notice::Notice(QWidget* parent, int number) : QWidget(parent) {
    setObjectName(QStringLiteral("notice%1").arg(number));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Announcer::Announcer(QWidget* parent) : QObject(parent), parent_(parent) {
    setObjectName("announcer");
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    for (size_t i = 0; i < notices_.size(); ++i)
        notices_[i] = new Notice(parent, static_cast<int>(i));
#endif
}

void Announcer::announce(const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(parent_->window(), text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&event);
#else
    // Qt 6.4 has no announcement event. Listeners hear the name change; Orca, though,
    // speaks a name change only for the object with the focus, but any notification that
    // shows, so the notice says once more that it shows. Orca 43 lets no application cut
    // its speech short (its speech-dispatcher backend never cancels), so this waits in
    // line behind what it says already.
    QWidget* notice = notices_[next_];
    next_ = (next_ + 1) % notices_.size();
    notice->setAccessibleName(text);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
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
