#pragma once

// The floating windows in which a writer reads and edits one script note
// (Insert > ScriptNote, Edit ScriptNote, Next and Previous ScriptNote) and
// the text an omitted scene's marker carries. At most one of each is open:
// opening another closes the first, its edits kept. The windows belong to
// the window system and go when they close. The window layer binds the
// factory; the null one opens nothing.

#include <cstdint>

#include "QMAbstractSingleton.h"
#include "QMPoint.h"
#include "QMRect.h"

class QMSPDocument;
class QMSPText;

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
    // Opens the small editing window on the text of the omitted scene
    // whose marker stands at the offset of the script text, beside the
    // anchor (screen co-ordinates). One open before writes back its edit
    // and closes first.
    virtual void EditOmittedScene(QMSPText& /*text*/, int32_t /*offset*/, const QMRect& /*anchor*/) {}
};

// Registered while the program has no script-note windows.
class QMNullScriptNoteWindowFactory : public QMScriptNoteWindowFactory {};
