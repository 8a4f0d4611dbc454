/*
 * Translates between the Qt shortcuts of a list of actions and table records of key, modifier
 * flags and command. The constructor fills the table from the actions, a load can replace its
 * records, and Install writes them back to the same actions. Only the command identifier ties a
 * record to an action, so actions that share a command get the same shortcuts. The actions stay
 * untouched until Install, which is why a load that fails leaves them as they were built.
 */
#include "QPShortcutTable.h"

#include <QAction>
#include <exception>
#include <string>

#include "QMLog.h"
#include "QPCommandUIObject.h"

namespace {

// Virtual keys and Qt keys that are not letters, digits or function keys.
struct KeyPair {
    uint16_t virtualKey;
    Qt::Key key;
};
// Searched in both directions and the first match wins, so a code or key listed twice would not
// survive the way there and back.
constexpr KeyPair kKeys[] = {
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},       {0x0D, Qt::Key_Return},     {0x13, Qt::Key_Pause},
    {0x1B, Qt::Key_Escape},    {0x20, Qt::Key_Space},     {0x21, Qt::Key_PageUp},     {0x22, Qt::Key_PageDown},
    {0x23, Qt::Key_End},       {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},       {0x26, Qt::Key_Up},
    {0x27, Qt::Key_Right},     {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert},     {0x2E, Qt::Key_Delete},
    {0xBA, Qt::Key_Semicolon}, {0xBB, Qt::Key_Equal},     {0xBC, Qt::Key_Comma},      {0xBD, Qt::Key_Minus},
    {0xBE, Qt::Key_Period},    {0xBF, Qt::Key_Slash},     {0xC0, Qt::Key_QuoteLeft},  {0xDB, Qt::Key_BracketLeft},
    {0xDC, Qt::Key_Backslash}, {0xDD, Qt::Key_BracketRight}, {0xDE, Qt::Key_Apostrophe},
};

constexpr uint16_t kF1 = 0x70;
constexpr uint16_t kF24 = 0x87;

std::optional<Qt::Key> QtKeyOf(uint16_t virtualKey) {
    // Digits and capital letters have the same code in both systems ('A' is 0x41), so a cast is
    // enough.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return Qt::Key(virtualKey);
    // Both systems number the function keys without gaps: 0x74 is 4 past kF1 and gives Key_F5.
    if (virtualKey >= kF1 && virtualKey <= kF24) return Qt::Key(Qt::Key_F1 + (virtualKey - kF1));
    for (const KeyPair& pair : kKeys)
        if (pair.virtualKey == virtualKey) return pair.key;
    return std::nullopt;
}

std::optional<uint16_t> VirtualKeyOf(Qt::Key key) {
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return uint16_t(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return uint16_t(kF1 + (key - Qt::Key_F1));
    for (const KeyPair& pair : kKeys)
        if (pair.key == key) return pair.virtualKey;
    return std::nullopt;
}

}  // namespace

// The actions are not owned and must outlive the table's use.
QPShortcutTable::QPShortcutTable(QList<QAction*> actions) : fActions(std::move(actions)) {
    std::vector<QMShortcut> shortcuts;
    for (const QAction* action : fActions) {
        // Records hold a command in 16 bits; an identifier must fit for Install to find its action
        // again.
        const auto command = uint16_t(QPCommandUIObject::CommandIdOf(*action));
        // Only the first key combination of a sequence is taken, as a record holds one. Keys
        // without a virtual-key code are passed over.
        for (const QKeySequence& sequence : action->shortcuts())
            if (!sequence.isEmpty())
                if (const auto shortcut = FromKeyCombination(sequence[0], command)) shortcuts.push_back(*shortcut);
    }
    SetShortcuts(std::move(shortcuts));
}

void QPShortcutTable::Install() {
    for (QAction* action : fActions) {
        const int32_t command = QPCommandUIObject::CommandIdOf(*action);
        QList<QKeySequence> sequences;
        for (const QMShortcut& shortcut : GetShortcuts())
            if (shortcut.command == command)
                if (const QKeySequence sequence = ToKeySequence(shortcut); !sequence.isEmpty()) sequences.push_back(sequence);
        // Replaces the whole list, so an empty one clears the action's shortcuts.
        action->setShortcuts(sequences);
    }
}

QKeySequence QPShortcutTable::ToKeySequence(const QMShortcut& shortcut) {
    Qt::KeyboardModifiers modifiers;
    if (shortcut.flags & QMShortcutFlags::kControl) modifiers |= Qt::ControlModifier;
    if (shortcut.flags & QMShortcutFlags::kShift) modifiers |= Qt::ShiftModifier;
    if (shortcut.flags & QMShortcutFlags::kAlt) modifiers |= Qt::AltModifier;
    uint16_t key = shortcut.key;
    if (!(shortcut.flags & QMShortcutFlags::kVirtualKey)) {
        // A character: a control character is its letter typed with Ctrl,
        // a letter is its capital.
        if (key > 0 && key < 0x20) {
            modifiers |= Qt::ControlModifier;
            // '@' is 0x40, one below 'A': character 3 becomes 0x43 and so Ctrl+C. Virtual key 0x08
            // does not come here and stays Backspace, while character 0x08 becomes Ctrl+H.
            key = uint16_t('@' + key);
        } else if (key >= 'a' && key <= 'z') {
            key = uint16_t(key - 'a' + 'A');
        }
    }
    const std::optional<Qt::Key> qtKey = QtKeyOf(key);
    if (!qtKey) return QKeySequence();
    return QKeySequence(QKeyCombination(modifiers, *qtKey));
}

std::optional<QMShortcut> QPShortcutTable::FromKeyCombination(QKeyCombination key, uint16_t command) {
    const std::optional<uint16_t> virtualKey = VirtualKeyOf(key.key());
    if (!virtualKey) return std::nullopt;
    // Records made here are in virtual-key form. Modifiers other than Ctrl, Shift and Alt, such as
    // the keypad's, are not kept.
    uint8_t flags = QMShortcutFlags::kVirtualKey;
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    if (modifiers & Qt::ControlModifier) flags |= QMShortcutFlags::kControl;
    if (modifiers & Qt::ShiftModifier) flags |= QMShortcutFlags::kShift;
    if (modifiers & Qt::AltModifier) flags |= QMShortcutFlags::kAlt;
    return QMShortcut{flags, *virtualKey, command};
}

bool QPLoadShortcuts(const QList<QAction*>& actions, QMRegistryStore& store) {
    try {
        QPShortcutTable table(actions);
        if (!table.LoadFromRegistry(store)) return false;
        // The table can go after this, as the actions hold the key sequences themselves.
        table.Install();
        return true;
    } catch (const std::exception& error) {
        QMLog::Warning(std::string("the keyboard shortcuts could not be read (") + error.what() +
                       "); the standard shortcuts stay");
        return false;
    }
}
