#pragma once

// Creates the dialog that edits the bookmarks of the script a text display
// shows. Held program-wide; the window layer registers the real one.

#include "QMAbstractSingleton.h"

class QMEditBookmarksDialog;
class QMTextDisplay;

class QMEditBookmarksDialogFactory : public QMAbstractSingleton<QMEditBookmarksDialogFactory> {
public:
    // A new dialog the caller owns (this layer cannot name its type
    // whole); null where the program has no such dialog.
    virtual QMEditBookmarksDialog* CreateEditBookmarksDialog(QMTextDisplay&) { return nullptr; }
};

// Registered while the program has no such dialog.
class QMNullEditBookmarksDialogFactory : public QMEditBookmarksDialogFactory {};
