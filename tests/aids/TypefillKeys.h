#pragma once

// Keys typed into a script text through its key entry, as the script
// window hands them on, with the program's Typefill manager installed for
// the test's lifetime.

#include <memory>
#include <string>

#include "QMKeyEvent.h"
#include "QMSPText.h"
#include "QMTypefillMgrImp.h"

inline QMKeyEvent KeyOf(uint32_t code, QMModifiers modifiers = QMModifiers::kNone) {
    return QMKeyEvent(modifiers, 0, QMKey::QMKeyFromCode(code));
}

inline QMKeyEvent CharOf(char c) { return QMKeyEvent(QMKey::QMKeyFromCharacter(static_cast<unsigned char>(c), 0)); }

inline void Press(QMSPText& text, QMKeyEvent event) { text.KeyDown(event); }

inline void Press(QMSPText& text, uint32_t code, QMModifiers modifiers = QMModifiers::kNone) {
    Press(text, KeyOf(code, modifiers));
}

inline void Type(QMSPText& text, const std::string& chars) {
    for (char c : chars) Press(text, CharOf(c));
}

// Installs a Typefill manager as the program's one and takes it away again.
struct InstalledTypefill {
    InstalledTypefill() : manager(new QMTypefillMgrImp) { QMTypefillMgr::SetInstance(manager); }
    ~InstalledTypefill() {
        QMTypefillMgr::SetInstance(nullptr);
        delete manager;
    }
    QMTypefillMgrImp* operator->() const { return manager; }
    QMTypefillMgrImp* manager;
};
