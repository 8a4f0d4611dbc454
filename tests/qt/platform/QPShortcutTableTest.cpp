// The stored keyboard shortcuts on the main window's actions: a good table
// becomes their shortcuts, a bad one leaves the ones they were built with.

#include "QPShortcutTable.h"

#include <QAction>
#include <gtest/gtest.h>

#include <string>

#include "QMCommandIDs.h"
#include "QMLogCapture.h"
#include "QMRegistryStore.h"
#include "QMSettingsTags.h"
#include "QMTestSupport.h"
#include "QPCommandUIObject.h"
#include "QPPreferencesFactory.h"

namespace {

// Checks how a stored table of shortcuts reaches the actions, with two actions tied to command ids
// in place of a main window. The constructor gives them their built shortcuts, a helper puts raw
// bytes into a registry store, and QPLoadShortcuts applies those bytes to the actions or refuses
// them. Each case makes its own actions and store, so no load affects another.
class MainWindowActions {
public:
    MainWindowActions() {
        QPCommandUIObject::SetCommandId(undo, QMCommandIDs::kUndo);
        undo.setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
        QPCommandUIObject::SetCommandId(save, QMCommandIDs::kSave);
        save.setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    }
    // The list points at this object's own members, so it must not be used after the object is
    // gone.
    QList<QAction*> All() { return {&undo, &save}; }
    QAction undo;
    QAction save;
};

void PutStoredShortcuts(QMRegistryStore& store, const std::string& bytes) {
    store.CreateKey(QPPreferencesFactory::kRootKeyPath);
    store.SetValue(QPPreferencesFactory::kRootKeyPath, QMSettingsTags::kShortcuts, QMRegistryValue::Binary(bytes));
}

}  // namespace

TEST(QPShortcutTable, TheActionsShortcutsAreTheTableBeforeAnythingIsLoaded) {
    MainWindowActions actions;
    const QPShortcutTable table(actions.All());
    EXPECT_EQ(table.GetShortcutText(QMCommandIDs::kUndo), "Ctrl+Z");
    // Compared byte for byte, so a change in layout or command order shows here.
    EXPECT_EQ(qmtest::ToHex(table.ToBlob()),
              "4d 41 43 52 01 00 02 00 09 00 5a 00 2b e1 09 00 53 00 03 e1");
}

TEST(QPShortcutTable, AStoredTableBecomesTheActionsShortcuts) {
    MainWindowActions actions;
    QMRegistryStore store("");
    // Undo: Ctrl+Z, then Alt+Backspace; Save: F12.
    PutStoredShortcuts(store, qmtest::Hex("4d 41 43 52 01 00 03 00 09 00 5a 00 2b e1 11 00 08 00 2b e1 01 00 7b 00 03 e1"));
    ASSERT_TRUE(QPLoadShortcuts(actions.All(), store));
    // The whole list is compared, so the order counts: Ctrl+Z must stay first, as Qt's primary
    // shortcut.
    EXPECT_EQ(actions.undo.shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z")),
                                                             QKeySequence(QStringLiteral("Alt+Backspace"))}));
    EXPECT_EQ(actions.save.shortcut(), QKeySequence(QStringLiteral("F12")));
}

TEST(QPShortcutTable, ABadStoredTableLeavesTheBuiltShortcutsAndIsLogged) {
    for (const char* bytes : {"4d 41 43 52 02 00 00 00", "4d 41 43 52 01 00 01 00 09 00", "00 00 00 00 01 00 00 00"}) {
        MainWindowActions actions;
        QMRegistryStore store("");
        PutStoredShortcuts(store, qmtest::Hex(bytes));
        // Capture begins after the table is stored, just before the load, which must log exactly
        // one line.
        const QMLogCapture log;
        EXPECT_FALSE(QPLoadShortcuts(actions.All(), store)) << bytes;
        // Both actions are checked, since a refused table must not be applied in part.
        EXPECT_EQ(actions.undo.shortcut(), QKeySequence(QStringLiteral("Ctrl+Z"))) << bytes;
        EXPECT_EQ(actions.save.shortcut(), QKeySequence(QStringLiteral("Ctrl+S"))) << bytes;
        EXPECT_EQ(log.Lines().size(), 1u) << bytes;
    }
}
