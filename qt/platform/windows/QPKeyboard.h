#pragma once

// The keyboard on the window layer: Qt key events become the program's
// keys and key events, and the core's questions about which keys are held
// (IsModifierKeyDown, IsEscapeKeyDown) are answered from Qt.
//
// A key press gives exactly one key: a named key (arrows, Return,
// Backspace, Delete, Tab, Escape, Home, End, Page Up, Page Down, F1 to F15)
// by its code; with Control or Alt held, any other key gives the character
// key of its key code (Control+A gives 'A'); otherwise the character it
// types, in the program's code page, gives a character key (keypad digits
// type digits); a key that types nothing the code page can hold (Shift
// alone, a character outside the code page) gives the no-key value.

#include <QObject>
#include <QPointer>

#include "QMKey.h"
#include "QMKeyEvent.h"

class QKeyEvent;
class QMKeyListener;

// The program's modifier flags for Qt's held modifiers.
QMModifiers QPModifiersOf(Qt::KeyboardModifiers held);

// The program's key for a Qt key press.
QMKey QPMakeKey(const QKeyEvent& event);

// The character a press types (without Control or Alt) that the code
// page cannot hold, so that the writer can be told; 0 for any other press.
char32_t QPUnkeptCharacter(const QKeyEvent& event);

// The program's key event for a Qt key press, with its modifiers, stamped
// with the current process clock. Making it records it as the latest input.
QMKeyEvent QPMakeKeyEvent(const QKeyEvent& event);

namespace QPKeyState {

// Answers the core's held-key questions from Qt: Shift, Control and Alt
// from the keyboard's modifier state, Escape from the key events seen.
void Install();
void Uninstall();

// Keeps the state of keys that Qt cannot be asked about (Escape) from the
// presses and releases the application receives.
void Track(const QKeyEvent& event);

}  // namespace QPKeyState

// Hands the key presses that reach a widget (or any object) to a key
// listener as the program's key events, the way a pane receives its keys.
// The time of the press is stored as the time of the last input before the
// event is made. A press the listener marks handled goes no further in Qt.
class QPKeyInput : public QObject {
public:
    // Neither is owned; both must outlive this object, which watches
    // `watched` from now until it is destroyed.
    QPKeyInput(QObject* watched, QMKeyListener* listener);
    ~QPKeyInput() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QObject> fWatched;
    QMKeyListener* fListener;
};
