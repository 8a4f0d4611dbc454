#pragma once

// The menu item or toolbar button being updated, as commands see it
// (QMCommandUIObjectImp), over the QAction that shows it. The action's data
// holds the command identifier (SetCommandId). The object does not own the
// action and lives for one update.

#include <cstdint>
#include <string>

#include "QMCommandUIObject.h"

class QAction;

class QPCommandUIObject : public QMCommandUIObjectImp {
public:
    explicit QPCommandUIObject(QAction& action) : fAction(action) {}

    // With classic menus the Undo and Redo items get their shortcut after a
    // tab ("Undo Typing\tCtrl+Z"); with the ribbon every "&" mnemonic
    // marker goes ("&&" leaves one "&").
    void SetText(const std::string& text) override;
    // The item's current text is not read back: always empty.
    std::string GetText() const override { return std::string(); }
    void Enable(bool enabled) override;
    // Check and radio marks make the action checkable.
    void SetCheck(bool checked) override;
    void SetRadio(bool on) override;
    int32_t GetCommandId() const override { return CommandIdOf(fAction); }

    static int32_t CommandIdOf(const QAction& action);
    static void SetCommandId(QAction& action, int32_t commandID);

private:
    QAction& fAction;
};
