#pragma once

// The floating window in which a writer reads and edits one script note
// (Insert > ScriptNote, Edit ScriptNote, Next and Previous ScriptNote). At
// most one is open: opening another closes the first, its edits kept. The
// window belongs to the window system and goes when it closes. The window
// layer binds the factory; the null one opens nothing.

#include <cstdint>

#include "QMAbstractSingleton.h"
#include "QMPoint.h"

class QMSPDocument;

class QMScriptNoteWindowFactory : public QMAbstractSingleton<QMScriptNoteWindowFactory> {
public:
    // Opens the window on the note with the id of the document's script,
    // beside the anchor (a screen point); false, opening nothing, for an
    // unknown id or where no window can be shown.
    virtual bool CreateScriptNoteWindow(QMSPDocument& /*document*/, int32_t /*noteID*/, const QMPoint& /*anchor*/) {
        return false;
    }
    // The note the open window shows for the document; -1 when none does.
    virtual int32_t GetOpenNoteID(const QMSPDocument& /*document*/) { return -1; }
    // Writes the open window's edits back into its note and closes it.
    virtual void CloseScriptNoteWindow() {}
};

// Registered while the program has no script-note windows.
class QMNullScriptNoteWindowFactory : public QMScriptNoteWindowFactory {};
