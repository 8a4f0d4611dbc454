#pragma once

// The commands a script pane adds to its factory's table: Dual Dialogue,
// the bookmarks (next, previous, the n-th of the Bookmark menu, a new
// one), Select Scene, and the three views for a pane that switches its
// display mode (QMDisplayModePane).

#include <cstdint>

#include "QMCommandImp.h"

class QMCommandTable;
class QMSPText;
class QMTextPane;

// Makes or breaks up the dual-dialogue block at the selection (one undo
// step); false when nothing changed.
class QMToggleDualDialogueCommand : public QMCommandImp {
public:
    explicit QMToggleDualDialogueCommand(QMSPText* text) : fText(text) {}
    bool Execute() override;
    bool UpdateCommandUI(QMCommandUIObject& item) override;

private:
    QMSPText* fText;  // null when the pane shows no script
};

// The script text a pane shows; null for any other pane.
QMSPText* QMScriptTextOfPane(QMTextPane* pane);

// Adds the makers above to a script pane's table, and to the table of a
// read-only script's pane the views that show the pane's mode without
// switching it; a later call replaces them.
void QMAddScriptPaneCommands(QMCommandTable& table, QMCommandTable& readOnlyTable);
