#include "QPOneKeyEditText.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cctype>

namespace {

// The name of a key of key mode; nullopt-like empty answer for a key that
// is not captured (`captured` false).
std::string KeyName(const QKeyEvent& event, bool& captured) {
    captured = true;
    const int key = event.key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) return {};
    if (key >= Qt::Key_F1 && key <= Qt::Key_F16) return "F" + std::to_string(key - Qt::Key_F1 + 1);
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space)
        return std::string(1, static_cast<char>(key));
    captured = false;
    return {};
}

bool IsMovingKey(int key) {
    return key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right ||
           key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

QPOneKeyEditText::QPOneKeyEditText(Mode mode, QWidget* parent) : QLineEdit(parent), fMode(mode) {
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void QPOneKeyEditText::SetKeyText(const std::string& text) {
    fKeyText = text;
    setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    selectAll();
}

void QPOneKeyEditText::keyPressEvent(QKeyEvent* event) {
    // Tab and Escape keep their meaning in a dialog.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Escape ||
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    if (fMode == Mode::kKeys) {
        if (IsMovingKey(event->key())) return;
        bool captured = false;
        const std::string name = KeyName(*event, captured);
        if (captured) SetKeyText(name);
        return;  // Nothing else is typed into the field.
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed[0].unicode() > 0x20 && typed[0].unicode() < 0x7F) {
        SetKeyText(std::string(1, static_cast<char>(std::toupper(typed[0].toLatin1()))));
        return;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) SetKeyText({});
}

void QPOneKeyEditText::mousePressEvent(QMouseEvent* event) {
    // A click only takes the focus; no caret is placed in the one key.
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void QPOneKeyEditText::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
}

void QPOneKeyEditText::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }
