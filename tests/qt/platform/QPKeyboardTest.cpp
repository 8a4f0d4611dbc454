// Key presses sent to a window through Qt's own input path reach a pane's
// key listener as the program's keys, with their modifiers; the core's
// held-key questions are answered from Qt.

#include "QPKeyboard.h"

#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "QMEvent.h"
#include "QMFakeClock.h"
#include "QMKeyListener.h"
#include "QPEventLoopDriver.h"
#include "QPEventLoopTestSupport.h"

namespace {

// These tests play keys into a real Qt window and look at what comes out on the program's side. A
// press travels from QTest through the window to the key input object, which hands it to the
// recording listener; a press the listener doesn't mark as handled goes on to the widget, which
// counts it. Most tests go through one helper that clears the record, sends a click and returns
// the last event recorded. The held-key test sends presses and releases separately instead,
// because a click would let the key up before it could be asked about.
struct RecordingListener : QMKeyListener {
    void KeyDown(QMKeyEvent& event) override {
        events.push_back(event);
        // The copy is stored before the mark is set, so recorded events don't show that they were
        // handled.
        if (handle) event.SetHandled();
    }
    std::vector<QMKeyEvent> events;
    bool handle = false;
};

// Counts the presses that reach the widget itself.
struct PaneWindow : qptest::InputWindow {
    void keyPressEvent(QKeyEvent* event) override {
        ++presses;
        event->ignore();
    }
    int presses = 0;
};

// A pane's window with the driver installed, as in the running program.
class KeyInput : public testing::Test {
protected:
    QWindow* Window() { return fWindow.windowHandle(); }

    // The key event the press gave.
    QMKeyEvent Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QString text = {}) {
        fListener.events.clear();
        // A null text, the default, lets QTest derive the text from the key. An empty but non-null
        // one, as fromUtf8("") gives, takes the other branch and sends a key that types nothing.
        if (text.isNull()) {
            QTest::keyClick(Window(), key, modifiers);
        } else {
            QTest::sendKeyEvent(QTest::Click, Window(), key, text, modifiers);
        }
        // The modifiers are pressed first, each a key press of its own
        // that types nothing.
        EXPECT_EQ(fListener.events.size(), 1u + static_cast<size_t>(std::popcount(static_cast<unsigned>(
                                                     modifiers & ~Qt::KeypadModifier))));
        // Looks at all events but the last: Alt+Shift+F6 gives three, of which the first two must
        // be no key. Writing i + 1 on the left keeps an empty list from wrapping size() - 1
        // around.
        for (size_t i = 0; i + 1 < fListener.events.size(); ++i) {
            EXPECT_EQ(fListener.events[i].GetKey().GetCode(), QMKeyCodes::kNoKey);
        }
        // The count check above doesn't stop the test, so an empty list can get here, where back()
        // would be undefined.
        return fListener.events.empty() ? QMKeyEvent(QMKey()) : fListener.events.back();
    }

    QPEventLoopDriver fDriver;
    PaneWindow fWindow;
    RecordingListener fListener;
    // Holds pointers to the window and the listener, so it is declared after both and destroyed
    // before them.
    QPKeyInput fInput{&fWindow, &fListener};
};

struct NamedCase {
    Qt::Key key;
    const char* name;
};

TEST_F(KeyInput, EveryNamedKeyArrivesByItsName) {
    // Backspace goes by "Delete" and the Delete key by "FwdDelete"; Return and Enter share one
    // name.
    const NamedCase cases[] = {
        {Qt::Key_Up, "UpArrow"},     {Qt::Key_Down, "DownArrow"},  {Qt::Key_Left, "LeftArrow"},
        {Qt::Key_Right, "RightArrow"}, {Qt::Key_Return, "Enter"},  {Qt::Key_Enter, "Enter"},
        {Qt::Key_Backspace, "Delete"}, {Qt::Key_Delete, "FwdDelete"}, {Qt::Key_Tab, "Tab"},
        {Qt::Key_Escape, "Esc"},     {Qt::Key_Home, "Home"},       {Qt::Key_End, "End"},
        {Qt::Key_PageUp, "PageUp"},  {Qt::Key_PageDown, "PageDown"},
    };
    for (const NamedCase& c : cases) {
        const QMKey key = Press(c.key).GetKey();
        EXPECT_EQ(key.GetName(), c.name) << c.name;
        // The name must also lead back to the same code through the lookup by name.
        EXPECT_EQ(key.GetCode(), QMKey::QMKeyFromName(c.name).GetCode()) << c.name;
    }
    for (int f = 1; f <= 15; ++f) {
        const QMKey key = Press(static_cast<Qt::Key>(Qt::Key_F1 + f - 1)).GetKey();
        EXPECT_EQ(key.GetName(), "F" + std::to_string(f));
        EXPECT_TRUE(key.IsFunctionKey());
    }
}

TEST_F(KeyInput, TheKeyTableAtItsEdges) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        uint32_t code;
    };
    // The function keys' codes run on without a gap: F1 is 0x2000D and F15, 14 further, is
    // 0x2001B. F16 doesn't continue the run but gives no key.
    const Case cases[] = {
        {"F15", Qt::Key_F15, Qt::NoModifier, 0x2001B},
        {"F1", Qt::Key_F1, Qt::NoModifier, 0x2000D},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 0x20005},
        {"F16, past the table", Qt::Key_F16, Qt::NoModifier, QMKeyCodes::kNoKey},
        {"Control alone", Qt::Key_Control, Qt::ControlModifier, QMKeyCodes::kNoKey},
    };
    for (const Case& c : cases) EXPECT_EQ(Press(c.key, c.modifiers).GetKey().GetCode(), c.code) << c.name;
    // A key Qt has no name for, typing nothing.
    EXPECT_EQ(Press(Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("")).GetKey().GetCode(), QMKeyCodes::kNoKey);
    // Control+A is the character key of the key's code, 65.
    const QMKey controlA = Press(Qt::Key_A, Qt::ControlModifier).GetKey();
    EXPECT_TRUE(controlA.IsCharacterKey());
    EXPECT_EQ(controlA.GetCharacter(), 65);
}

TEST_F(KeyInput, NamedKeysCarryTheirKeyboardKey) {
    const QMKey forward = Press(Qt::Key_Delete).GetKey();
    EXPECT_EQ(forward.GetPlatformKey(), 0x2E);
    // A named key can have a character too, so a character alone doesn't make it a character key.
    EXPECT_EQ(forward.GetCharacter(), 0x7F);
    EXPECT_EQ(Press(Qt::Key_F1).GetKey().GetPlatformKey(), 0x70);
}

TEST_F(KeyInput, TypedCharactersArriveAsCharacterKeysInTheCodePage) {
    struct Case {
        Qt::Key key;
        QString text;
        unsigned char character;
    };
    // The first two cases send the same Qt key without Shift, so only the text can tell 'a' from
    // 'A'. With Key_unknown the text is again the sole source: the euro sign's three UTF-8 bytes
    // become the single byte 0x80.
    const Case cases[] = {
        {Qt::Key_A, "a", 'a'},
        {Qt::Key_A, "A", 'A'},
        {Qt::Key_7, "7", '7'},
        {Qt::Key_Space, " ", ' '},
        {Qt::Key_unknown, QString::fromUtf8("\xE2\x82\xAC"), 0x80},  // the euro sign
        {Qt::Key_unknown, QString::fromUtf8("\xC3\xA9"), 0xE9},      // e acute
    };
    for (const Case& c : cases) {
        const QMKey key = Press(c.key, Qt::NoModifier, c.text).GetKey();
        EXPECT_TRUE(key.IsCharacterKey()) << c.text.toStdString();
        EXPECT_EQ(key.GetCharacter(), c.character) << c.text.toStdString();
    }
    // A keypad digit types its digit.
    const QMKey five = Press(Qt::Key_5, Qt::KeypadModifier, "5").GetKey();
    EXPECT_TRUE(five.IsCharacterKey());
    EXPECT_EQ(five.GetCharacter(), '5');
}

TEST_F(KeyInput, KeysThatTypeNothingTheCodePageHoldsAreNoKey) {
    // Shift is sent twice here, as the modifier and as the key itself, so the helper expects two
    // events, both no key.
    EXPECT_EQ(Press(Qt::Key_Shift, Qt::ShiftModifier).GetKey().GetCode(), QMKeyCodes::kNoKey);
    EXPECT_EQ(Press(Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xE4\xB8\xAD")).GetKey().GetCode(),
              QMKeyCodes::kNoKey);
}

TEST_F(KeyInput, ModifiersComeWithTheKey) {
    const QMKeyEvent controlA = Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(controlA.IsControlDown());
    EXPECT_FALSE(controlA.IsAltDown());
    EXPECT_TRUE(controlA.GetKey().IsCharacterKey());
    // The letter is the capital although Shift is up.
    EXPECT_EQ(controlA.GetKey().GetCharacter(), 'A');

    const QMKeyEvent altShiftF6 = Press(Qt::Key_F6, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(altShiftF6.IsAltDown());
    EXPECT_TRUE(altShiftF6.IsShiftDown());
    EXPECT_FALSE(altShiftF6.IsControlDown());
    EXPECT_EQ(altShiftF6.GetKey().GetName(), "F6");

    // Qt reports Shift+Tab as a key of its own, Key_Backtab; here it becomes Tab, told apart by
    // the Shift flag alone.
    const QMKeyEvent backTab = Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(backTab.GetKey().GetName(), "Tab");
    EXPECT_TRUE(backTab.IsShiftDown());
}

TEST_F(KeyInput, AHandledKeyGoesNoFurther) {
    fListener.handle = true;
    Press(Qt::Key_Up);
    EXPECT_EQ(fWindow.presses, 0);
    fListener.handle = false;
    Press(Qt::Key_Up);
    // The count is never reset, so 1 also shows that the handled press added nothing.
    EXPECT_EQ(fWindow.presses, 1);
}

TEST_F(KeyInput, APressIsTheLastInput) {
    // The fake clock has to be in place before the press, whose time is read from it.
    QMFakeClock clock(777000);
    Press(Qt::Key_B, Qt::NoModifier, "b");
    EXPECT_EQ(QMEvent::GetLastEventClock(), 777000u);
    EXPECT_EQ(QMEvent::GetLastEventKind(), QMEvent::kKeyEvent);
    clock.Advance(250);
    EXPECT_EQ(QMEvent::GetClockSinceLastEvent(), 250);
}

TEST_F(KeyInput, HeldModifiersAndEscapeComeFromQt) {
    // While Control is held, 2 and 4 both answer true. Further down, 9 follows Shift, 1 follows
    // Alt and 8 follows Escape.
    QTest::keyPress(Window(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(IsModifierKeyDown(2));
    EXPECT_TRUE(IsModifierKeyDown(4));
    EXPECT_FALSE(IsModifierKeyDown(9));
    QTest::keyRelease(Window(), Qt::Key_Control, Qt::NoModifier);
    EXPECT_FALSE(IsModifierKeyDown(2));

    QTest::keyPress(Window(), Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(IsModifierKeyDown(9));
    QTest::keyPress(Window(), Qt::Key_Alt, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(IsModifierKeyDown(1));
    // Each release names the modifiers still held after it: Shift remains when Alt goes up, and
    // none when Shift does.
    QTest::keyRelease(Window(), Qt::Key_Alt, Qt::ShiftModifier);
    QTest::keyRelease(Window(), Qt::Key_Shift, Qt::NoModifier);
    EXPECT_FALSE(IsModifierKeyDown(1));
    EXPECT_FALSE(IsModifierKeyDown(9));

    EXPECT_FALSE(IsEscapeKeyDown());
    QTest::keyPress(Window(), Qt::Key_Escape);
    EXPECT_TRUE(IsEscapeKeyDown());
    EXPECT_TRUE(IsModifierKeyDown(8));
    QTest::keyRelease(Window(), Qt::Key_Escape);
    EXPECT_FALSE(IsEscapeKeyDown());
}

// Uses no fixture, so no driver exists here and both questions must still be answerable, with
// false.
TEST(KeyState, NoKeyIsHeldWithoutTheDriver) {
    EXPECT_FALSE(IsModifierKeyDown(2));
    EXPECT_FALSE(IsEscapeKeyDown());
}

}  // namespace
