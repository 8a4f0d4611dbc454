/*
 * A line edit that reports to an optional delegate and takes its text colour from the delegate's
 * prompt state. Text and focus changes reach the delegate first, and the edit's own handling
 * follows. Ctrl+Backspace is taken out of normal key handling and deletes back to the position
 * WordStartBefore finds.
 */
#include "QPCEdit.h"

#include <QKeyEvent>
#include <algorithm>

namespace {

bool IsControlBackspace(const QKeyEvent* event) {
    return event->key() == Qt::Key_Backspace && (event->modifiers() & Qt::ControlModifier);
}

bool IsWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('\'');
}

}  // namespace

QPCEdit::QPCEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Told first, so that a prompt state it changes here already counts when the colour is
        // chosen.
        if (fDelegate) fDelegate->TextChanged();
        UpdateTextColour();
    });
}

void QPCEdit::SetDelegate(QPCEditDelegate* delegate) {
    fDelegate = delegate;
    UpdateTextColour();
}

void QPCEdit::UpdateTextColour() {
    // Starts from the parent's palette, not the edit's own, so a colour set earlier does not
    // linger once the delegate is gone.
    QPalette colours = parentWidget() ? parentWidget()->palette() : QPalette();
    if (fDelegate) colours.setColor(QPalette::Text, fDelegate->IsShowingPrompt() ? QColor(128, 128, 128) : Qt::black);
    setPalette(colours);
}

int QPCEdit::WordStartBefore(const QString& text, int caret) {
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    // In "foo bar" with the caret at 7, the scan starts at 5, stops on the space at 3 and moves
    // forward to 4. In "'tis" it moves from 0 to 1, so the apostrophe stays.
    int at = caret - 2;
    while (at >= 0 && IsWordCharacter(text[at])) --at;
    at = std::max(at, 0);
    while (at < caret && !text[at].isLetterOrNumber()) ++at;
    // Never past the caret: text after it is not the word before it.
    return std::min(at, caret);
}

void QPCEdit::DeleteWordBeforeCaret() {
    // With a selection, the word before it goes together with the selected text.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    const int from = WordStartBefore(text(), start);
    if (from >= end) return;  // nothing before the caret to delete
    setSelection(from, end - from);
    del();
}

void QPCEdit::keyPressEvent(QKeyEvent* event) {
    if (!IsControlBackspace(event)) return QLineEdit::keyPressEvent(event);
    DeleteWordBeforeCaret();
    event->accept();
}

void QPCEdit::keyReleaseEvent(QKeyEvent* event) {
    if (IsControlBackspace(event)) return event->accept();
    QLineEdit::keyReleaseEvent(event);
}

void QPCEdit::focusInEvent(QFocusEvent* event) {
    // Runs before the base class, which may select all the text on Tab; the caret is therefore
    // reset last.
    if (fDelegate) fDelegate->FocusGained();
    QLineEdit::focusInEvent(event);
    // The caret starts at the beginning, nothing selected.
    setCursorPosition(0);
    deselect();
}

void QPCEdit::focusOutEvent(QFocusEvent* event) {
    if (fDelegate) fDelegate->FocusLost();
    QLineEdit::focusOutEvent(event);
}
