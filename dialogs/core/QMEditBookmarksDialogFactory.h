#pragma once

// Creates the dialog that edits the bookmarks of a script. Held program-wide;
// its operations arrive with the subsystem that implements it.

#include "QMAbstractSingleton.h"

class QMEditBookmarksDialogFactory : public QMAbstractSingleton<QMEditBookmarksDialogFactory> {};

// Registered while the program has no such dialog.
class QMNullEditBookmarksDialogFactory : public QMEditBookmarksDialogFactory {};
