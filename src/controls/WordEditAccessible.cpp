/*
 * Answers a screen reader's questions about a QLineEdit and carries out its edits. interface_cast
 * exposes the text and editable-text sides; queries then read the live widget, so there is no
 * cached state to keep in step. Insertion and deletion both pass through replaceText, which clamps
 * the range and asks the validator before touching the widget.
 */
#include "WordEditAccessible.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>

WordEditInterface::WordEditInterface(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* WordEditInterface::edit() const { return static_cast<QLineEdit*>(widget()); }

// The casts to the exact base matter: each base sits at its own address in this object, and a
// void* carries no type to adjust it later.
void* WordEditInterface::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString WordEditInterface::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return edit()->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State WordEditInterface::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !edit()->isReadOnly();
    s.selectableText = true;
    return s;
}

void WordEditInterface::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit()->hasSelectedText()) return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

int WordEditInterface::selectionCount() const { return edit()->hasSelectedText() ? 1 : 0; }

// A line edit holds one selection, so adding a range replaces the current one.
void WordEditInterface::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void WordEditInterface::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) edit()->deselect();
}

void WordEditInterface::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // QLineEdit wants a start and a length: offsets 2 and 5 become setSelection(2, 3).
    if (selectionIndex == 0) edit()->setSelection(startOffset, endOffset - startOffset);
}

int WordEditInterface::cursorPosition() const { return edit()->cursorPosition(); }
void WordEditInterface::setCursorPosition(int position) { edit()->setCursorPosition(position); }

QString WordEditInterface::text(int startOffset, int endOffset) const {
    const QString all = edit()->text();
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    // A negative end means the end of the text; an end before the start gives an empty string, as
    // (4, 2) on six letters clamps to (4, 4).
    endOffset = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, startOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int WordEditInterface::characterCount() const { return int(edit()->text().size()); }

// The editor is sized to its text, so nothing of it is ever scrolled away.
QRect WordEditInterface::characterRect(int offset) const {
    const QString all = edit()->text();
    // The end position holds no character, so it gets an empty rectangle.
    if (offset < 0 || offset >= all.size()) return {};
    const QFontMetrics metrics = edit()->fontMetrics();
    const QRect inside = edit()->contentsRect().marginsRemoved(edit()->textMargins());
    const int x = inside.left() + 2 + metrics.horizontalAdvance(all.left(offset));  // QLineEdit's own margin
    const QRect r(x, inside.top() + (inside.height() - metrics.height()) / 2,
                  metrics.horizontalAdvance(all.at(offset)), metrics.height());
    return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
}

int WordEditInterface::offsetAtPoint(const QPoint& point) const {
    const QPoint local = edit()->mapFromGlobal(point);
    return edit()->rect().contains(local) ? edit()->cursorPositionAt(local) : -1;
}

void WordEditInterface::scrollToSubstring(int, int) {}

// One run, the whole text, with no attributes of its own.
QString WordEditInterface::attributes(int offset, int* startOffset, int* endOffset) const {
    const int count = characterCount();
    // For a text of six letters, offset 3 gives the run 0 to 6, while offset 6, past the last
    // letter, gives the empty run 6 to 6.
    const bool inside = offset >= 0 && offset < count;
    *startOffset = inside ? 0 : std::clamp(offset, 0, count);
    *endOffset = inside ? count : *startOffset;
    return {};
}

void WordEditInterface::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }
void WordEditInterface::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

// As typed: the editor's validator still refuses what a word cannot hold.
void WordEditInterface::replaceText(int startOffset, int endOffset, const QString& text) {
    QString all = edit()->text();
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset = std::clamp(endOffset, startOffset, int(all.size()));
    all.replace(startOffset, endOffset - startOffset, text);
    // Putting "o" over 1 to 3 of "chat" makes "cot", with the cursor at 2.
    int position = startOffset + int(text.size());
    // The check runs on a copy, so a refused edit leaves text and cursor as they were.
    if (edit()->validator() && edit()->validator()->validate(all, position) != QValidator::Acceptable) return;
    edit()->setText(all);
    // Set after setText, which moves the cursor to the end.
    edit()->setCursorPosition(position);
}
