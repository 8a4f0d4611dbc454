/*
 * Turns a Qt key press into a QMKeyEvent, trying in order a table of named keys, the key code when
 * Control or Alt is held, and the typed text converted to a code-page byte. QPKeyInput runs that
 * path from an event filter and hands the result to its listener. Separately, Install registers a
 * callback for held-key questions, which reads modifiers from Qt at the moment of asking but
 * Escape from a flag. That flag is only as current as the events given to Track, which needs
 * releases as well as presses.
 */
#include "QPKeyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QString>
#include <optional>

#include "QMCodePage.h"
#include "QMKeyListener.h"
#include "QMProcessClock.h"

namespace {

// Virtual-key codes the core asks about.
constexpr int32_t kVirtualShift = 0x10;
constexpr int32_t kVirtualControl = 0x11;
constexpr int32_t kVirtualAlt = 0x12;
constexpr int32_t kVirtualEscape = 0x1B;

// Written by Track and read by IsVirtualKeyDown. Install and Uninstall clear it, so a press whose
// release was not seen does not carry over.
bool gEscapeDown = false;

struct NamedKey {
    int qtKey;
    uint32_t code;
};

// Several Qt keys may share one code: Qt reports Shift+Tab as Key_Backtab, which becomes kTab
// here, leaving Shift visible only in the event's modifiers.
constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Up, QMKeyCodes::kUpArrow},       {Qt::Key_Down, QMKeyCodes::kDownArrow},
    {Qt::Key_Left, QMKeyCodes::kLeftArrow},   {Qt::Key_Right, QMKeyCodes::kRightArrow},
    {Qt::Key_Return, QMKeyCodes::kEnter},     {Qt::Key_Enter, QMKeyCodes::kEnter},
    {Qt::Key_Backspace, QMKeyCodes::kBackspace}, {Qt::Key_Delete, QMKeyCodes::kForwardDelete},
    {Qt::Key_Tab, QMKeyCodes::kTab},          {Qt::Key_Backtab, QMKeyCodes::kTab},
    {Qt::Key_Escape, QMKeyCodes::kEscape},    {Qt::Key_Home, QMKeyCodes::kHome},
    {Qt::Key_End, QMKeyCodes::kEnd},          {Qt::Key_PageUp, QMKeyCodes::kPageUp},
    {Qt::Key_PageDown, QMKeyCodes::kPageDown},
};

std::optional<uint32_t> NamedKeyCode(int qtKey) {
    for (const NamedKey& named : kNamedKeys) {
        if (named.qtKey == qtKey) return named.code;
    }
    // Found by offset, so both runs of codes must be consecutive: Key_F3 gives kF1 + 2.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F15) {
        return QMKeyCodes::kF1 + static_cast<uint32_t>(qtKey - Qt::Key_F1);
    }
    return std::nullopt;
}

// The code-page byte of the first character the press types, if any.
std::optional<int32_t> TypedByte(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    // Converting to UCS-4 joins a surrogate pair into one code point, so a character beyond 0xFFFF
    // is looked up whole.
    const char32_t codePoint = text.toUcs4().value(0);
    const int byte = QMCodePage::FromCodePoint(codePoint);
    if (byte < 0) return std::nullopt;
    return byte;
}

bool IsVirtualKeyDown(int32_t virtualKey) {
    // Asks the platform for the present state; keyboardModifiers() would give the state as of the
    // last event Qt handled.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    switch (virtualKey) {
        case kVirtualShift:
            return held.testFlag(Qt::ShiftModifier);
        case kVirtualControl:
            return held.testFlag(Qt::ControlModifier);
        case kVirtualAlt:
            return held.testFlag(Qt::AltModifier);
        case kVirtualEscape:
            return gEscapeDown;
        default:
            return false;
    }
}

}  // namespace

QMKey QPMakeKey(const QKeyEvent& event) {
    const int qtKey = event.key();
    // Named keys come first so that Control+Left stays an arrow, and because Return, Tab and
    // Backspace also carry control characters as text.
    if (const std::optional<uint32_t> code = NamedKeyCode(qtKey)) {
        return QMKey::QMKeyFromCode(*code);
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // With Control held the text is usually a control character (Control+A gives 0x01), so the key
    // code is used instead.
    if (modifiers.testAnyFlags(Qt::ControlModifier | Qt::AltModifier)) {
        // As with a key code: letters are upper case, digits and punctuation
        // are their own character.
        if (qtKey >= 0x20 && qtKey <= 0x7E) {
            return QMKey::QMKeyFromCharacter(qtKey, qtKey);
        }
        return QMKey::QMKeyFromCode(QMKeyCodes::kNoKey);
    }
    if (const std::optional<int32_t> byte = TypedByte(event.text())) {
        return QMKey::QMKeyFromCharacter(*byte, *byte);
    }
    return QMKey::QMKeyFromCode(QMKeyCodes::kNoKey);
}

char32_t QPUnkeptCharacter(const QKeyEvent& event) {
    if (event.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier) || event.text().isEmpty()) return 0;
    const char32_t codePoint = event.text().toUcs4().value(0);
    // Controls (Escape, Delete and the like) type nothing a writer sees.
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) return 0;
    // Nonzero just where TypedByte finds no byte, so the two must keep using the same conversion.
    return QMCodePage::FromCodePoint(codePoint) < 0 ? codePoint : 0;
}

QMModifiers QPModifiersOf(Qt::KeyboardModifiers held) {
    QMModifiers modifiers = QMModifiers::kNone;
    if (held.testFlag(Qt::ControlModifier)) modifiers = modifiers | QMModifiers::kControl;
    if (held.testFlag(Qt::AltModifier)) modifiers = modifiers | QMModifiers::kAlt;
    if (held.testFlag(Qt::ShiftModifier)) modifiers = modifiers | QMModifiers::kShift;
    return modifiers;
}

QMKeyEvent QPMakeKeyEvent(const QKeyEvent& event) {
    return QMKeyEvent(QPModifiersOf(event.modifiers()), QMProcessClock::Now(), QPMakeKey(event));
}

namespace QPKeyState {

void Install() {
    gEscapeDown = false;
    SetKeyStateQuery(&IsVirtualKeyDown);
}

void Uninstall() {
    SetKeyStateQuery(nullptr);
    gEscapeDown = false;
}

void Track(const QKeyEvent& event) {
    // A held key can repeat as release and press pairs; skipping them keeps the flag set until the
    // real release.
    if (event.key() != Qt::Key_Escape || event.isAutoRepeat()) return;
    gEscapeDown = event.type() == QEvent::KeyPress;
}

}  // namespace QPKeyState

QPKeyInput::QPKeyInput(QObject* watched, QMKeyListener* listener) : fWatched(watched), fListener(listener) {
    fWatched->installEventFilter(this);
}

QPKeyInput::~QPKeyInput() {
    // The QPointer reads null once the watched object is gone, leaving no filter to remove.
    if (fWatched) fWatched->removeEventFilter(this);
}

bool QPKeyInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched != fWatched || event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    QMEvent::SetLastEventClock(QMProcessClock::Now());
    QMKeyEvent key = QPMakeKeyEvent(static_cast<const QKeyEvent&>(*event));
    fListener->KeyDown(key);
    return key.IsHandled();
}
