#pragma once

// The keyboard shortcut table (QMShortcutTable) on the main window: each
// menu command is a QAction whose data holds its command identifier
// (QPCommandUIObject::SetCommandId), and the table's records become the
// actions' shortcuts. Records are kept as the stored form has them
// (virtual-key codes); they are turned into Qt key sequences here.

#include <QKeySequence>
#include <QList>
#include <optional>

#include "QMShortcutTable.h"

class QAction;
class QMRegistryStore;

class QPShortcutTable : public QMShortcutTable {
public:
    // A copy of the actions' shortcuts as they are now, action by action.
    explicit QPShortcutTable(QList<QAction*> actions);

    // Each action gets the shortcuts of its command, in table order; an
    // action whose command has no record has none.
    void Install();

    // The key sequence of a record; empty for a key Qt has no name for.
    static QKeySequence ToKeySequence(const QMShortcut& shortcut);
    // The record of a key combination; nothing for a key the stored form
    // cannot hold.
    static std::optional<QMShortcut> FromKeyCombination(QKeyCombination key, uint16_t command);

private:
    QList<QAction*> fActions;
};

// The start-up step: the stored shortcuts, when they can be read, become
// the actions' shortcuts; otherwise the actions keep the ones they were
// built with, and the reason is logged. Nothing is thrown. Answers whether
// the stored table was installed.
bool QPLoadShortcuts(const QList<QAction*>& actions, QMRegistryStore& store);
